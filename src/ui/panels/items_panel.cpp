/*
 * Does the work behind the list templates of the header: it parks, hides, removes and prepares the
 * widgets under a container. A template may itself stand in that container, so it is moved out
 * before the children are cleared or reused.
 */
#include "ui/panels/items_panel.h"

#include "engine/canvas/controls/scroll_rect.h"
#include "engine/types/type_builder.h"

namespace ui {
namespace {

void ParkBeside(Object& container, const ObjectTemplate& prefab) {
    if (!prefab.Original || prefab.Original->Parent() != &container) return;
    prefab.Original->SetActive(false);
    prefab.Original->SetParent(container.Parent());
}

}  // namespace

void AnItemsPanel::Describe(TypeBuilder<AnItemsPanel>& type) {
    type.Base<APropertyBindableBehaviour>().Field("_itemsContainer", &AnItemsPanel::_itemsContainer);
}

void AnItemsPanel::PrefillItems(Object& container, const ObjectTemplate& prefab, int count) {
    container.SetActive(false);
    AddEmptySpriteToViewport(container);
    // The copies come on top of the children already there and stay inactive, so showing the
    // container again does not show them.
    for (int made = 0; made < count; ++made) prefab.Instantiate(&container, EActivation::Inactive);
    container.SetActive(true);
}

void AnItemsPanel::ClearContainer(Object& container) {
    // Walks a copy of the list, because SetParent(nullptr) takes the child out of the container's
    // own.
    for (Object* child : std::vector(container.Children())) {
        child->SetActive(false);
        child->SetParent(nullptr);
        child->Destroy();
    }
}

void AnItemsPanel::ParkTemplate(Object& container, const ObjectTemplate& prefab) {
    ParkBeside(container, prefab);
}

void AnItemsPanel::AddEmptySpriteToViewport(Object& container) {
    Object* viewport = container.Parent();
    // A viewport that already has a graphic is left as it is.
    if (!viewport || viewport->Get<Graphic>()) return;
    if (viewport->Get<ScrollRect>() || (viewport->Parent() && viewport->Parent()->Get<ScrollRect>()))
        viewport->Add<EmptyGraphic>();
}

bool AnItemsPanel::CanFill(const Object* container, const ObjectTemplate& prefab) {
    if (!container || !prefab) {
        EngineLog::Error(container ? "[AnItemsPanel] - FillItem: prefab is null"
                                   : "[AnItemsPanel] - FillItem: itemsContainer is null");
    }
    return container && prefab;
}

void AnItemsPanel::Present(Component& widget) {
    // Values are bound before the widget is activated, so it does not appear with stale ones.
    if (auto* model = dynamic_cast<APropertyBindableBehaviour*>(&widget)) model->MakeBindReadyAndRebindAll();
    widget.Owner().SetActive(true);
}

void AnItemsPanel::ClearAround(Object& container, const ObjectTemplate& prefab, const ObjectTemplate& separator) {
    ParkBeside(container, prefab);
    // A separator template left in the container would go with its copies, and the fill would copy a dead object.
    ParkBeside(container, separator);
    ClearContainer(container);
}

std::vector<Object*> AnItemsPanel::BeginReset(Object& container, const ObjectTemplate& prefab) {
    container.SetActive(false);
    // A template that stands in the container would otherwise be taken as a widget and filled over.
    ParkBeside(container, prefab);
    AddEmptySpriteToViewport(container);
    for (Object* child : container.Children()) child->SetActive(false);
    // Returned by value, so widgets spawned during the reset do not join the caller's spares. The
    // container is still hidden here, and the caller must activate it again.
    return container.Children();
}

}  // namespace ui
