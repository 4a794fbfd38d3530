/*
 * Forwards pointer events from one object to another component, and lets an object be dragged by
 * hand. PassOn serves both redirectors by looking up the handler interface on the receiver at run
 * time. The delayed redirector chooses its receiver on press and may change it when the wait ends.
 * The draggable circle handles the events itself and goes back to its start position.
 */
#include "hud/input/drag_redirectors.h"

#include "engine/canvas/events/event_system.h"
#include "engine/canvas/layout/rect_transform.h"
#include "engine/types/type_builder.h"

namespace hud {
namespace {

/// Dropped when the receiver does not handle that kind of event.
template <class Handler>
void PassOn(Component* receiver, void (Handler::*method)(PointerEventData&), PointerEventData& event) {
    // A null receiver is dropped too, since dynamic_cast of null yields null.
    if (auto* handler = dynamic_cast<Handler*>(receiver)) (handler->*method)(event);
}

}  // namespace

void UIDragRedirector::Describe(TypeBuilder<UIDragRedirector>& type) {
    type.Field("_dragReceiver", &UIDragRedirector::_dragReceiver);
}

void UIDragRedirector::OnPointerDown(PointerEventData& event) {
    PassOn(_dragReceiver, &IPointerDownHandler::OnPointerDown, event);
}

void UIDragRedirector::OnPointerUp(PointerEventData& event) {
    PassOn(_dragReceiver, &IPointerUpHandler::OnPointerUp, event);
}

void UIDragRedirector::OnInitializePotentialDrag(PointerEventData& event) {
    PassOn(_dragReceiver, &IInitializePotentialDragHandler::OnInitializePotentialDrag, event);
}

void UIDragRedirector::OnBeginDrag(PointerEventData& event) {
    PassOn(_dragReceiver, &IBeginDragHandler::OnBeginDrag, event);
}

void UIDragRedirector::OnDrag(PointerEventData& event) {
    PassOn(_dragReceiver, &IDragHandler::OnDrag, event);
}

void UIDragRedirector::OnEndDrag(PointerEventData& event) {
    PassOn(_dragReceiver, &IEndDragHandler::OnEndDrag, event);
}

void UIDelayDragRedirector::Describe(TypeBuilder<UIDelayDragRedirector>& type) {
    type.Field("_delay", &UIDelayDragRedirector::_delay)
        .Field("_defaultDragReceiver", &UIDelayDragRedirector::_defaultDragReceiver)
        .Field("_activeDragReceiver", &UIDelayDragRedirector::_activeDragReceiver);
}

void UIDelayDragRedirector::OnPointerDown(PointerEventData& event) {
    // Copied, because WaitForRest reads the press position after this call has returned.
    _beginDragEventData = event;
    // With a delay the default receiver serves until the wait ends; with none the active one is
    // used at once.
    _currentDragReceiver = _delay > 0 ? _defaultDragReceiver : _activeDragReceiver;
    if (_delay > 0) _wait = WaitForRest();
}

Task<> UIDelayDragRedirector::WaitForRest() {
    co_await Delay(_delay);
    // The switch happens only if this object is the one hit at the press position when the wait
    // ends; otherwise the default receiver stays.
    if (EventSystem::Raycast(_beginDragEventData.Position) == &Owner()) _currentDragReceiver = _activeDragReceiver;
}

void UIDelayDragRedirector::OnBeginDrag(PointerEventData& event) {
    PassOn(_currentDragReceiver, &IBeginDragHandler::OnBeginDrag, event);
}

void UIDelayDragRedirector::OnDrag(PointerEventData& event) {
    PassOn(_currentDragReceiver, &IDragHandler::OnDrag, event);
}

void UIDraggableCircle::Start() {
    _startPosition = Vec2(Owner().LocalPosition());
}

void UIDraggableCircle::OnDrag(PointerEventData& event) {
    const auto point = RectTransform::Of(*Owner().Parent()).ScreenToLocal(event.Position);
    // When the screen point has no local counterpart, the circle stays where it was.
    if (point) Owner().SetLocalPosition({*point, 0});
}

void UIDraggableCircle::OnEndDrag(PointerEventData&) {
    // Saved before the reset below, which would otherwise leave only the start position to record.
    _endPosition = Vec2(Owner().LocalPosition());
    Owner().SetLocalPosition({_startPosition, 0});
}

}  // namespace hud
