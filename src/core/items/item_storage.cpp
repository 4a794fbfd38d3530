/*
 * Moves counted items between slots and tells listeners what a slot held before. AddItem and
 * MergeOrSwapItems work out with StackableCount how much one stack can take from another, and
 * write the result through SetItem, which stores first and then fires SlotChanged, so a listener
 * reads the new state. A stack that runs out becomes Item(), the value by which AddItem recognises
 * an empty slot.
 */
#include "core/items/item_storage.h"

#include "framework/log/debug.h"
#include "gamedata/design/type_info.h"

namespace core {
namespace {

/// How much of `from` fits onto the stack `onto`.
int StackableCount(Item from, Item onto) {
    if (from.Type() != onto.Type() || onto == Item()) return 0;
    return std::clamp<int>(TypeInfo::MaxStackCount - onto.Value(), 0, from.Value());
}

Item Plus(Item item, int count) {
    // Taking more than a stack holds empties it: 3 with a count of -5 gives -2, held at 0, and so
    // Item().
    item.SetValue(std::max(item.Value() + count, 0));
    return item.Value() > 0 ? item : Item();
}

}  // namespace

void ItemStorage::AddItem(Item& newItem) {
    for (size_t index = 0; index < _slots.size(); ++index) {
        const int moved = StackableCount(newItem, _slots[index]);
        if (moved == 0) continue;
        newItem.SetValue(newItem.Value() - moved);
        SetItem(index, Plus(_slots[index], moved));
    }
    const auto empty = std::find(_slots.begin(), _slots.end(), Item());
    if (newItem.Value() == 0 || empty == _slots.end()) return;
    SetItem(empty - _slots.begin(), newItem);
    newItem.SetValue(0);
}

bool ItemStorage::TryAdd(Item newItem) {
    AddItem(newItem);
    return newItem.Value() == 0;
}

void ItemStorage::SetItem(uint16_t index, Item item) {
    SlotChanged.FireGuarded(index, std::exchange(_slots.at(index), item));
}

void ItemStorage::RemoveItem(uint16_t index, uint16_t count) {
    if (index >= _slots.size()) return Debug::LogError("[ItemStorage] - RemoveItem index {0} is out of range", index);
    SetItem(index, Plus(_slots[index], -count));
}

void ItemStorage::SwapItems(ItemStorage& srcStorage, int srcIndex, int destIndex) {
    if (&srcStorage == this && srcIndex == destIndex) return;
    const Item source = srcStorage._slots.at(srcIndex);
    // Both slots are written before either signal fires, so a listener to the first one already
    // finds the swap complete.
    const Item destination = std::exchange(_slots.at(destIndex), source);
    srcStorage.SetItem(srcIndex, destination);
    SlotChanged.FireGuarded(destIndex, destination);
}

void ItemStorage::MergeOrSwapItems(int srcIndex, int destIndex) {
    if (srcIndex == destIndex) return;
    const int moved = StackableCount(_slots.at(srcIndex), _slots.at(destIndex));
    if (moved == 0) return SwapItems(*this, srcIndex, destIndex);
    SetItem(srcIndex, Plus(_slots[srcIndex], -moved));
    SetItem(destIndex, Plus(_slots[destIndex], moved));
}

}  // namespace core
