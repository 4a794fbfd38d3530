/*
 * Loads a character's set of sounds by path through a shared cache, and decides by chance whether
 * a list of lines yields one of them.
 */
#include "scene/mobs/mob_view_sounds.h"

#include "engine/platform/asset_cache.h"
#include "engine/random.h"
#include "engine/scene/instantiate.h"
#include "engine/types/type_builder.h"

namespace scene {

void SoundsList::Describe(TypeBuilder<SoundsList>& type) {
    // The names are plain strings and do not follow a renamed member.
    type.Field("PlayChance", &SoundsList::PlayChance).Field("ListSound", &SoundsList::ListSound);
}

std::optional<AudioItem> SoundsList::TryGetSound() const {
    // An empty list returns before the draw, so it uses up no random number and DrawSound never
    // gets an empty list. A chance of 0 is never met; at 30, draws from 0 to 29 pass.
    if (ListSound.empty() || Random::Range(0, 100) >= PlayChance) return std::nullopt;
    return DrawSound(ListSound);
}

void MobViewSounds::Describe(TypeBuilder<MobViewSounds>& type) {
    type.Field("FootstepDirts", &MobViewSounds::FootstepDirts)
        .Field("BulletWhistle", &MobViewSounds::BulletWhistle)
        .Field("BulletFlesh", &MobViewSounds::BulletFlesh)
        .Field("ReadyShout", &MobViewSounds::ReadyShout)
        .Field("DieShout", &MobViewSounds::DieShout)
        .Field("BulletHitShout", &MobViewSounds::BulletHitShout)
        .Field("HoldBreathEnter", &MobViewSounds::HoldBreathEnter)
        .Field("HoldBreathExit", &MobViewSounds::HoldBreathExit)
        .Field("Concentration", &MobViewSounds::Concentration)
        .Field("OtherAbility", &MobViewSounds::OtherAbility)
        .Field("KillSomeone", &MobViewSounds::KillSomeone)
        .Field("KillSomeoneShout", &MobViewSounds::KillSomeoneShout)
        .Field("HeadshotKillSomeoneShout", &MobViewSounds::HeadshotKillSomeoneShout)
        .Field("ChangePositionShout", &MobViewSounds::ChangePositionShout)
        .Field("OnRespawnShout", &MobViewSounds::OnRespawnShout)
        .Field("OnStartPlayedShout", &MobViewSounds::OnStartPlayedShout);
}

std::shared_ptr<MobViewSounds> MobViewSounds::Load(std::string_view path) {
    // The pointer handed out is not const, so a change made through it is heard by everyone who
    // shares the set. The loader uses the path by reference and doesn't keep it.
    return AssetCache<MobViewSounds>::Get(path, [&] {
        auto sounds = std::make_shared<MobViewSounds>();
        LoadRecord(path, ValueOf(*sounds));
        return sounds;
    });
}

}  // namespace scene
