#pragma once

#include "core/items/item_storage.h"
#include "hud/layer.h"
#include "ui/binders/drag_receivers.h"
#include "ui/binding/data_store.h"
#include "ui/panels/tabs.h"

namespace hud {

class GameMenuWindow;

/// The slots of a storage, beside the first ones of the backpack, which are its hotbar. Items are dragged between
/// them, or to the trash. It is turned on with a `Handle<ItemStorage>`.
class BackpackTab final : public ATab, public IDragEventsReceiver, public IDropEventsReceiver {
public:
    static constexpr int kHotbarSlots = 8;

    static void Describe(TypeBuilder<BackpackTab>& type);

    void Awake() override;
    void OnBeginDrag(Component& item, PointerEventData& eventData) override;
    void OnDrag(Component& item, PointerEventData& eventData) override;
    void OnEndDrag(Component& item, PointerEventData& eventData) override;
    void OnDrop(Component& item, PointerEventData& data) override;
    void OnDragEnter(Component& item, PointerEventData& data) override;
    void OnDragExit(Component& item, PointerEventData& data) override;

private:
    void TurnOnCore(const Boxed& data) override;
    void TurnOffCore() override;
    void CreateCells();

    int _backpackSize = 40;
    float _gameMenuBottomOffset = 130;
    ObjectTemplate _cellPrefab;
    Handle<Object> _cellsContainer;
    Handle<GameMenuWindow> _window;
    Handle<BindableDataStore> _trash;
    Handle<BindableDataStore> _dragItemView;  // follows the finger
    std::vector<Handle<BindableDataStore>> _hotbarCells;

    std::vector<Handle<BindableDataStore>> _cells;
    Handle<BindableDataStore> _dragCell;
};

}  // namespace hud
