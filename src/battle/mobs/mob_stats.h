/*
 * Holds the figures that fights read about a mob: limits, timings, ranges, recoil, shake and
 * bullet. Most getters pass on the upgraded stats that UpdateStats stores, while the weapon's and
 * creature's own values are set once by the constructor. The active perk and attack consumable are
 * set from outside and feed BulletType, on which WeaponDamage depends. MobData caps health and
 * armour with the maxima given here, so the stats must be in place before hit points are set.
 */
#pragma once

#include "battle/layer.h"
#include "battle/projectiles/bullet_kind.h"
#include "engine/math/math.h"
#include "framework/util/byte_mult.h"
#include "gamedata/perks/buff_kinds.h"
#include "gamedata/perks/stats_accum.h"
#include "gamedata/weapons/weapon_item.h"

namespace gamedata {
class CreatureInfo;
}

namespace battle {

/// A character's combat figures: its stats with every upgrade applied, and what its weapon and buffs add.
class MobStats {
public:
    MobStats() = default;
    MobStats(const CreatureInfo& creatureInfo, const WeaponItem& weapon, const StatsAccum::Base& stats);

    // Replaces everything, including the public fields and the active perk and consumables.
    void Clear() { *this = {}; }
    // Replaces the stored stats rather than adding to them, so `stats` must carry every upgrade
    // that is to count. Perks, consumables and weapon ranges stay untouched, and so do hit points
    // a mob already has.
    void UpdateStats(const StatsAccum& stats);

    uint16_t MaxHealth() const { return _stats.Health; }
    uint16_t MaxArmor() const { return _stats.Armor; }
    uint16_t MaxHitPoints() const { return MaxHealth() + MaxArmor(); }
    uint8_t MoveDamageEvade() const { return _stats.MoveDamageEvade; }    // percent
    uint8_t DeathAvoidChance() const { return _stats.DeathAvoidChance; }  // percent
    uint8_t MoveCooldown() const { return _stats.MoveCooldown; }          // seconds
    uint8_t CoverCooldown() const { return _stats.CoverCooldown; }        // seconds
    float ActivePerkCooldownMult() const { return _stats.ActivePerkCooldownMult; }

    uint16_t UseTime() const { return _stats.UseTime; }        // milliseconds
    uint16_t BoltTime() const { return _stats.BoltTime; }      // milliseconds
    uint16_t ReloadTime() const { return _stats.ReloadTime; }  // milliseconds
    uint16_t BulletSpeed() const { return _stats.BulletSpeed; }
    uint8_t MagazineCap() const { return _stats.MagazineCapacity; }
    float ZoomMax() const { return _stats.MaxZoom; }
    uint16_t WeaponOptimalRange() const { return _weaponOptimalRange; }
    uint16_t WeaponMaxRange() const { return _weaponMaxRange; }
    float WeaponHeadDamageMult() const { return _weaponHeadShotDamageMult; }
    // Read on each call, so a change of perk or consumable needs no UpdateStats.
    EBullet BulletType() const;
    /// Without the killer-shot factor, which is applied where the bullet lands.
    uint16_t WeaponDamage() const;

    float RecoilMult() const { return _recoilMult; }
    // The factor lies between 0 and 1, so upgrades can only soften the weapon's recoil: at 0.7 a
    // recoil of (1, 2) becomes (0.7, 1.4).
    Vec2 Recoil() const { return _recoil * _recoilMult; }
    float RecoilDeviation() const { return _recoilDeviation * _recoilMult; }
    float WeaponShake() const { return _stats.WeaponShake; }
    float CharacterShake() const { return _stats.CharacterShake; }
    /// The weapon swings along a line that slowly turns.
    Vec2 GetWeaponShake(float time) const;
    /// The sway of breathing.
    Vec2 GetCreatureShake(float time, bool isApplyCharacterShake) const;

    BuffKind ActivePerk() const { return _activePerk; }
    void SetActivePerk(BuffKind kind) { _activePerk = kind; }
    BuffKind ActiveAttackConsumable() const { return _activeAttackConsumable; }
    void SetActiveAttackConsumable(BuffKind kind) { _activeAttackConsumable = kind; }
    BuffKind ActiveDefenceConsumable() const { return _activeDefenceConsumable; }
    void SetActiveDefenceConsumable(BuffKind kind) { _activeDefenceConsumable = kind; }
    float KillerShotPerkMultiplier() const { return static_cast<float>(_killerShotPerkMult); }
    void SetKillerShotPerkMult(ByteMult multiplier) { _killerShotPerkMult = multiplier; }

    uint16_t ShootNumber = 0;  // shots in the current series, which widen the spread
    EntityType Ammo;

private:
    EBullet _bulletType = EBullet::Bullet;
    float _weaponShakePeriod = 0;
    float _shakeXAmplitude = 0;
    float _shakeYAmplitude = 0;
    float _shakeXPeriod = 0;
    float _shakeYPeriod = 0;
    // One leaves damage unchanged until a perk sets another factor.
    ByteMult _killerShotPerkMult = ByteMult::One;
    BuffKind _activeAttackConsumable = BuffKind::None;
    BuffKind _activeDefenceConsumable = BuffKind::None;
    BuffKind _activePerk = BuffKind::None;
    // Already upgraded; the base values that went in are not kept, so each update has to start
    // from them again.
    StatsAccum::Base _stats{};
    // Derived from _stats and refreshed together with it in UpdateStats.
    float _recoilMult = 0;
    // Stored as the weapon gives it; the getter applies the factor, so repeated updates don't
    // compound. The deviation below works the same way.
    Vec2 _recoil;
    float _recoilDeviation = 0;
    float _weaponHeadShotDamageMult = 0;
    uint16_t _weaponOptimalRange = 0;
    uint16_t _weaponMaxRange = 0;

public:
    // Comes from the weapon and is not upgraded, unlike ZoomMax.
    float ZoomMin = 0;
};

}  // namespace battle
