#pragma once

#include "engine/scene/component.h"
#include "scene/layer.h"

namespace battle {
class MobData;
}
namespace gamedata {
class ShootTypeInfo;
}

namespace scene {

/// How far breathing and the last shot have carried the line of sight off the aim, in millimetres at ten metres.
class AimSway {
public:
    static void Describe(TypeBuilder<AimSway>& type);

    void Kick(Vec2 deviation);
    /// One frame on. Returns the turn of the head as pitch, yaw and roll.
    Vec3 Advance(const MobData& mob);

private:
    Vec2 Shake(const MobData& mob);

    float _crosshairRecoil = 10;  // upwards, for each shot
    float _crosshairLag = 0.6f;   // the share of a shot's deviation that the sight follows
    // Seconds
    float _crosshairBackTime = 0.2f;
    float _crosshairVerticalBackTime = 0.05f;
    float _crosshairSmoothTime = 0.05f;

    float _crosshairOffset = 0, _crosshairOffsetVelocity = 0;
    float _currentCharacterShake = 1, _currentCharacterShakeVelocity = 0;
    Vec2 _shakeOffset;                                   // of this frame
    Vec3 _spriteAndRecoilOffset, _targetOffsetVelocity;  // z stays 0, also in the next two
    Vec3 _actualOffset, _actualOffsetVelocity;
};

/// How far the last shot has thrown the player's own hands.
class HandsRecoil {
public:
    void Kick(const ShootTypeInfo& weapon, float multiplier);
    void Recover();

    Vec3 Translation() const { return _recoilTranslationOffset; }
    Quat Rotation() const { return _recoilRotationOffset; }

private:
    Vec3 _recoilTranslationOffset, _recoilTranslationVelocity;
    Quat _recoilRotationOffset;
    float _recoilRotationVelocity = 0;
    float _recoilTime = 0;
};

}  // namespace scene
