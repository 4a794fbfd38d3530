/*
 * Turns the moves of one pointer into handler calls in a fixed order: down and potential drag from
 * Press; begin and drag from Drag; up, click, drop and end from Release. Press picks the targets
 * and keeps them until the press or drag ends, so later calls go to the same objects wherever the
 * pointer is. Hover runs beside this with its own list of entered objects.
 */
#include "engine/canvas/events/pointer.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/events/event_system.h"

namespace engine {

void Pointer::Hover(Object* hit) {
    Event.Hit = hit;
    std::vector<Handle<Object>> under;
    for (Object* object = hit; object; object = object->Parent()) under.emplace_back(object);
    // Objects in both lists hear nothing: moving from one child to its sibling leaves the parent
    // entered. An object destroyed meanwhile is null here, and Send skips it.
    const std::vector<Handle<Object>> before = std::exchange(_hovered, under);
    for (Object* object : before) {
        if (std::count(under.begin(), under.end(), object) == 0)
            EventSystem::Send(object, &IPointerExitHandler::OnPointerExit, Event);
    }
    for (Object* object : under) {
        if (std::count(before.begin(), before.end(), object) == 0)
            EventSystem::Send(object, &IPointerEnterHandler::OnPointerEnter, Event);
    }
}

void Pointer::Press(Object* hit) {
    if (_down) Release(nullptr);
    _down = true;
    Event.Hit = hit;
    Event.Delta = {};
    Event.PressPosition = Event.Position;
    // Set before the potential-drag handlers run below, since they may clear the threshold for
    // this press.
    Event.EligibleForClick = Event.UseDragThreshold = true;
    _clickTarget = EventSystem::FindHandler<IPointerClickHandler>(hit);
    Event.PointerDrag = EventSystem::FindHandler<IDragHandler>(hit);

    // The press belongs to the nearest object that cares about any part of it.
    Event.PointerPress = nullptr;
    for (Object* candidate : {EventSystem::FindHandler<IPointerDownHandler>(hit),
                              EventSystem::FindHandler<IPointerUpHandler>(hit), _clickTarget.Get()}) {
        // The deeper one wins: a down handler on a list gives way to a click handler on a row
        // inside it.
        if (candidate && (!Event.PointerPress || candidate->IsInside(*Event.PointerPress)))
            Event.PointerPress = candidate;
    }
    EventSystem::Send(Event.PointerPress, &IPointerDownHandler::OnPointerDown, Event);
    EventSystem::Send(Event.PointerDrag, &IInitializePotentialDragHandler::OnInitializePotentialDrag, Event);
}

void Pointer::Drag(Vec2 delta) {
    constexpr float kDragThreshold = 8;  // units
    Event.Delta = delta;
    if (!_down || !Event.PointerDrag || delta == Vec2(0)) return;
    if (!Event.Dragging) {
        // In units, not pixels: 12 pixels at a scale of 2 are 6 units, too few to start a drag.
        const float travelled = Distance(Event.Position, Event.PressPosition) / Canvas::ScaleFactor();
        if (Event.UseDragThreshold && travelled < kDragThreshold) return;
        EventSystem::Send(Event.PointerDrag, &IBeginDragHandler::OnBeginDrag, Event);
        Event.Dragging = true;
        // Scrolling a list is no click on the row where it began.
        if (Event.PointerPress.Get() != Event.PointerDrag.Get()) {
            Event.EligibleForClick = false;
            EndPress();
        }
    }
    EventSystem::Send(Event.PointerDrag, &IDragHandler::OnDrag, Event);
}

void Pointer::Release(Object* hit) {
    // A second release does nothing, so callers may release without asking whether it is down.
    if (!std::exchange(_down, false)) return;
    Event.Hit = hit;
    // Judged before OnPointerUp, whose handlers may rearrange the objects.
    const bool clicked =
        Event.EligibleForClick && EventSystem::FindHandler<IPointerClickHandler>(hit) == _clickTarget.Get();
    EndPress();
    if (clicked) EventSystem::Send(_clickTarget, &IPointerClickHandler::OnPointerClick, Event);
    if (Event.Dragging) {
        EventSystem::Bubble(Event.Hit, &IDropHandler::OnDrop, Event);
        EventSystem::Send(Event.PointerDrag, &IEndDragHandler::OnEndDrag, Event);
    }
    Event.Dragging = Event.EligibleForClick = false;
    Event.PointerDrag = nullptr;
}

void Pointer::EndPress() {
    // Once a drag has taken over from the press, PointerPress is null, so the release sends no
    // second OnPointerUp.
    EventSystem::Send(Event.PointerPress, &IPointerUpHandler::OnPointerUp, Event);
    Event.PointerPress = nullptr;
}

}  // namespace engine
