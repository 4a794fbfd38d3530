/*
 * Joins the levels packed in a weapon's data with its design record to answer questions about
 * upgrades, prices and displayed figures. UpdateStats picks one table row per part and writes the
 * base stats, GetStats turns those into arsenal figures, and Power and DamagePerSecond condense
 * the figures further. Nothing is cached: each call reads the levels and the record again, so a
 * changed level shows at once.
 */
#include "gamedata/weapons/weapon_item.h"

#include "framework/util/math_utils.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/perks/stats_accum.h"
#include "gamedata/weapons/weapon_info.h"
#include "gamedata/weapons/weapons_section.h"

namespace gamedata {

namespace {

/// All but the body, and the stock, which follows the trigger.
constexpr EWeaponModule kAttachedModules[] = {EWeaponModule::Scope, EWeaponModule::Trigger, EWeaponModule::Barrel,
                                              EWeaponModule::Magazine};
constexpr float kSoftPriceStep = 50;

/// A body's stat plus what its modules add, which is given in hundredths.
int Upgraded(int body, int hundredths) {
    // With a body value of 100 and a module row of 20 at 50 percent, hundredths is 1000 and the
    // result is 110. Callers add up the products of several modules first, so that rounding
    // happens once and small shares are not lost one by one.
    return MathUtils::RoundToInt(static_cast<float>(hundredths) * 0.01f + static_cast<float>(body));
}

float RoundUpgradePrice(float amount, ECurrency currency) {
    switch (currency) {
        case ECurrency::MoneySoft: return std::max(std::ceil(amount / kSoftPriceStep), 1.0f) * kSoftPriceStep;
        case ECurrency::MoneyHard:
        case ECurrency::CardsWeapon: return std::max(amount, 1.0f);
        default: return amount;
    }
}

}  // namespace

int WeaponStats::Power() const {
    const WeaponsGdInfoSection& all = GDInfo::Current().Weapons();
    // Each figure counts as a fraction of the best one, times its weight: Damage 150 against a
    // best of 300 at weight 0.35 adds 17.5 points. Nothing is capped, so a figure above the best
    // earns more than its weight.
    const auto share = [](float weight, auto value, int best) {
        return weight * static_cast<float>(value) / static_cast<float>(best);
    };
    return MathUtils::RoundToInt(100 * (share(all.KPowerDamage, Damage, all.BestDamage) +
                                        share(all.KPowerOptimalRange, OptimalRange, all.BestOptimalRange) +
                                        share(all.KPowerRateOfFire, RateOfFire, all.BestRateOfFire) +
                                        share(all.KPowerMaxZoom, MaxZoom, all.BestMaxZoom) +
                                        share(all.KPowerStability, Stability, all.BestStability) +
                                        share(all.KPowerMagazineSize, MagazineSize, all.BestMagazineSize)));
}

const ShootTypeInfo* WeaponItem::Info() const {
    return Type().TypedInfo<ShootTypeInfo>();
}

const ShootTypeInfo& WeaponItem::Record() const {
    return Type().RequiredInfo<ShootTypeInfo>();
}

bool WeaponItem::IsTempWeapon() const {
    return IsTemp() || Record().IsTempWeapon;
}

void WeaponItem::SetModuleLevel(EWeaponModule module, uint8_t level) {
    // Data returns a copy, so the change is lost unless it is written back with SetData. The level
    // is not compared here with GetMaxModuleLevel.
    WeaponData data = Data();
    data.SetModuleLevel(module, level);
    SetData(data);
}

void WeaponItem::SetCards(uint8_t cards) {
    WeaponData data = Data();
    data.SetCards(cards);
    SetData(data);
}

uint8_t WeaponItem::GetMaxModuleLevel(EWeaponModule module) const {
    return Record().GetMaxModuleLevel(module);
}

uint8_t WeaponItem::GetAverageModuleLevel() const {
    size_t sum = 0;
    for (const EWeaponModule module : kAttachedModules) sum += GetModuleLevel(module);
    // Integer division rounds down: levels 3, 3, 3 and 2 sum to 11 and give 2.
    return static_cast<uint8_t>(sum / std::size(kAttachedModules));
}

bool WeaponItem::IsAllModulesUpgradedToMax() const {
    return std::all_of(std::begin(kAttachedModules), std::end(kAttachedModules),
                       [&](EWeaponModule module) { return IsModuleMaxed(module); });
}

bool WeaponItem::IsModuleLocked(EWeaponModule module) const {
    // The test for the last level comes first because the row index is clamped: past the end it
    // would read the last row's lock again. A module at level 2 looks at row 3, and if that has
    // BodyLock 4, a body at level 3 keeps it locked.
    return !IsModuleMaxed(module) && Data().BodyLevel() < Record().ModuleLevels()[GetModuleLevel(module) + 1].BodyLock;
}

// A maxed module does not count as locked, so a single one makes this false.
bool WeaponItem::IsAllModulesUpgradedToLock() const {
    return std::all_of(std::begin(kAttachedModules), std::end(kAttachedModules),
                       [&](EWeaponModule module) { return IsModuleLocked(module); });
}

void WeaponItem::MakeMaxed() {
    const ShootTypeInfo* info = Info();
    // An empty table must be caught here, because its Length() - 1 is -1, which GetMaxModuleLevel
    // would turn into level 255.
    if (!info || info->BodyLevels().Length() == 0 || info->ModuleLevels().Length() == 0) return;
    SetModuleLevel(EWeaponModule::Body, info->GetMaxModuleLevel(EWeaponModule::Body));
    for (const EWeaponModule module : kAttachedModules) SetModuleLevel(module, info->GetMaxModuleLevel(module));
}

// The next level's listed price is scaled by the module's percentage, then rounded by currency:
// 1000 soft at 33 percent is 330, which becomes 350. The early return is needed because the
// clamped index would otherwise charge for the last row again.
Price WeaponItem::CalculateUpgradePrice(const GDInfo& gdInfo, EWeaponModule module) const {
    if (IsModuleMaxed(module)) return {};
    const Price listed = Record().LevelsOf(module)[GetModuleLevel(module) + 1].Price;
    const float amount =
        gdInfo.Weapons().ModulesPercents.GetPricePercentSingle(module) * static_cast<float>(listed.Amount);
    return {listed.Currency, Truncate<uint32_t>(RoundUpgradePrice(amount, listed.Currency))};
}

void WeaponItem::UpdateStats(StatsAccum& accum, const ModulePercents& percents) const {
    const ShootTypeInfo& info = Record();
    const WeaponData data = Data();
    // An unbought weapon at body level 0 is treated as level 1, so it shows the stats it is sold
    // with and not the zeros of row 0.
    const UpgradeLevelInfo& body = info.BodyLevels()[std::max<int>(1, data.BodyLevel())];
    const UpgradeLevelInfo& scope = info.ModuleLevels()[data.ScopeLevel()];
    const UpgradeLevelInfo& trigger = info.ModuleLevels()[data.TriggerLevel()];
    const UpgradeLevelInfo& barrel = info.ModuleLevels()[data.BarrelLevel()];
    const UpgradeLevelInfo& magazine = info.ModuleLevels()[data.MagazineLevel()];
    const UpgradeLevelInfo& stock = info.ModuleLevels()[data.StockLevel()];

    StatsAccum::Base& stats = accum.BaseStats;
    stats.ReloadTime = body.ReloadTime;
    // The trigger acts on just one of the two times: BoltTime for a bolt rifle, UseTime for the
    // others. Both cases scale with the same UseTime percentage.
    stats.UseTime = info.IsBolt() ? body.UseTime : Upgraded(body.UseTime, trigger.UseTime * percents.Trigger.UseTime);
    stats.BoltTime =
        info.IsBolt() ? Upgraded(body.BoltTime, trigger.BoltTime * percents.Trigger.UseTime) : body.BoltTime;
    stats.Damage =
        Upgraded(body.Damage, trigger.Damage * percents.Trigger.Damage + barrel.Damage * percents.Barrel.Damage);
    stats.BulletSpeed = Upgraded(body.BulletSpeed, trigger.BulletSpeed * percents.Trigger.BulletSpeed +
                                                       barrel.BulletSpeed * percents.Barrel.BulletSpeed);
    stats.MagazineCapacity = Upgraded(body.Capacity, magazine.Capacity * percents.Magazine.Capacity);
    stats.MaxZoom = static_cast<float>(Upgraded(body.ZoomMax, scope.ZoomMax * percents.Scope.ZoomMax));
    stats.RecoilDecrease = Upgraded(body.RecoilDecrease, stock.RecoilDecrease * percents.Stock.RecoilDecrease);
    stats.WeaponShake = static_cast<float>(Upgraded(body.Shake, stock.Shake * percents.Stock.Shake));
}

WeaponStats WeaponItem::GetStats(const WeaponMainStatsCoeffs& coeffs, const ModulePercents& percents) const {
    StatsAccum accum;
    UpdateStats(accum, percents);
    const StatsAccum::Base stats = accum.GetUpgradedStats();

    // A RecoilDecrease of 30 leaves 0.7 of the kick. The clamp keeps values above 100 from
    // reversing its direction.
    const float recoilShare = Clamp01(static_cast<float>(100 - stats.RecoilDecrease) / 100);
    const Vec3 kick = Record().VisualRecoilTranslation * recoilShare;
    // Each axis is 1 without kick and falls as the kick grows. The absolute value matters because
    // the default translation is negative in z, which would otherwise raise stability. The three
    // coefficients are divisors and must not be zero.
    const Vec3 calm = 1.0f - glm::abs(kick / Vec3(coeffs.VisualRecoilX, coeffs.VisualRecoilY, coeffs.VisualRecoilZ));
    return {
        .Damage = stats.Damage,
        .MaxZoom = Truncate(stats.MaxZoom),
        .OptimalRange = Truncate(static_cast<float>(stats.BulletSpeed) / coeffs.Range),
        .Stability =
            MathUtils::RoundToInt(coeffs.Shake - stats.WeaponShake + coeffs.Recoil * (calm.x + calm.y + calm.z) / 3),
        .MagazineSize = stats.MagazineCapacity,
        .RateOfFire = static_cast<float>(stats.RateOfFire()),
    };
}

// Throws through StatsCoeffs when the design data has no coefficients, and so do the getters built
// on it.
WeaponStats WeaponItem::GetStats() const {
    const WeaponsGdInfoSection& weapons = GDInfo::Current().Weapons();
    return GetStats(weapons.StatsCoeffs(), weapons.ModulesPercents);
}

int WeaponItem::DamagePerSecond() const {
    const WeaponStats stats = GetStats();
    // 60 / RateOfFire is the seconds per shot: at 120 shots per minute that is 0.5, so 100 damage
    // gives 200. Reloading is not taken into account.
    return stats.RateOfFire > 0 ? MathUtils::RoundToInt(static_cast<float>(stats.Damage) / (60 / stats.RateOfFire)) : 0;
}

}  // namespace gamedata
