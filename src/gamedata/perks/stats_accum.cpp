/*
 * Sums percent bonuses per stat and works out the upgraded stats from them. Bonuses go into
 * `Percents` while `BaseStats` stays untouched, so a perk can be taken off again by adding its
 * negated values. Results are computed from both on each request, through one list of stats that
 * serves the calculation and the display alike.
 */
#include "gamedata/perks/stats_accum.h"

#include "framework/util/math_utils.h"

namespace gamedata {

namespace {

/// Calls `visit(name, base member, percent member)` for every stat, in the order of display.
void ForEachStat(const auto& visit) {
    using Base = StatsAccum::Base;
    using Percents = StatsAccum::StatPercents;
    // A stat missing from this list would stay 0 in the upgraded stats and have no display line.
    visit("Health", &Base::Health, &Percents::Health);
    visit("Armor", &Base::Armor, &Percents::Armor);
    visit("ActivePerkCooldownMult", &Base::ActivePerkCooldownMult, &Percents::ActivePerkCooldownMult);
    visit("CharacterShake", &Base::CharacterShake, &Percents::CharacterShake);
    visit("MoveCooldown", &Base::MoveCooldown, &Percents::MoveCooldown);
    visit("CoverCooldown", &Base::CoverCooldown, &Percents::CoverCooldown);
    visit("BulletSpeed", &Base::BulletSpeed, &Percents::BulletSpeed);
    visit("BoltTime", &Base::BoltTime, &Percents::BoltTime);
    visit("UseTime", &Base::UseTime, &Percents::UseTime);
    visit("ReloadTime", &Base::ReloadTime, &Percents::ReloadTime);
    visit("MagazineCapacity", &Base::MagazineCapacity, &Percents::MagazineCapacity);
    visit("MaxZoom", &Base::MaxZoom, &Percents::MaxZoom);
    visit("RecoilDecrease", &Base::RecoilDecrease, &Percents::RecoilDecrease);
    visit("Damage", &Base::Damage, &Percents::Damage);
    visit("WeaponShake", &Base::WeaponShake, &Percents::WeaponShake);
    visit("MoveDamageEvade", &Base::MoveDamageEvade, &Percents::MoveDamageEvade);
    visit("DeathAvoidChance", &Base::DeathAvoidChance, &Percents::DeathAvoidChance);
    visit("PiercingBulletDamage", &Base::PiercingBulletDamage, &Percents::PiercingBulletDamage);
}

// Returns a reference so that the caller can add in place. `UseTime` has no case, so bonuses added
// by stat never reach its percent; the two `_NE` stats end in the throw.
int16_t& PercentOf(StatsAccum::StatPercents& percents, MobStatType stat) {
    switch (stat) {
        case MobStatType::Health: return percents.Health;
        case MobStatType::Armor: return percents.Armor;
        case MobStatType::ActivePerkCooldown: return percents.ActivePerkCooldownMult;
        case MobStatType::CharacterShake: return percents.CharacterShake;
        case MobStatType::MoveCooldown: return percents.MoveCooldown;
        case MobStatType::CoverCooldown: return percents.CoverCooldown;
        case MobStatType::BulletSpeed: return percents.BulletSpeed;
        case MobStatType::BoltTime: return percents.BoltTime;
        case MobStatType::ReloadTime: return percents.ReloadTime;
        case MobStatType::MagazineCapacity: return percents.MagazineCapacity;
        case MobStatType::MaxZoom: return percents.MaxZoom;
        case MobStatType::RecoilDecrease: return percents.RecoilDecrease;
        case MobStatType::Damage: return percents.Damage;
        case MobStatType::WeaponShake: return percents.WeaponShake;
        case MobStatType::MoveDamageEvade: return percents.MoveDamageEvade;
        case MobStatType::DeathAvoidChance: return percents.DeathAvoidChance;
        case MobStatType::PiercingBulletDamage: return percents.PiercingBulletDamage;
        default: throw std::out_of_range("stat");
    }
}

}  // namespace

// With three entries, level numbers 1 to 3 read entries 0 to 2, while 0 and 4 give 0.
int16_t BuffParam::GetValue(BuffLevel level) const {
    const auto number = static_cast<size_t>(level);
    // A level equal to the list's length reads its last entry: otherwise the top level of a full list would be lost.
    return number >= 1 && number <= ValuesPerLevel.size() ? ValuesPerLevel[number - 1] : 0;
}

uint16_t StatsAccum::Base::RateOfFire() const {
    // The sum is an int, so two large 16-bit times cannot wrap. Times of 500 and 100 ms make a
    // cycle of 600 ms, or 100 shots a minute; even 1 ms gives 60000, which fits the result.
    const int cycle = BoltTime + UseTime;
    return cycle == 0 ? 0 : static_cast<uint16_t>(MathUtils::RoundToInt(1000 / static_cast<float>(cycle) * 60));
}

// A percent of 50 turns 200 into 300, and -100 gives 0. The float result is neither rounded nor
// clamped, so a percent below -100 flips the sign.
float StatsAccum::CalcStat(float value, int16_t percent) {
    return value * (1 + percent * 0.01f);
}

uint16_t StatsAccum::CalcStat(uint16_t value, int16_t percent) {
    // The cast to float selects the float overload; without it this function would call itself for
    // ever.
    return MathUtils::ClampUInt16(MathUtils::RoundToInt(CalcStat(static_cast<float>(value), percent)));
}

uint8_t StatsAccum::CalcStat(uint8_t value, int16_t percent) {
    // 200 with 50 percent comes to 300, more than a byte holds, hence the clamp after rounding.
    return MathUtils::ClampByte(MathUtils::RoundToInt(CalcStat(static_cast<float>(value), percent)));
}

void StatsAccum::AddPercent(MobStatType stat, int16_t value) {
    // Bonuses add up and do not compound: 10 and 20 make 30, so a base of 100 becomes 130, not
    // 132.
    PercentOf(Percents, stat) += value;
}

void StatsAccum::AddPercent(MobStatType stat, std::span<const int16_t> values) {
    for (const int16_t value : values) AddPercent(stat, value);
}

void StatsAccum::ApplyBuffParams(std::span<const BuffParam> parameters, BuffLevel level) {
    for (const BuffParam& each : parameters) AddPercent(each.Parameter, each.GetValue(level));
}

// Undoes `ApplyBuffParams` exactly, provided that it gets the same parameters and level; another
// level would leave a remainder in the sums.
void StatsAccum::DiscardBuffParams(std::span<const BuffParam> parameters, BuffLevel level) {
    for (const BuffParam& each : parameters) AddPercent(each.Parameter, static_cast<int16_t>(-each.GetValue(level)));
}

StatsAccum::Base StatsAccum::GetUpgradedStats() const {
    Base upgraded;
    // The member pointer's type picks the `CalcStat` overload, so integer stats are rounded and
    // clamped while float stats keep their fraction.
    ForEachStat([&](std::string_view, auto stat, auto percent) {
        upgraded.*stat = CalcStat(BaseStats.*stat, Percents.*percent);
    });
    return upgraded;
}

std::vector<StatsAccum::Line> StatsAccum::Lines() const {
    const Base upgraded = GetUpgradedStats();
    std::vector<Line> lines;
    ForEachStat([&](std::string_view name, auto stat, auto percent) {
        // The names are views of string literals, so lines may outlive this object.
        lines.push_back(
            {name, static_cast<float>(BaseStats.*stat), Percents.*percent, static_cast<float>(upgraded.*stat)});
    });
    return lines;
}

}  // namespace gamedata
