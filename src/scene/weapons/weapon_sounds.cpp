/*
 * Picks and plays weapon sounds, and describes the sound fields to the type system. DrawSound and
 * PlayOnce fit together: an empty list gives an item without a value, which PlayOnce passes over,
 * so a weapon without a certain sound stays silent and its caller needs no check.
 */
#include "scene/weapons/weapon_sounds.h"

#include "engine/audio/audio_source.h"
#include "engine/random.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"

namespace scene {

AudioItem DrawSound(const std::vector<AudioItem>& sounds) {
    // The upper bound is exclusive, so three sounds give an index from 0 to 2. An empty list has
    // no index to draw and is answered first.
    return sounds.empty() ? AudioItem() : sounds[Random::Range(0, static_cast<int>(sounds.size()))];
}

void PlayOnce(const AudioItem& sound, AudioSource* source) {
    if (sound.HasValue() && source) sound.PlayOneShot(source, source);
}

void WeaponSounds::Describe(TypeBuilder<WeaponSounds>& type) {
    type.Field("ShootSfx", &WeaponSounds::ShootSfx)
        .Field("ShootSuppressorSfx", &WeaponSounds::ShootSuppressorSfx)
        .Field("BulletCasingSfx", &WeaponSounds::BulletCasingSfx)
        .Field("BulletCasingSfxDelay", &WeaponSounds::BulletCasingSfxDelay)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("LoadBulletSfx", &WeaponSounds::LoadBulletSfx)
        .Field("WeaponEquipSfx", &WeaponSounds::WeaponEquipSfx)
        .Field("AimInSfx", &WeaponSounds::AimInSfx)
        .Field("AimOutSfx", &WeaponSounds::AimOutSfx)
        .Field("MagazineOutSfx", &WeaponSounds::MagazineOutSfx)
        .Field("MagazineInSfx", &WeaponSounds::MagazineInSfx)
        .Field("BoltLockSfx", &WeaponSounds::BoltLockSfx)
        .Field("BoltUnlockSfx", &WeaponSounds::BoltUnlockSfx)
        .Field("CockSfx", &WeaponSounds::CockSfx)
        .Field("UIShootSfx", &WeaponSounds::UIShootSfx)
        .Field("UIShootSuppressorSfx", &WeaponSounds::UIShootSuppressorSfx);
}

void GunSound::Describe(TypeBuilder<GunSound>& type) {
    // PlayGunSound is registered by name, so renaming it here would break whatever calls it by
    // that name.
    type.Field("_source", &GunSound::_source).Callable("PlayGunSound", &GunSound::PlayGunSound);
}

void GunSound::PlayGunSound() {
    // Plays the clip that the source holds at that moment; the source has to be set, as there is
    // no check.
    _source->PlayOneShot(_source->Clip);
}

}  // namespace scene
