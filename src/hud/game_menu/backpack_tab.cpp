/*
 * Draws storage slots into cells and turns drags between cells into changes of the storages. Each
 * cell's data store holds the storage as its main object and the slot number under "Index", so a
 * handler finds the slot from the cell alone. A drag is tracked by _dragCell, which OnBeginDrag
 * sets and OnDrop or OnEndDrag clears. While dragging, only the views change; the storage is
 * altered in OnDrop, after which both cells are redrawn from it.
 */
#include "hud/game_menu/backpack_tab.h"

#include "engine/types/type_builder.h"
#include "gamedata/design/type_info.h"
#include "hud/game_menu/game_menu_window.h"

namespace hud {
namespace {

/// The place in a storage that a cell stands for.
struct CellSlot {
    explicit CellSlot(BindableDataStore& cell)
        : Storage(cell.MainObject.ValueOr(Handle<ItemStorage>())), Index(cell.GetInt("Index")) {}

    // A cell may point past the end of a small storage: with 10 items, index 9 exists and index 10
    // does not, and Content then gives an empty item.
    bool Exists() const { return Storage && Index < std::ssize(Storage->Items()); }
    Item Content() const { return Exists() ? Storage->Items()[Index] : Item(); }

    Handle<ItemStorage> Storage;
    int Index;
};

BindableDataStore& CellOf(const Component& part) {
    return part.Owner().Require<BindableDataStore>();
}

void ShowItem(BindableDataStore& cell, Item item) {
    cell.SetValue("Count", item.Value());
    cell.SetValue("EntityType", item.Type().RawUid());
    cell.SetValue("Name", item.Type().Exists() ? item.Type().LocalizeNameKey() : "");
    cell.RebindAll();
}

void ShowAtRest(BindableDataStore& cell) {
    cell.SetValue("InDragState", false);
    cell.SetValue("ShowDropView", false);
    ShowItem(cell, CellSlot(cell).Content());
}

void AssignSlot(BindableDataStore& cell, Handle<ItemStorage> storage, int index) {
    cell.MainObject = storage;
    cell.SetValue("Index", index);
    ShowAtRest(cell);
}

void ShowDropView(BindableDataStore& cell, bool isShown) {
    cell.SetValue("ShowDropView", isShown);
    cell.RebindAll();
}

}  // namespace

void BackpackTab::Describe(TypeBuilder<BackpackTab>& type) {
    type.Base<ATab>()
        .Field("_backpackSize", &BackpackTab::_backpackSize)
        .Field("_gameMenuBottomOffset", &BackpackTab::_gameMenuBottomOffset)
        .Field("_cellPrefab", &BackpackTab::_cellPrefab)
        .Field("_cellsContainer", &BackpackTab::_cellsContainer)
        .Field("_window", &BackpackTab::_window)
        .Field("_trash", &BackpackTab::_trash)
        .Field("_dragItemView", &BackpackTab::_dragItemView)
        .Field("_hotbarCells", &BackpackTab::_hotbarCells);
}

void BackpackTab::Awake() {
    CreateCells();
}

void BackpackTab::CreateCells() {
    // Makes only the cells still lacking, so calling this from both Awake and TurnOnCore does not
    // duplicate them.
    while (std::ssize(_cells) < _backpackSize) {
        Object& cell = _cellPrefab.Instantiate(_cellsContainer);
        cell.SetName(std::to_string(_cells.size()));
        _cells.emplace_back(cell.Require<BindableDataStore>());
    }
}

void BackpackTab::TurnOnCore(const Boxed& data) {
    CreateCells();  // a tab is turned on before it is first active
    _window->SetBackBottomOffset(_gameMenuBottomOffset);
    const Handle<ItemStorage> shown = data.ValueOr(Handle<ItemStorage>());
    const Handle<ItemStorage> backpack = _window->Backpack();
    for (int index = 0; index < std::ssize(_hotbarCells); ++index) AssignSlot(*_hotbarCells[index], backpack, index);
    // The hotbar covers the backpack's first 8 slots, so the other cells skip them: cell 0 shows
    // slot 8 and cell 39 shows slot 47. Any other storage is shown from slot 0.
    const int first = shown.Get() == backpack.Get() ? kHotbarSlots : 0;
    for (int index = 0; index < std::ssize(_cells); ++index) AssignSlot(*_cells[index], shown, first + index);
}

void BackpackTab::TurnOffCore() {
    _window->SetBackBottomOffset(0);
}

void BackpackTab::OnBeginDrag(Component& item, PointerEventData&) {
    BindableDataStore& cell = CellOf(item);
    const Item content = CellSlot(cell).Content();
    // An empty cell starts no drag; the null makes OnDrag, OnDrop and the enter and exit handlers
    // do nothing.
    _dragCell = content == Item() ? nullptr : &cell;
    if (!_dragCell) return;
    cell.SetValue("InDragState", true);
    ShowItem(cell, {});
    ShowItem(*_dragItemView, content);
    _dragItemView->Owner().SetActive(true);
}

void BackpackTab::OnDrag(Component&, PointerEventData& eventData) {
    if (_dragCell) _dragItemView->Owner().SetPosition({eventData.Position, 0});
}

void BackpackTab::OnEndDrag(Component& item, PointerEventData&) {
    // Also restores the source cell after a drag that ended on no cell. It has to come after
    // OnDrop, which does nothing once _dragCell is null.
    _dragCell = nullptr;
    _dragItemView->Owner().SetActive(false);
    ShowAtRest(CellOf(item));
}

void BackpackTab::OnDrop(Component& item, PointerEventData&) {
    BindableDataStore* source = std::exchange(_dragCell, nullptr);
    if (!source) return;
    BindableDataStore& target = CellOf(item);
    const CellSlot from(*source), to(target);
    // Tested before the slot check, because this tab assigns the trash no storage or index.
    if (&target == _trash) {
        from.Storage->RemoveItem(from.Index, UINT16_MAX);
    } else if (!to.Exists()) {
        // A cell past the end of a smaller storage has no slot to take the item, which would fail the swap.
    } else if (to.Storage.Get() != from.Storage.Get()) {
        // Merging is asked for only within one storage; between two, the items are swapped.
        to.Storage->SwapItems(*from.Storage, from.Index, to.Index);
    } else {
        to.Storage->MergeOrSwapItems(from.Index, to.Index);
    }
    ShowAtRest(target);
    ShowAtRest(*source);
}

void BackpackTab::OnDragEnter(Component& item, PointerEventData&) {
    if (_dragCell) ShowDropView(CellOf(item), true);
}

void BackpackTab::OnDragExit(Component& item, PointerEventData&) {
    if (_dragCell) ShowDropView(CellOf(item), false);
}

}  // namespace hud
