/*
 * Runs a tab's hook under a guard and then switches its object, so a hook that throws can't keep
 * the tab from changing. List tabs add filling and scrolling on top, and grid tabs add card
 * placement.
 */
#include "ui/panels/tabs.h"

#include "engine/canvas/controls/scroll_rect.h"
#include "engine/types/type_builder.h"

namespace ui {

void ATab::Describe(TypeBuilder<ATab>& type) {
    type.Base<APropertyBindableBehaviour>();
}

void ATab::TurnOn(const Boxed& data) {
    Guarded(Owner().Name(), [&] { TurnOnCore(data); });
    Owner().SetActive(true);
}

void ATab::TurnOff() {
    Guarded(Owner().Name(), [&] { TurnOffCore(); });
    Owner().SetActive(false);
}

void AnItemsTab::Describe(TypeBuilder<AnItemsTab>& type) {
    type.Base<ATab>()
        .Field("_itemsContainer", &AnItemsTab::_itemsContainer)
        .Field("_layoutSeparator", &AnItemsTab::_layoutSeparator);
}

void AnItemsTab::PrefillItems(const ObjectTemplate& prefab, int count, Object* container) {
    // With no container passed, _itemsContainer must be set, since it is dereferenced unchecked.
    AnItemsPanel::PrefillItems(container ? *container : *_itemsContainer, prefab, count);
}

void AnItemsTab::ResetScrollPosition(bool isVerticalScroll) {
    if (auto* scroll = Owner().GetInChildren<ScrollRect>())
        scroll->SetNormalizedPosition(isVerticalScroll ? Vec2(0, 1) : Vec2(1, 0));
}

void AnItemsGridTab::Describe(TypeBuilder<AnItemsGridTab>& type) {
    type.Base<AnItemsTab>()
        .Field("_scrollContent", &AnItemsGridTab::_scrollContent)
        .Field("_xStep", &AnItemsGridTab::_xStep)
        .Field("_yStep", &AnItemsGridTab::_yStep);
}

void AnItemsGridTab::PlaceCard(Object& widget, int tier, int indexInTier) const {
    // Index 1 goes left, 3 right and any other in the middle. With steps of 200 and 150, tier 2
    // and index 3 give (200, -150).
    const int column = indexInTier == 3 ? 1 : (indexInTier == 1 ? -1 : 0);
    widget.SetLocalPosition(Vec3(column * _xStep, _yStep * (1 - tier), 1));
}

}  // namespace ui
