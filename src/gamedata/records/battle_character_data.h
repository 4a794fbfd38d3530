#pragma once

#include "framework/containers/enumerable.h"
#include "gamedata/gear/equipment_info.h"
#include "gamedata/records/all_buffs.h"
#include "gamedata/weapons/weapon_item.h"

namespace gamedata {

/// A piece of equipment at an upgrade level.
struct EquipmentLevel {
    bool operator==(const EquipmentLevel&) const = default;

    EntityType Type;
    uint8_t Level = 0;
};

/// A loadout: armour, belt, weapon and perks.
class BattleCharacterData {
public:
    using EquipmentBuff = std::pair<const BuffSettings*, BuffLevel>;

    // A belt, an empty slot and an unknown piece give 0 in both.
    static uint16_t GetArmorPartValue(EquipmentLevel piece);
    /// The piece's upgrade level, lowered to what a player of that level may wear.
    static uint8_t GetArmorPartLevelCropped(EquipmentLevel piece, uint8_t level);
    static int GetHash(EquipmentLevel piece);

    uint16_t ArmorChestValue() const { return GetArmorPartValue(ArmorChest); }
    uint16_t ArmorGloveValue() const { return GetArmorPartValue(ArmorGlove); }
    uint16_t ArmorPantsValue() const { return GetArmorPartValue(ArmorPants); }
    uint16_t ArmorHeadValue() const { return GetArmorPartValue(ArmorHead); }
    uint16_t ArmorBeltValue() const { return GetArmorPartValue(ArmorBelt); }
    uint16_t TotalArmorValue() const;
    bool IsBeltEquipped() const { return !ArmorBelt.Type.IsNone(); }
    /// All zero without a belt.
    EquipmentInfo::UpgradeInfo GetBelt() const;
    std::array<EquipmentLevel, 5> Pieces() const { return {ArmorChest, ArmorGlove, ArmorPants, ArmorHead, ArmorBelt}; }
    void SetArmor(EquipmentLevel chest, EquipmentLevel glove, EquipmentLevel pants, EquipmentLevel head,
                  EquipmentLevel belt);
    void CropArmorForLevel(uint8_t level);

    const AllBuffs& CharacterBuffs() const { return _characterBuffs; }
    void SetCharacterBuffs(const AllBuffs& buffs) { _characterBuffs = buffs; }
    /// Walks the perks of the pieces, each piece's two in order, pieces from chest to belt.
    class EquipmentBuffsEnumerator {
    public:
        EquipmentBuffsEnumerator(const BattleCharacterData& data, bool empty);

        bool MoveNext();
        EquipmentBuff Current() const { return _current; }
        void Reset() { _perkIter = _armorIter = 0; }
        void Dispose() { Reset(); }

    private:
        bool NextPerkOf(EquipmentLevel piece);

        StructArray6<EquipmentLevel> _armors;  // chest, glove, pants, head, belt; the sixth stays empty
        uint8_t _perkIter = 0;
        uint8_t _armorIter = 0;
        bool _empty = false;
        EquipmentBuff _current{nullptr, BuffLevel::Off};
    };

    /// The perks that the pieces bring, at the levels of their tiers; no record is null. `getEmpty` asks for none.
    EnumerableWrapper<EquipmentBuff, EquipmentBuffsEnumerator> GetEquipmentBuffs(bool getEmpty = false) const {
        return EnumerableWrapper<EquipmentBuff, EquipmentBuffsEnumerator>::Get({*this, getEmpty});
    }

    /// A temporary weapon comes back as a permanent one.
    void Save(auto& out) const;
    void Load(auto& in);
    static BattleCharacterData CreateAndLoad(auto& in) {
        BattleCharacterData data;
        data.Load(in);
        return data;
    }

    bool operator==(const BattleCharacterData&) const = default;
    int GetHashCode() const;
    std::string ToString() const;

    EquipmentLevel ArmorChest;
    EquipmentLevel ArmorGlove;
    EquipmentLevel ArmorPants;
    EquipmentLevel ArmorHead;
    EquipmentLevel ArmorBelt;
    WeaponItem EquipedWeapon;

private:
    AllBuffs _characterBuffs;
};

}  // namespace gamedata
