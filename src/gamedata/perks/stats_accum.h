#pragma once

#include "gamedata/perks/buff_kinds.h"

namespace gamedata {

/// The two `_NE` stats cannot be accumulated.
enum class MobStatType : int32_t {
    Health,
    Armor,
    CharacterShake,
    WeaponShake,
    Damage,
    MoveCooldown,
    MoveSpeed_NE,
    ReloadTime,
    CoverCooldown,
    ActivePerkCooldown,
    ConsumablesCooldown_NE,
    BulletSpeed,
    BoltTime,
    MagazineCapacity,
    MaxZoom,
    RecoilDecrease,
    MoveDamageEvade,
    DeathAvoidChance,
    PiercingBulletDamage,
};

/// A percent bonus on one stat, by perk level.
struct BuffParam {
    /// The list begins with the base level; a level without an entry gives 0.
    int16_t GetValue(BuffLevel level) const;

    MobStatType Parameter = MobStatType::Health;
    std::vector<int16_t> ValuesPerLevel;
};

/// Collects percent bonuses on top of the stats of a character and its weapon.
struct StatsAccum {
    struct Base {
        /// Shots per minute.
        uint16_t RateOfFire() const;

        uint16_t Health = 0;
        uint16_t Armor = 0;
        float ActivePerkCooldownMult = 0;
        float CharacterShake = 0;
        uint8_t MoveCooldown = 0;
        uint8_t CoverCooldown = 0;
        uint16_t UseTime = 0;   // ms
        uint16_t BoltTime = 0;  // ms
        uint16_t BulletSpeed = 0;
        uint16_t ReloadTime = 0;  // ms
        uint8_t MagazineCapacity = 0;
        float MaxZoom = 0;
        uint8_t RecoilDecrease = 0;  // percent
        uint16_t Damage = 0;
        uint8_t PiercingBulletDamage = 0;
        uint8_t MoveDamageEvade = 0;
        uint8_t DeathAvoidChance = 0;
        float WeaponShake = 0;
    };

    struct StatPercents {
        int16_t Health = 0;
        int16_t Armor = 0;
        int16_t ActivePerkCooldownMult = 0;
        int16_t CharacterShake = 0;
        int16_t MoveCooldown = 0;
        int16_t CoverCooldown = 0;
        int16_t UseTime = 0;
        int16_t BulletSpeed = 0;
        int16_t BoltTime = 0;
        int16_t ReloadTime = 0;
        int16_t MagazineCapacity = 0;
        int16_t MaxZoom = 0;
        int16_t RecoilDecrease = 0;
        int16_t Damage = 0;
        int16_t PiercingBulletDamage = 0;
        int16_t MoveDamageEvade = 0;
        int16_t DeathAvoidChance = 0;
        int16_t WeaponShake = 0;
    };

    /// One stat, for display.
    struct Line {
        std::string_view Name;
        float BaseValue;
        int16_t Percent;
        float UpgradedValue;
    };

    static float CalcStat(float value, int16_t percent);
    static uint16_t CalcStat(uint16_t value, int16_t percent);
    static uint8_t CalcStat(uint8_t value, int16_t percent);

    void AddPercent(MobStatType stat, int16_t value);
    void AddPercent(MobStatType stat, std::span<const int16_t> values);
    void ApplyBuffParams(std::span<const BuffParam> parameters, BuffLevel level);
    void DiscardBuffParams(std::span<const BuffParam> parameters, BuffLevel level);
    Base GetUpgradedStats() const;
    std::vector<Line> Lines() const;

    Base BaseStats;
    StatPercents Percents;
};

}  // namespace gamedata
