/*
 * Throws the hands off at a shot and lets them drift back to rest, frame by frame.
 */
#include "scene/mobs/mob_motion.h"

#include "engine/types/type_builder.h"
#include "framework/objects/object_extensions.h"
#include "gamedata/weapons/weapon_info.h"

namespace scene {

void HandsRecoil::Kick(const ShootTypeInfo& weapon, float multiplier) {
    const float angle = weapon.VisualRecoilRotation * multiplier;
    // Replaces what is left of the last offset instead of adding to it. A multiplier of 0.5 halves
    // the throw and the recovery time alike.
    _recoilTranslationOffset = weapon.VisualRecoilTranslation * multiplier;
    _recoilRotationOffset = Euler(-angle, angle, 0);
    _recoilTime = weapon.VisualRecoilTime * multiplier;
}

void HandsRecoil::Recover() {
    // Unscaled time, so that slow motion does not slow the recovery.
    const float delta = Time::UnscaledDelta();
    _recoilTranslationOffset = SmoothDamp(_recoilTranslationOffset, {}, _recoilTranslationVelocity, _recoilTime, delta);
    _recoilRotationOffset = TransformExtensions::QuaternionSmoothDump(_recoilRotationOffset, Quat(),
                                                                      _recoilRotationVelocity, _recoilTime, delta);
}

}  // namespace scene
