#pragma once

#include "framework/containers/struct_buffers.h"
#include "gamedata/progression/tier.h"
#include "gamedata/weapons/weapon_item.h"
#include "profile/stores/stored_form.h"

namespace profile {

/// A weapon that is lent for a number of battles.
class TempWeapon : public Loadable<TempWeapon> {
public:
    TempWeapon() = default;
    /// Received now.
    TempWeapon(WeaponItem weapon, int useCount);

    /// When it was received. Only good for comparing: the stored time repeats every 36.4 hours.
    DateTime GetDate() const;
    void SetGetDate(DateTime time);
    /// The battles left.
    uint8_t UseCount() const { return _useCount; }
    void SetUseCount(int count) { _useCount = static_cast<uint8_t>(std::clamp(count, 0, UINT8_MAX)); }

    void Save(ISerializer& out) const;
    void Load(ISerializer& in);
    bool operator==(const TempWeapon&) const = default;

    WeaponItem Weapon;  // all zero in an empty slot
    uint8_t ProlongCount = 0;

private:
    uint16_t _getTime = 0;  // steps of 2 s
    uint8_t _useCount = 0;
};

/// The player's weapons, armour and belts. A weapon is addressed by its index: 1 to 59 for a permanent one (the
/// element of its type), 250 to 252 for a temporary slot. Any other index throws.
class ArsenalStore : public Loadable<ArsenalStore> {
public:
    using TempWeapon = profile::TempWeapon;

    static constexpr int WeaponsCount = 60;
    static constexpr int ArmorsCount = 4;
    static constexpr int BeltsCount = 2;
    static constexpr int TempWeaponsCount = 3;
    static constexpr int TempWeaponStartIndex = 250;

    static constexpr bool IsPermanentIndex(int index) { return index > 0 && index < WeaponsCount; }
    static constexpr bool IsTempIndex(int index) {
        return index >= TempWeaponStartIndex && index < TempWeaponStartIndex + TempWeaponsCount;
    }
    static constexpr bool IsWeaponIndex(int index) { return IsPermanentIndex(index) || IsTempIndex(index); }

    void SetupFreshProfileState();

    WeaponData Weapon(int index) const;
    WeaponData WeaponRo(int index) const { return Weapon(index); }
    void SetWeapon(int index, WeaponData data);
    void SetWeaponCards(int index, uint8_t cards);
    void SetModuleLevel(int index, EWeaponModule module, uint8_t level);
    WeaponItem GetWeaponItem(uint8_t index) const;
    bool WeaponExists(int index) const { return Weapon(index).IsBought(); }
    int BoughtWeaponsCount() const;
    /// The weapons that the design data knows, by index.
    std::vector<std::pair<uint8_t, WeaponItem>> GetAllWeaponsIndex(bool includeTempWeapons, bool getOnlyBought) const;
    std::vector<WeaponItem> GetAllWeapons(bool includeTempWeapons) const;
    /// The cards of other weapons that count towards a price. Cards are not pooled.
    int ComputeCardsForTier(ETier) const { return 0; }

    /// The slots in use, by index.
    std::vector<std::pair<uint8_t, TempWeapon>> GetTempWeapons() const;
    TempWeapon& GetTempWeapon(int index) { return _tempWeapons[TempSlot(index)]; }
    const TempWeapon& GetTempWeapon(int index) const { return _tempWeapons[TempSlot(index)]; }
    void SetTempWeapon(int index, TempWeapon tempWeapon) { GetTempWeapon(index) = tempWeapon; }
    std::optional<TempWeapon> TryGetTempWeapon(EntityType type) const;
    std::optional<uint8_t> TryFindTempWeaponIndex(EntityType type) const;
    // Both answer the index that they used. With no slot free, the oldest weapon makes room.
    uint8_t AddTempWeapon(EntityType type, int useCount);
    uint8_t ProlongTempWeapon(EntityType weaponId, uint8_t startedProlongCount, ETier tier);

    uint8_t& ArmorLevelChest() { return ArmorLevel(EWear::ArmorChest); }
    uint8_t& ArmorLevelGlove() { return ArmorLevel(EWear::ArmorGlove); }
    uint8_t& ArmorLevelPants() { return ArmorLevel(EWear::ArmorPants); }
    uint8_t& ArmorLevelHead() { return ArmorLevel(EWear::ArmorHead); }
    uint8_t ArmorLevelChest() const { return ArmorLevel(EWear::ArmorChest); }
    uint8_t ArmorLevelGlove() const { return ArmorLevel(EWear::ArmorGlove); }
    uint8_t ArmorLevelPants() const { return ArmorLevel(EWear::ArmorPants); }
    uint8_t ArmorLevelHead() const { return ArmorLevel(EWear::ArmorHead); }
    /// The level of a piece of armour or a belt.
    uint8_t& Wear(EntityType equipment);
    uint8_t Wear(EntityType equipment) const { return const_cast<ArsenalStore&>(*this).Wear(equipment); }
    int CurrentMaxBodyArmor() const { return ArmorValue(EWear::ArmorChest); }
    int CurrentMaxGlovesArmor() const { return ArmorValue(EWear::ArmorGlove); }

    // A belt's index is its element less one.
    uint8_t& GetBeltLevelRef(EntityType beltType) { return _belts[beltType.Element() - 1]; }
    uint8_t GetBeltLevel(EntityType beltType) const { return _belts[beltType.Element() - 1]; }
    uint8_t GetBeltLevel(int index) const { return _belts[index]; }
    bool IsBeltBought(int index) const { return index >= 0 && index < BeltsCount && _belts[index] != 0; }
    void UpgradeBelt(int index) { ++_belts[index]; }

    /// Buys here, from the given balances, the weapons and upgrades that an offline profile bought.
    void ApplyOfflineGame(const ArsenalStore& offlineStore, int rank, int level, uint32_t& soft, uint32_t& hard,
                          uint32_t& quality);

    void Save(ISerializer& out) const;
    /// Weapons that are not listed keep what they hold.
    void Load(ISerializer& in);
    bool operator==(const ArsenalStore&) const = default;

    uint16_t Version = 0;

private:
    static int TempSlot(int index);
    static void WearFields(auto io, auto& self);
    uint8_t& ArmorLevel(EWear piece) { return _armors[static_cast<int>(piece)]; }
    uint8_t ArmorLevel(EWear piece) const { return _armors[static_cast<int>(piece)]; }
    int ArmorValue(EWear piece) const;
    uint8_t IndexOf(const TempWeapon& slot) const;

    StructArray<WeaponData, WeaponsCount> _weapons;  // slot 0 holds no weapon
    StructArray<uint8_t, ArmorsCount> _armors;       // by EWear
    StructArray<uint8_t, BeltsCount> _belts;
    StructArray<TempWeapon, TempWeaponsCount> _tempWeapons;
};

}  // namespace profile
