/*
 * Draws a box's random list and works out what a box can contain. The fixed Loot stands beside
 * MandatoryLootLists, of which one is drawn by weight. For display, both are gathered, filtered by
 * tier unless the box ignores it, and sorted.
 */
#include "gamedata/economy/loot_box_info.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "framework/containers/enumerable.h"
#include "framework/util/random_manager.h"
#include "gamedata/weapons/weapon_info.h"

namespace gamedata {

namespace {

/// The items without the cards of weapons above the tier; none when a card names no weapon.
std::vector<LootItem> WithinTier(std::vector<LootItem> items, ETier tier) {
    const auto isAbove = [&](const LootItem& item) {
        return item.Reward == EReward::WeaponCard && item.EntityType.RequiredInfo<ShootTypeInfo>().Tier > tier;
    };
    // An exception may leave the items half filtered, so the whole list is dropped.
    if (!Guarded("LootBoxInfo", [&] { std::erase_if(items, isAbove); })) items.clear();
    return items;
}

// Higher reward numbers come first, so a weapon card (5) precedes a temporary weapon (2).
bool IsShownBefore(const LootItem& a, const LootItem& b) {
    if (a.Reward != b.Reward) return a.Reward > b.Reward;
    if (a.Reward == EReward::Resource && a.Resource() != b.Resource()) return a.Resource() > b.Resource();
    return (a.Reward == EReward::Resource || a.Reward == EReward::TempWeapon) && a.Value > b.Value;
}

}  // namespace

std::string LootList::ToString() const {
    const std::string items =
        EnumerableExtensions::JoinToString(Loot, [](const LootItem& item) { return item.ToString(); }, ", ");
    return Format("Probability {0}, items {1}", Weight, items);
}

bool LootBoxInfo::IsSingleRewardType() const {
    if (MandatoryLootLists.empty()) return Loot.size() == 1;
    return Loot.empty() && MandatoryLootLists.size() == 1 && MandatoryLootLists[0].Loot.size() == 1;
}

LootItem LootBoxInfo::FirstLootItem() const {
    // Fixed loot wins; at() throws for a box with neither fixed loot nor an item in its first
    // list.
    return Loot.empty() ? MandatoryLootLists.at(0).Loot.at(0) : Loot[0];
}

const LootList* LootBoxInfo::PickRandomMandatoryList(bool isPrem) const {
    const auto isOpen = [&](const LootList& list) { return isPrem || !list.OnlyForPrem(); };
    if (MandatoryLootLists.empty()) return nullptr;  // and draws nothing
    // A lone list is taken without a draw, so its weight has no effect.
    if (MandatoryLootLists.size() == 1) return isOpen(MandatoryLootLists[0]) ? &MandatoryLootLists[0] : nullptr;

    int64_t total = 0;
    for (const LootList& list : MandatoryLootLists) total += isOpen(list) ? list.Weight : 0;
    // Weights 100 and 300 give a total of 400; a draw of 250 leaves 150 after the first list and
    // -150 after the second, which is picked.
    int64_t draw = RandomManager::Next(static_cast<int>(total));
    for (const LootList& list : MandatoryLootLists) {
        if (!isOpen(list)) continue;
        draw -= list.Weight;
        if (draw < 0) return list.Loot.empty() ? nullptr : &list;
    }
    return nullptr;
}

std::vector<LootItem> LootBoxInfo::GetAllUniqueLootItems(ETier playerTier) const {
    const auto obtainable = [&](const std::vector<LootItem>& items) {
        return RewardOutOfTierLoot ? items : WithinTier(items, playerTier);
    };
    std::vector<LootItem> all = obtainable(Loot);
    for (const LootList& list : MandatoryLootLists) {
        for (const LootItem& item : obtainable(list.Loot)) {
            const auto isSame = [&](const LootItem& other) { return LootItem::EqualityComparer::Equals(item, other); };
            // Equals ignores weights, so of two items that differ only in weight the one met first
            // stays.
            if (std::none_of(all.begin(), all.end(), isSame)) all.push_back(item);
        }
    }
    // Two weapon cards tie, so the stable sort keeps them in the order gathered.
    std::stable_sort(all.begin(), all.end(), IsShownBefore);
    return all;
}

std::string LootBoxInfo::ToString() const {
    return Format("{0}-{1}", Type(), Name());
}

}  // namespace gamedata
