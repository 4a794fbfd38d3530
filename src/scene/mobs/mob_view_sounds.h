#pragma once

#include "scene/weapons/weapon_sounds.h"

namespace scene {

/// Lines of which one is said now and then.
struct SoundsList {
    static void Describe(TypeBuilder<SoundsList>& type);

    std::optional<AudioItem> TryGetSound() const;

    int PlayChance = 0;  // percent
    std::vector<AudioItem> ListSound;
};

/// What a character sounds like.
struct MobViewSounds {
    static void Describe(TypeBuilder<MobViewSounds>& type);
    /// Shared by all who ask for it.
    static std::shared_ptr<MobViewSounds> Load(std::string_view path);

    std::vector<AudioItem> FootstepDirts;
    AudioItem BulletWhistle;
    AudioItem BulletFlesh;
    std::vector<AudioItem> ReadyShout;  // an enemy has reached its point
    AudioItem DieShout;
    SoundsList BulletHitShout;

    // Of the local player only.
    AudioItem HoldBreathEnter;
    AudioItem HoldBreathExit;
    AudioItem Concentration;
    AudioItem OtherAbility;
    AudioItem KillSomeone;
    SoundsList KillSomeoneShout;
    SoundsList HeadshotKillSomeoneShout;
    SoundsList ChangePositionShout;
    SoundsList OnRespawnShout;
    SoundsList OnStartPlayedShout;
};

}  // namespace scene
