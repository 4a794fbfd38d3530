#pragma once

#include "core/layer.h"
#include "engine/lifetime/signal.h"
#include "gamedata/weapons/item.h"

namespace core {

/// A fixed row of item slots, such as a backpack's. An item's value is the count in its slot.
class ItemStorage : public Trackable {
public:
    explicit ItemStorage(size_t slotCount) : _slots(slotCount) {}

    std::span<const Item> Items() const { return _slots; }

    /// Tops up stacks of the same type, then puts all the rest into the first empty slot.
    /// Leaves in `newItem` the count that did not fit.
    void AddItem(Item& newItem);
    /// Whether all of it fitted. What did stays placed.
    bool TryAdd(Item newItem);
    void SetItem(uint16_t index, Item item);
    void RemoveItem(uint16_t index, uint16_t count);
    void SwapItems(ItemStorage& srcStorage, int srcIndex, int destIndex);
    void MergeOrSwapItems(int srcIndex, int destIndex);

    /// The slot, and what it held before.
    Signal<uint16_t, Item> SlotChanged;

private:
    std::vector<Item> _slots;
};

}  // namespace core
