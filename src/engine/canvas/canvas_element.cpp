/*
 * Looks up a canvas component's rectangle on first use and keeps it, and marks the layout dirty
 * for objects active in the hierarchy.
 */
#include "engine/canvas/canvas_element.h"

#include "engine/canvas/layout/layout.h"

namespace engine {

void CanvasElement::Describe(TypeBuilder<CanvasElement>&) {}

RectTransform& CanvasElement::Rectangle() const {
    if (!_rectangle) _rectangle = RectTransform::Of(Owner());
    return *_rectangle;
}

void CanvasElement::MarkLayoutDirty() const {
    if (!Owner().ActiveInHierarchy()) return;
    if (IsActiveAndEnabled()) Rectangle();
    Layout::MarkDirty(Owner());
}

}  // namespace engine
