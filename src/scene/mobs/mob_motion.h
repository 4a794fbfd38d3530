#pragma once

#include "engine/scene/component.h"
#include "scene/layer.h"

namespace gamedata {
class ShootTypeInfo;
}

namespace scene {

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
