#pragma once

#include "battle/layer.h"
#include "core/items/item_storage.h"
#include "engine/entities/entity.h"

namespace battle {

/// The items that a character carries, and which of them is in its hand. Without a storage it is empty.
struct BackpackData {
    BackpackData() = default;
    explicit BackpackData(Handle<ItemStorage> storage, int32_t selectedSlotIndex = -1)
        : SelectedSlotIndex(selectedSlotIndex), _storage(storage) {}

    /// None while no storage has been handed to the backpack, or after it is gone.
    ItemStorage* Storage() const { return _storage.Get(); }
    Item ItemInHand() const {
        // A selected slot past the storage's end would read beyond its items.
        const bool isThere = HasSelection() && SelectedSlotIndex < std::ssize(_storage->Items());
        return isThere ? _storage->Items()[SelectedSlotIndex] : Item();
    }
    void SelectSlot(uint16_t index) { SelectedSlotIndex = index; }
    void SetSelectedItem(Item item) {
        if (HasSelection()) _storage->SetItem(SelectedSlotIndex, item);
    }
    void DecreaseItemInHandValue(uint16_t count) {
        if (HasSelection()) _storage->RemoveItem(SelectedSlotIndex, count);
    }
    bool HasSelection() const { return Storage() && SelectedSlotIndex >= 0; }

    int32_t SelectedSlotIndex = -1;

private:
    Handle<ItemStorage> _storage;
};

/// Asks a mob's backpack for the item of another slot, and has the views show the new item in its hand.
struct SelectBackpackSlot {
    static constexpr uint16_t kNextSlot = 0xFFFF;  // the slot after the selected one, of the three

    uint16_t Index = 0;
};

/// Asks for this item to be put into the selected slot of a mob's backpack.
struct SetBackpackSelectedItemComponent {
    gamedata::Item Item;
};

/// An event: the mob used one of the item in its hand.
struct UseHappendComponent {
    Entity Source;  // the mob
};

}  // namespace battle
