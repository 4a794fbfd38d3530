#pragma once

#include "battle/layer.h"
#include "core/items/item_storage.h"

namespace battle {

/// The items that a character carries, and which of them is in its hand. Without a storage it is empty.
struct BackpackData {
    Item ItemInHand() const {
        const bool isThere = HasSelection() && SelectedSlotIndex < std::ssize(Storage->Items());
        return isThere ? Storage->Items()[SelectedSlotIndex] : Item();
    }
    void SelectSlot(uint16_t index) { SelectedSlotIndex = index; }
    void SetSelectedItem(Item item) {
        if (HasSelection()) Storage->SetItem(SelectedSlotIndex, item);
    }
    void DecreaseItemInHandValue(uint16_t count) {
        if (HasSelection()) Storage->RemoveItem(SelectedSlotIndex, count);
    }
    bool HasSelection() const { return Storage && SelectedSlotIndex >= 0; }

    int32_t SelectedSlotIndex = -1;
    Handle<ItemStorage> Storage;
};

}  // namespace battle
