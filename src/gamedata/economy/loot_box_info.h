#pragma once

#include "gamedata/design/asset_ref.h"
#include "gamedata/design/type_info.h"
#include "gamedata/economy/loot_item.h"

namespace gamedata {

/// One of the alternatives of which a box picks one.
class LootList {
public:
    static void Describe(TypeBuilder<LootList>& type);

    /// How many of the items are given.
    int MaxLootToGet() const { return _maxLootToGet != 0 ? _maxLootToGet : static_cast<int>(Loot.size()); }
    void GiveAllLoot() { _maxLootToGet = 0; }
    bool OnlyForPrem() const { return _onlyForPrem; }
    std::string ToString() const;

    int32_t Weight = 100;
    std::vector<LootItem> Loot;

private:
    uint8_t _maxLootToGet = 0;  // 0: all
    bool _onlyForPrem = false;
};

enum class ELootboxType : uint8_t { Timer, Pay, ImmediatelyOpen };
/// The picture of a box.
enum class ELootType : uint8_t { Currency = 0, Consumables = 10, SkinCards = 20, WeaponCards = 30 };

/// A box: loot that it always gives, and weighted lists of which it gives one.
class LootBoxInfo : public TypeInfo {
public:
    static constexpr int MaxItemsCount = 32;

    static void Describe(TypeBuilder<LootBoxInfo>& type);

    bool BypassRewardBox() const { return true; }
    bool IsSingleRewardType() const;
    LootItem FirstLootItem() const;
    /// Null when no list is open to the player.
    const LootList* PickRandomMandatoryList(bool isPrem) const;
    /// What the box may give a player of that tier, sorted for display.
    std::vector<LootItem> GetAllUniqueLootItems(ETier playerTier) const;
    std::string ToString() const override;

    ELootboxType LootboxType = ELootboxType::Timer;
    Price OpenPrice;
    uint32_t TimeToOpen = 0;  // s
    ELootType Icon = ELootType::Currency;
    bool RewardOutOfTierLoot = false;  // also gives weapon cards above the player's tier
    bool EquipAfterApply = false;
    AssetRef CustomIconClosed;
    AssetRef CustomIconOpen;
    std::vector<LootItem> Loot;
    bool MandatoryTrySequential = false;
    std::vector<LootList> MandatoryLootLists;
};

}  // namespace gamedata
