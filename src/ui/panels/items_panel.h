#pragma once

#include "engine/canvas/graphics/graphic.h"
#include "engine/scene/instantiate.h"
#include "ui/binding/bindable_behaviour.h"

namespace ui {

/// Draws nothing and stops every pointer.
class EmptyGraphic final : public Graphic {
public:
    EmptyGraphic() { SetRaycastTarget(true); }
};

/// Base of a panel that fills a list from code, and the helpers for any such list. `TC` is the widget's component,
/// `prefab` its template, and `setItemWidget(TC&, item)` sets one up, before it is active. A widget that is a view
/// model is then made ready and rebound.
///     FillItems<RewardCell>(_cell, rewards, [](RewardCell& cell, const Reward& reward) { cell.Show(reward); });
class AnItemsPanel : public APropertyBindableBehaviour {
public:
    static constexpr int kBetweenAll = -1;

    static void Describe(TypeBuilder<AnItemsPanel>& type);

    template <class TC>
    static TC& SpawnWidget(Object& container, const ObjectTemplate& prefab, bool activate = false) {
        Object& copy = prefab.Instantiate(&container, EActivation::Inactive);
        if (activate) copy.SetActive(true);
        return copy.Require<TC>();
    }

    /// Logs what `setItemWidget` throws. Null when the container or the template is missing.
    template <class TC, class Item, class Setup>
    static TC* FillItem(Object* container, const ObjectTemplate& prefab, const Item& itemData, Setup setItemWidget) {
        if (!CanFill(container, prefab)) return nullptr;
        TC& widget = SpawnWidget<TC>(*container, prefab);
        Guarded(container->Name(), [&] { setItemWidget(widget, itemData); });
        Present(widget);
        return &widget;
    }

    /// Adds a widget for each item. No separator follows the last, nor one whose index `separatorMultiple` divides.
    template <class TC, class Range, class Setup>
    static void FillItems(Object* container, const ObjectTemplate& prefab, const Range& items, Setup setItemWidget,
                          const ObjectTemplate& separator = {}, int separatorMultiple = kBetweenAll) {
        if (container) AddEmptySpriteToViewport(*container);
        const std::vector<std::remove_cvref_t<decltype(*std::begin(items))>> snapshot(std::begin(items),
                                                                                      std::end(items));
        for (int index = 0; index < std::ssize(snapshot); ++index) {
            FillItem<TC>(container, prefab, snapshot[index], setItemWidget);
            const bool skips =
                index + 1 == std::ssize(snapshot) || (separatorMultiple > 0 && index % separatorMultiple == 0);
            if (container && separator && !skips) separator.Instantiate(container);
        }
    }

    /// Empties the container first. A template that stands in it is parked beside it.
    template <class TC, class Range, class Setup>
    static void RefillItems(Object* container, const ObjectTemplate& prefab, const Range& items, Setup setItemWidget,
                            const ObjectTemplate& separator = {}, int separatorMultiple = kBetweenAll) {
        if (container) ClearAround(*container, prefab, separator);
        FillItems<TC>(container, prefab, items, setItemWidget, separator, separatorMultiple);
    }

    /// Reuses the widgets that the container has, adds what is lacking and hides the rest. What `setItemWidget` throws
    /// reaches the caller, and the container stays hidden.
    template <class TC, class Range, class Setup>
    static void ResetItems(Object* container, const ObjectTemplate& prefab, const Range& items, Setup setItemWidget) {
        if (!CanFill(container, prefab)) return;
        std::vector<Object*> spare = BeginReset(*container, prefab);
        std::erase_if(spare, [](Object* child) { return !child->Get<TC>(); });
        size_t used = 0;
        for (const auto& item : items) {
            TC& widget = used < spare.size() ? spare[used++]->Require<TC>() : SpawnWidget<TC>(*container, prefab);
            setItemWidget(widget, item);
            Present(widget);
        }
        container->SetActive(true);
    }

    /// Makes hidden widgets for ResetItems to use later.
    static void PrefillItems(Object& container, const ObjectTemplate& prefab, int count);
    /// The container is empty at once.
    static void ClearContainer(Object& container);
    /// Lets a scroll view be dragged by the empty parts of its viewport.
    static void AddEmptySpriteToViewport(Object& container);
    /// A template that stands in the container moves out beside it, hidden, so that emptying the container keeps it.
    static void ParkTemplate(Object& container, const ObjectTemplate& prefab);

    // The same on its own container.
    template <class TC, class Range, class Setup>
    void FillItems(const ObjectTemplate& prefab, const Range& items, Setup setItemWidget,
                   const ObjectTemplate& separator = {}) {
        FillItems<TC>(_itemsContainer.Get(), prefab, items, setItemWidget, separator);
    }
    template <class TC, class Range, class Setup>
    void RefillItems(const ObjectTemplate& prefab, const Range& items, Setup setItemWidget,
                     const ObjectTemplate& separator = {}) {
        RefillItems<TC>(_itemsContainer.Get(), prefab, items, setItemWidget, separator);
    }

protected:
    Handle<Object> _itemsContainer;

private:
    static bool CanFill(const Object* container, const ObjectTemplate& prefab);
    static void Present(Component& widget);
    static void ClearAround(Object& container, const ObjectTemplate& prefab, const ObjectTemplate& separator);
    /// Hides the container and its children, and returns those.
    static std::vector<Object*> BeginReset(Object& container, const ObjectTemplate& prefab);
};

}  // namespace ui
