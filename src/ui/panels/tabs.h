#pragma once

#include "ui/binding/boxed.h"
#include "ui/panels/items_panel.h"

namespace ui {

/// A page of a tabbed window. What its hooks throw is logged, and it is switched all the same.
class ATab : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<ATab>& type);

    void TurnOn(const Boxed& data = {});
    void TurnOff();

protected:
    /// Both run before the object is switched.
    virtual void TurnOnCore(const Boxed& /*data*/) {}
    virtual void TurnOffCore() {}
};

/// A tab with a list that code fills; see AnItemsPanel. Without a container, the helpers use the tab's own.
class AnItemsTab : public ATab {
public:
    static void Describe(TypeBuilder<AnItemsTab>& type);

    Object* ItemsContainer() const { return _itemsContainer; }

    template <class TC, class Range, class Setup>
    void FillItems(const ObjectTemplate& prefab, const Range& items, Setup setItemWidget, Object* container = nullptr) {
        AnItemsPanel::FillItems<TC>(OrOwn(container), prefab, items, setItemWidget, _layoutSeparator);
    }
    template <class TC, class Range, class Setup>
    void RefillItems(const ObjectTemplate& prefab, const Range& items, Setup setItemWidget,
                     Object* container = nullptr) {
        AnItemsPanel::RefillItems<TC>(OrOwn(container), prefab, items, setItemWidget, _layoutSeparator);
    }
    template <class TC, class Range, class Setup>
    void ResetItems(const ObjectTemplate& prefab, const Range& items, Setup setItemWidget,
                    Object* container = nullptr) {
        AnItemsPanel::ResetItems<TC>(OrOwn(container), prefab, items, setItemWidget);
    }
    template <class TC>
    TC& SpawnWidget(const ObjectTemplate& prefab, bool activate = false, Object* container = nullptr) {
        return AnItemsPanel::SpawnWidget<TC>(container ? *container : *_itemsContainer, prefab, activate);
    }
    void PrefillItems(const ObjectTemplate& prefab, int count, Object* container = nullptr);
    static void ClearContainer(Object& container) { AnItemsPanel::ClearContainer(container); }
    /// To the top of a vertical list, or the right end of a horizontal one.
    void ResetScrollPosition(bool isVerticalScroll = true);

private:
    Object* OrOwn(Object* container) const { return container ? container : _itemsContainer.Get(); }

    Handle<Object> _itemsContainer;
    ObjectTemplate _layoutSeparator;
};

/// A tab whose cards stand in three columns, a tier to a row.
class AnItemsGridTab : public AnItemsTab {
public:
    static void Describe(TypeBuilder<AnItemsGridTab>& type);

    /// Both count from 1.
    void PlaceCard(Object& widget, int tier, int indexInTier) const;

protected:
    Handle<RectTransform> _scrollContent;
    int _xStep = 0;
    int _yStep = 0;
};

}  // namespace ui
