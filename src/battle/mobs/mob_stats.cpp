/*
 * Works out a mob's combat figures from its creature, its weapon and its upgraded stats. The
 * constructor copies what stays fixed for that creature and weapon, then calls UpdateStats, which
 * can be called again whenever upgrades change. Bullet type, damage and shake are computed on
 * request from the stored values, so they follow a changed perk or stat at once.
 */
#include "battle/mobs/mob_stats.h"

#include "gamedata/design/gd_info.h"
#include "gamedata/perks/buff_settings.h"
#include "gamedata/weapons/weapon_info.h"
#include "gamedata/world/mob_info.h"

namespace battle {
namespace {

/// Radians into a cycle of that period.
float Phase(float time, float period) {
    // A quarter of the period gives 90 degrees, about 1.57 radians.
    return time / period * kDegToRad * 360;
}

// The first head damage perk on the weapon decides, and further ones are not added. Without such a
// perk the common factor of the design data applies.
float HeadDamageMultOf(const ShootTypeInfo& weapon) {
    for (const auto& [perk, level] : weapon.GetPerks()) {
        const auto* settings = perk.TypedInfo<BuffSettings>();
        if (settings && settings->Kind == BuffKind::Pass_HeadBonusDamage) {
            return dynamic_cast<const MultiplierPerkSettings&>(*settings).GetSettings(level);
        }
    }
    return GDInfo::Current().Mobs().Common().K_HeadDamage;
}

}  // namespace

MobStats::MobStats(const CreatureInfo& creatureInfo, const WeaponItem& weapon, const StatsAccum::Base& stats)
    : _shakeXAmplitude(creatureInfo.ShakeXAmplitude),
      _shakeYAmplitude(creatureInfo.ShakeYAmplitude),
      _shakeXPeriod(creatureInfo.ShakeXPeriod),
      _shakeYPeriod(creatureInfo.ShakeYPeriod) {
    const auto& info = weapon.Type().RequiredInfo<ShootTypeInfo>();
    _weaponShakePeriod = info.ShakePeriaod;
    _recoil = info.Recoil;
    _recoilDeviation = info.RecoilDeviation;
    // The cast drops any fraction, and the maximum builds on the result: 50.7 with an addition of
    // 30 gives 50 and 80.
    _weaponOptimalRange = static_cast<uint16_t>(weapon.Range());
    _weaponMaxRange = _weaponOptimalRange + info.MaxRangeAddition;
    _weaponHeadShotDamageMult = HeadDamageMultOf(info);
    ZoomMin = info.K_ZoomMin;
    // Needed here because the recoil factor is 0 until UpdateStats has run.
    UpdateStats({stats, {}});
}

void MobStats::UpdateStats(const StatsAccum& stats) {
    _stats = stats.GetUpgradedStats();
    // A decrease of 30 leaves a factor of 0.7; one of 100 leaves no recoil.
    _recoilMult = Clamp01((100 - _stats.RecoilDecrease) / 100.0f);
}

EBullet MobStats::BulletType() const {
    if (_bulletType != EBullet::Bullet) return _bulletType;
    // Explosive ammo is tested first, so it wins over an active deadly shot.
    if (_activeAttackConsumable == BuffKind::ExplosiveAmmo) return EBullet::CoverPiercingBullet;
    return _activePerk == BuffKind::Active_DeadlyShot ? EBullet::KillerShotBullet : EBullet::Bullet;
}

uint16_t MobStats::WeaponDamage() const {
    if (BulletType() != EBullet::CoverPiercingBullet) return _stats.Damage;
    // The piercing figure is a percentage: 40 damage at 50 gives 20.
    return Truncate<uint16_t>(_stats.Damage * _stats.PiercingBulletDamage / 100.0);
}

Vec2 MobStats::GetWeaponShake(float time) const {
    constexpr float kTurnPeriod = 15;  // seconds
    constexpr float kSideways = 0.28f;
    const float turn = Phase(time, kTurnPeriod);
    const float swing = WeaponShake() * std::sin(Phase(time, _weaponShakePeriod));
    // The vector in brackets keeps its length, about 1.04, and only turns: (-1, 0.28) at the
    // start, (0.28, 1) after a quarter turn.
    return swing * Vec2(kSideways * std::sin(turn) - std::cos(turn), kSideways * std::cos(turn) + std::sin(turn));
}

Vec2 MobStats::GetCreatureShake(float time, bool isApplyCharacterShake) const {
    // Without the character's factor the creature's own amplitudes apply in full.
    const float k = isApplyCharacterShake ? CharacterShake() : 1;
    return {k * std::sin(Phase(time, _shakeXPeriod)) * _shakeXAmplitude,
            k * std::sin(Phase(time, _shakeYPeriod)) * _shakeYAmplitude};
}

}  // namespace battle
