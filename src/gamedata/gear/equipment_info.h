#pragma once

#include "gamedata/design/text_table.h"
#include "gamedata/design/type_info.h"

namespace gamedata {

/// How far a player has come. Equipment locks look at the level alone.
struct LevelAndRank {
    int level = 0;
    int rank = 0;
};

/// A piece of armour or a belt, with its upgrade table.
class EquipmentInfo final : public TypeInfo {
public:
    class UpgradeInfo {
    public:
        static void Describe(TypeBuilder<UpgradeInfo>& type);
        static std::string GetAccessLockGroupName(int accessLock);

        int UpgradeLevel() const { return _upgradeLevel; }

        int AccessLock = 0;  // player level
        int Armor = 0;
        int Price = 0;
        int Ammo = 0;
        int Medkits = 0;
        int HealingBonus = 0;
        int DamageBonus = 0;  // of piercing bullets

    private:
        friend class EquipmentInfo;
        int _upgradeLevel = 0;
    };

    static constexpr int PERKS_COUNT = 2;

    /// Walks the two perks in order, empty ones included.
    class PerksEnumerator {
    public:
        PerksEnumerator(EntityType perk1, EntityType perk2) : _perks{perk1, perk2} {}
        const EntityType* begin() const { return _perks.data(); }
        const EntityType* end() const { return _perks.data() + _perks.size(); }

    private:
        std::array<EntityType, PERKS_COUNT> _perks;
    };

    /// What the design tools do to a record.
    struct Internal {
        /// Replaces the upgrade table by rows of lock, armour and price under four header rows.
        static void FillFromTable(EquipmentInfo& info, const TextTable& table);
    };

    static void Describe(TypeBuilder<EquipmentInfo>& type);
    void Init(GDInfo& info) override;

    bool UseMoneyHard() const { return _useMoneyHard; }
    bool IsRanks() const { return false; }
    const std::vector<UpgradeInfo>& Upgrades() const { return _upgrades; }
    int UpgradeCount() const { return static_cast<int>(_upgrades.size()); }
    /// The level is clamped to the table.
    const UpgradeInfo& GetUpgradeInfo(int upgradeLevel) const;
    const UpgradeInfo& GetMaxUnlockedUpgradeInfo(LevelAndRank player) const;
    bool IsMaxUpgrade(int upgradeLevel) const { return upgradeLevel >= UpgradeCount() - 1; }
    bool IsLocked(int upgradeLevel, LevelAndRank player) const {
        return player.level < GetUpgradeInfo(upgradeLevel).AccessLock;
    }
    Price GetUpgradePrice(int upgradeLevel) const { return GetUpgradePrice(GetUpgradeInfo(upgradeLevel)); }
    Price GetUpgradePrice(const UpgradeInfo& row) const;
    /// The tier sets the level of the piece's perks.
    uint8_t GetTierByUpgradeLevel(uint8_t upgradeLevel) const;
    EntityType GetPerk(uint8_t index) const;
    PerksEnumerator Perks() const { return {Perk1, Perk2}; }

    EntityType Perk1 = EntityType::EmptyPerk;
    EntityType Perk2 = EntityType::EmptyPerk;

private:
    bool _useMoneyHard = false;
    std::vector<UpgradeInfo> _upgrades;
};

/// All equipment, and the most armour that each slot can give.
class EquipmentsGdInfoSection final : public GdInfoSection {
public:
    static void Describe(TypeBuilder<EquipmentsGdInfoSection>& type);

    uint32_t MaxArmor(EWear subCategory) const;
    /// The record whose table gives the bots their armour.
    const EquipmentInfo* BotsArmorLevels() const { return _botsArmorLevels.TypedInfo<EquipmentInfo>(); }

private:
    uint32_t _maxChestArmor = 0;
    uint32_t _maxGlovesArmor = 0;
    uint32_t _maxPantsArmor = 0;
    uint32_t _maxHeadArmor = 0;
    uint32_t _maxBeltArmor = 0;
    EntityType _botsArmorLevels;
};

/// Armour that is sold in whole steps, in a common and a premium line.
class ArmorInfo final : public TypeInfo {
public:
    struct ArmorPieceInfo {
        static void Describe(TypeBuilder<ArmorPieceInfo>& type);

        int Level = 0;
        int Armor = 0;
        int Price = 0;
    };

    static void Describe(TypeBuilder<ArmorInfo>& type);

    bool IsCommonArmorMaxLevel(int currentArmor) const;
    bool IsPremiumArmorMaxLevel(int currentArmor) const;
    /// The first piece that is better than `currentArmor`, else the last.
    const ArmorPieceInfo& GetNextCommonArmorPiece(int currentArmor) const;
    const ArmorPieceInfo& GetNextPremiumArmorPiece(int currentArmor) const;

    /// What the design tools do to a record.
    struct Internal {
        /// The lines for editing, brought to their full length.
        static std::vector<ArmorPieceInfo>& GetCommonArmorArray(ArmorInfo& info);
        static std::vector<ArmorPieceInfo>& GetPremiumArmorArray(ArmorInfo& info);
    };

private:
    std::vector<ArmorPieceInfo> _commonArmor;
    std::vector<ArmorPieceInfo> _premiumArmor;
};

}  // namespace gamedata
