/*
 * Answers lookups on the shared weapon rules: price factors per module, temporary weapons per
 * tier, and the tier that opens a weapon. An empty weapon list is logged and answered with `None`,
 * while absent coefficients or tier rules throw.
 */
#include "gamedata/weapons/weapons_section.h"

#include "framework/log/debug.h"
#include "framework/util/random_manager.h"
#include "gamedata/design/clamped_at.h"
#include "gamedata/weapons/weapon_info.h"

namespace gamedata {

// The body's factor is 1 because it has its own table with full prices; the others take a share of
// the common one, so 33 gives 0.33. A value outside the enum reaches the throw.
float ModulePercents::GetPricePercentSingle(EWeaponModule module) const {
    switch (module) {
        case EWeaponModule::Body: return 1;
        case EWeaponModule::Scope: return Scope.Price / 100.0f;
        case EWeaponModule::Trigger: return Trigger.Price / 100.0f;
        case EWeaponModule::Barrel: return Barrel.Price / 100.0f;
        case EWeaponModule::Magazine: return Magazine.Price / 100.0f;
        case EWeaponModule::Stock: return Stock.Price / 100.0f;
    }
    throw std::out_of_range("module");
}

uint8_t WeaponsGdInfoSection::PerTierData::GetRandomUseCount() const {
    return static_cast<uint8_t>(RandomManager::Next(UseMin, UseMax + 1));
}

EntityType WeaponsGdInfoSection::PerTierData::GetRandomWeapon() const {
    if (!TemporaryWeapons.empty()) return GetTempWeapon(RandomManager::Next(static_cast<int>(TemporaryWeapons.size())));
    Debug::LogError("[PerTierData] - GetRandomWeapon: Tier has no temporary weapons set up!!!");
    return EntityType::None;
}

EntityType WeaponsGdInfoSection::PerTierData::GetTempWeapon(int index) const {
    // An index past the end gives the last weapon: with three weapons, 7 picks the third.
    if (!TemporaryWeapons.empty()) return ClampedAt(TemporaryWeapons, index);
    Debug::LogError("[PerTierData] - GetRandomWeapon: Tier has no weapons set up!!!");
    return EntityType::None;
}

ETier WeaponsGdInfoSection::GetWeaponAccessTier(const TypeInfo& info) const {
    const auto& rifle = dynamic_cast<const ShootTypeInfo&>(info);
    // These weapons ignore AccessLock and open one tier below their own, so tier 3 gives 2; the
    // maximum stops tier 0 from going negative.
    if (rifle.IsTempWeapon || rifle.AccessByRank) return static_cast<ETier>(std::max(rifle.TierNumber() - 1, 0));
    return ETierExt::FromLevel(rifle.AccessLock());
}

const WeaponMainStatsCoeffs& WeaponsGdInfoSection::StatsCoeffs() const {
    if (!WeaponMainStatsCoeffs) throw std::runtime_error("The weapons section lacks its stat coefficients");
    return *WeaponMainStatsCoeffs;
}

// Slots start out null, so a tier the data did not fill ends in the runtime_error; a tier beyond
// the table already throws std::out_of_range from at().
const WeaponsGdInfoSection::PerTierData& WeaponsGdInfoSection::TempWeaponsOf(ETier tier) const {
    const auto& rules = TempWeaponsPerTier.at(static_cast<size_t>(tier));
    if (!rules)
        throw std::runtime_error(
            Format("The weapons section lacks the lending rules of tier {0}", static_cast<int>(tier)));
    return *rules;
}

}  // namespace gamedata
