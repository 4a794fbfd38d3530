#include "scene/mobs/mob_motion.h"

#include "battle/mobs/mob_data.h"
#include "engine/types/type_builder.h"
#include "framework/objects/object_extensions.h"
#include "gamedata/weapons/weapon_info.h"

namespace scene {

void AimSway::Describe(TypeBuilder<AimSway>& type) {
    type.Field("_crosshairRecoil", &AimSway::_crosshairRecoil)
        .Field("_crosshairLag", &AimSway::_crosshairLag)
        .Field("_crosshairBackTime", &AimSway::_crosshairBackTime)
        .Field("_crosshairVerticalBackTime", &AimSway::_crosshairVerticalBackTime)
        .Field("_crosshairSmoothTime", &AimSway::_crosshairSmoothTime);
}

void AimSway::Kick(Vec2 deviation) {
    _crosshairOffset = _crosshairRecoil;
    _spriteAndRecoilOffset = Vec3(deviation * _crosshairLag, 0);
}

Vec3 AimSway::Advance(const MobData& mob) {
    constexpr float kMeasuredAt = 10'000;  // millimetres
    const float delta = Time::Delta();
    _crosshairOffset = SmoothDamp(_crosshairOffset, 0, _crosshairOffsetVelocity, _crosshairVerticalBackTime, delta);
    _spriteAndRecoilOffset = SmoothDamp(_spriteAndRecoilOffset, {}, _targetOffsetVelocity, _crosshairBackTime, delta);
    _shakeOffset = Shake(mob);
    _actualOffset = SmoothDamp(_actualOffset, Vec3(_shakeOffset, 0) + _spriteAndRecoilOffset + kUp * _crosshairOffset,
                               _actualOffsetVelocity, _crosshairSmoothTime, delta);
    return Vec3(-std::atan(_actualOffset.y / kMeasuredAt), std::atan(_actualOffset.x / kMeasuredAt), 0) * kRadToDeg;
}

// The same figures, by the same clock, that the shot will add to the aim.
Vec2 AimSway::Shake(const MobData& mob) {
    constexpr float kBreathSettles = 0.3f;  // seconds
    if (!mob.States.IsAim()) return {};
    _currentCharacterShake = SmoothDamp(_currentCharacterShake, mob.Stats.CharacterShake(),
                                        _currentCharacterShakeVelocity, kBreathSettles, Time::Delta());
    const float now = Time::UnscaledNow();
    return mob.Stats.GetCreatureShake(now, false) * _currentCharacterShake + mob.Stats.GetWeaponShake(now);
}

void HandsRecoil::Kick(const ShootTypeInfo& weapon, float multiplier) {
    const float angle = weapon.VisualRecoilRotation * multiplier;
    _recoilTranslationOffset = weapon.VisualRecoilTranslation * multiplier;
    _recoilRotationOffset = Euler(-angle, angle, 0);
    _recoilTime = weapon.VisualRecoilTime * multiplier;
}

void HandsRecoil::Recover() {
    const float delta = Time::UnscaledDelta();
    _recoilTranslationOffset = SmoothDamp(_recoilTranslationOffset, {}, _recoilTranslationVelocity, _recoilTime, delta);
    _recoilRotationOffset = TransformExtensions::QuaternionSmoothDump(_recoilRotationOffset, Quat(),
                                                                      _recoilRotationVelocity, _recoilTime, delta);
}

}  // namespace scene
