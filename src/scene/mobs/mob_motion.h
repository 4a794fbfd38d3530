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

    float Recoil = 10;  // upwards, for each shot
    float Lag = 0.6f;   // the share of a shot's deviation that the sight follows

    // Seconds
    float BackTime = 0.2f;
    float VerticalBackTime = 0.05f;
    float SmoothTime = 0.05f;

private:
    Vec2 Shake(const MobData& mob);

    float _kick = 0, _kickVelocity = 0;
    float _characterShake = 1, _characterShakeVelocity = 0;
    Vec3 _deviation, _deviationVelocity;  // z stays 0, also in the next two
    Vec3 _offset, _offsetVelocity;
};

/// How far the last shot has thrown the player's own hands.
class HandsRecoil {
public:
    void Kick(const ShootTypeInfo& weapon, float multiplier);
    void Recover();

    Vec3 Translation() const { return _translation; }
    Quat Rotation() const { return _rotation; }

private:
    Vec3 _translation, _translationVelocity;
    Quat _rotation;
    float _rotationVelocity = 0;
    float _time = 0;
};

}  // namespace scene
