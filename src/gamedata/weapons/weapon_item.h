#pragma once

#include "gamedata/weapons/item.h"
#include "gamedata/weapons/weapon_data.h"

namespace gamedata {

class GDInfo;
class ShootTypeInfo;
struct ModulePercents;
struct StatsAccum;
struct WeaponMainStatsCoeffs;

/// The figures that the arsenal shows for a weapon.
struct WeaponStats {
    /// One number for the whole weapon, weighed against the best of the current design data.
    int Power() const;

    int Damage = 0;
    int MaxZoom = 0;
    int OptimalRange = 0;  // m
    int Stability = 0;
    int MagazineSize = 0;
    float RateOfFire = 0;  // shots per minute
};

/// One weapon that somebody holds: its type, its upgrades and the rounds in its magazine.
class WeaponItem {
public:
    static void Describe(TypeBuilder<WeaponItem>& type);

    constexpr WeaponItem() = default;
    constexpr explicit WeaponItem(uint64_t raw) : _innerItem(Item::FromRaw(raw)) {}
    constexpr explicit WeaponItem(Item item) : _innerItem(item) {}
    /// A temporary weapon starts at body level 1, so it counts as bought.
    constexpr WeaponItem(EntityType type, bool isTemp)
        : WeaponItem(type, WeaponData::FromRaw(isTemp ? 1 : 0), isTemp) {}
    constexpr WeaponItem(EntityType type, WeaponData data, bool isTemp) : _innerItem(type, isTemp, 0) { SetData(data); }

    constexpr EntityType Type() const { return _innerItem.Type(); }
    constexpr void SetType(EntityType type) { _innerItem.SetType(type); }
    constexpr WeaponData Data() const { return WeaponData::FromRaw(_innerItem.Data()); }
    constexpr void SetData(WeaponData data) { _innerItem.SetData(data.Raw()); }
    constexpr uint8_t Magazine() const { return _innerItem.ValueByteLo(); }
    constexpr void SetMagazine(uint8_t rounds) { _innerItem.SetValueByteLo(rounds); }
    constexpr bool IsTemp() const { return _innerItem.ValueByteHi() == 1; }
    constexpr uint8_t Index() const { return Type().Element(); }
    constexpr uint64_t GetRaw() const { return _innerItem.GetRaw(); }
    constexpr Item& AsItem() { return _innerItem; }
    constexpr const Item& AsItem() const { return _innerItem; }

    /// Null for an unknown type, for which everything below that needs the record throws.
    const ShootTypeInfo* Info() const;
    bool Exists() const { return Type().Exists(); }
    /// Temporary by its own flag or by its type.
    bool IsTempWeapon() const;

    uint8_t GetModuleLevel(EWeaponModule module) const { return Data().GetModuleLevel(module); }
    void SetModuleLevel(EWeaponModule module, uint8_t level);
    void SetCards(uint8_t cards);
    uint8_t GetMaxModuleLevel(EWeaponModule module) const;
    uint8_t GetAverageModuleLevel() const;
    bool IsModuleMaxed(EWeaponModule module) const { return GetModuleLevel(module) >= GetMaxModuleLevel(module); }
    bool IsBodyMaxed() const { return IsModuleMaxed(EWeaponModule::Body); }
    bool IsAllModulesUpgradedToMax() const;
    bool IsMaxed() const { return IsBodyMaxed() && IsAllModulesUpgradedToMax(); }
    /// Whether the module's next level waits for a higher body level.
    bool IsModuleLocked(EWeaponModule module) const;
    bool IsAllModulesUpgradedToLock() const;
    void MakeMaxed();
    /// The price of the module's next level; zero at the last.
    Price CalculateUpgradePrice(const GDInfo& gdInfo, EWeaponModule module) const;

    /// Writes the weapon's share of the base stats.
    void UpdateStats(StatsAccum& accum, const ModulePercents& percents) const;
    WeaponStats GetStats(const WeaponMainStatsCoeffs& coeffs, const ModulePercents& percents) const;
    /// With the coefficients of the current design data.
    WeaponStats GetStats() const;
    int Damage() const { return GetStats().Damage; }
    int Zoom() const { return GetStats().MaxZoom; }
    int Range() const { return GetStats().OptimalRange; }
    int DamagePerSecond() const;

    constexpr bool operator==(const WeaponItem& other) const { return GetRaw() == other.GetRaw(); }
    constexpr int GetHashCode() const { return _innerItem.GetHashCode(); }
    std::string ToString() const { return _innerItem.ToString(); }

private:
    const ShootTypeInfo& Record() const;

    Item _innerItem;
};

/// Reads an item as a weapon, and back: both name the same eight bytes, and what is written through one is seen
/// through the other.
struct WeaponItemExt {
    static WeaponItem& AsWeaponItem(Item& item) { return reinterpret_cast<WeaponItem&>(item); }
    static const WeaponItem& AsWeaponItem(const Item& item) { return reinterpret_cast<const WeaponItem&>(item); }
    static Item& AsItem(WeaponItem& weapon) { return weapon.AsItem(); }
};
static_assert(std::is_standard_layout_v<WeaponItem> && sizeof(WeaponItem) == sizeof(Item));

}  // namespace gamedata
