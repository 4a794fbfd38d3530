#include "scene/mobs/mob_motion.h"

#include "battle/mobs/mob_data.h"
#include "engine/types/type_builder.h"
#include "framework/objects/object_extensions.h"
#include "gamedata/weapons/weapon_info.h"

namespace scene {

void AimSway::Describe(TypeBuilder<AimSway>& type) {
    type.Field("Recoil", &AimSway::Recoil)
        .Field("Lag", &AimSway::Lag)
        .Field("BackTime", &AimSway::BackTime)
        .Field("VerticalBackTime", &AimSway::VerticalBackTime)
        .Field("SmoothTime", &AimSway::SmoothTime);
}

void AimSway::Kick(Vec2 deviation) {
    _kick = Recoil;
    _deviation = Vec3(deviation * Lag, 0);
}

Vec3 AimSway::Advance(const MobData& mob) {
    constexpr float kMeasuredAt = 10'000;  // millimetres
    const float delta = Time::Delta();
    _kick = SmoothDamp(_kick, 0, _kickVelocity, VerticalBackTime, delta);
    _deviation = SmoothDamp(_deviation, {}, _deviationVelocity, BackTime, delta);
    _offset = SmoothDamp(_offset, Vec3(Shake(mob), 0) + _deviation + kUp * _kick, _offsetVelocity, SmoothTime, delta);
    return Vec3(-std::atan(_offset.y / kMeasuredAt), std::atan(_offset.x / kMeasuredAt), 0) * kRadToDeg;
}

// The same figures, by the same clock, that the shot will add to the aim.
Vec2 AimSway::Shake(const MobData& mob) {
    constexpr float kBreathSettles = 0.3f;  // seconds
    if (!mob.States.IsAim()) return {};
    _characterShake =
        SmoothDamp(_characterShake, mob.Stats.CharacterShake(), _characterShakeVelocity, kBreathSettles, Time::Delta());
    const float now = Time::UnscaledNow();
    return mob.Stats.GetCreatureShake(now, false) * _characterShake + mob.Stats.GetWeaponShake(now);
}

void HandsRecoil::Kick(const ShootTypeInfo& weapon, float multiplier) {
    const float angle = weapon.VisualRecoilRotation * multiplier;
    _translation = weapon.VisualRecoilTranslation * multiplier;
    _rotation = Euler(-angle, angle, 0);
    _time = weapon.VisualRecoilTime * multiplier;
}

void HandsRecoil::Recover() {
    const float delta = Time::UnscaledDelta();
    _translation = SmoothDamp(_translation, {}, _translationVelocity, _time, delta);
    _rotation = TransformExtensions::QuaternionSmoothDump(_rotation, Quat(), _rotationVelocity, _time, delta);
}

}  // namespace scene
