#pragma once

#include "framework/containers/struct_buffers.h"
#include "gamedata/economy/loot_item.h"
#include "profile/stores/stored_form.h"

namespace profile {

/// What a box, a match or a claim gives.
struct LootReward : Loadable<LootReward> {
    static constexpr int kCapacity = 32;

    bool IsEmpty() const { return Items[0].IsEmpty(); }
    bool HaveImmediatelyLootboxInLoot() const;
    /// The slots up to the first whose value is 0.
    int GetCount() const;
    /// The items, without the empty slots.
    std::vector<LootItem> GetEnumerator() const;
    LootItem& operator[](int index) { return Items[index]; }
    const LootItem& operator[](int index) const { return Items[index]; }

    /// Logs and drops an item for which there is no room.
    void Add(LootItem item);
    /// Adds weapon cards to those of the same weapon. False for every other item.
    bool TrySum(LootItem item);
    /// The last slot's item is lost.
    void Insert(LootItem item, uint8_t index);
    LootReward& operator+=(const LootReward& other);
    LootReward operator+(const LootReward& other) const { return LootReward(*this) += other; }

    /// Only the items before the first empty slot travel, without their weights. An empty reward leaves its named
    /// object open on both sides, so the keyed forms nest the following fields there.
    void Save(ISerializer& out, std::string_view name = {}) const;
    void Load(ISerializer& in, std::string_view name = {});
    std::string ToString() const;
    bool operator==(const LootReward&) const = default;

    EntityType Lootbox;  // None unless the items came from a box
    StructArray<LootItem, kCapacity> Items;
};

}  // namespace profile
