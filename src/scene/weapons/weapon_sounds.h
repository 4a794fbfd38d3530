#pragma once

#include "framework/audio/audio_item.h"
#include "scene/layer.h"

namespace scene {

/// One of the sounds by chance; an empty item if there are none.
AudioItem DrawSound(const std::vector<AudioItem>& sounds);
/// Silent without a sound or without a source.
void PlayOnce(const AudioItem& sound, AudioSource* source);

/// What a rifle sounds like.
struct WeaponSounds {
    static void Describe(TypeBuilder<WeaponSounds>& type);

    std::vector<AudioItem> ShootSfx;
    std::vector<AudioItem> ShootSuppressorSfx;
    std::vector<AudioItem> BulletCasingSfx;
    float BulletCasingSfxDelay = 1;  // seconds after the shot
    std::vector<AudioItem> LoadBulletSfx;
    AudioItem WeaponEquipSfx;
    AudioItem AimInSfx;
    AudioItem AimOutSfx;
    AudioItem MagazineOutSfx;
    AudioItem MagazineInSfx;
    AudioItem BoltLockSfx;
    AudioItem BoltUnlockSfx;
    AudioItem CockSfx;

    // For the screens.
    std::vector<AudioItem> UIShootSfx;
    std::vector<AudioItem> UIShootSuppressorSfx;
};

/// Lets an animation event play the clip of a source.
class GunSound final : public Component {
public:
    static void Describe(TypeBuilder<GunSound>& type);

    void PlayGunSound();

private:
    Handle<AudioSource> _source;
};

}  // namespace scene
