#pragma once

#include "engine/scene/object.h"

namespace engine {

enum class EPointerButton : uint8_t { Left, Right, Middle };

/// One pointer, as its handlers see it. Positions are screen pixels from the bottom left corner.
/// The record of a finger or button keeps its address and stays up to date for the whole run.
struct PointerEventData {
    /// A finger's number, or -1, -2 and -3 for the mouse buttons; the captured mouse and the keys count from 100.
    int PointerId = 0;
    EPointerButton Button = EPointerButton::Left;
    Vec2 Position;
    Vec2 Delta;
    Vec2 PressPosition;
    Vec2 ScrollDelta;
    bool Dragging = false;
    bool EligibleForClick = false;
    /// A potential-drag handler clears it to hear of the very first pixel.
    bool UseDragThreshold = true;
    /// The frontmost object under the pointer.
    Handle<Object> Hit;
    Handle<Object> PointerPress;
    Handle<Object> PointerDrag;
};

/// A component with any of the handlers below makes its rectangle stop pointers. An event goes to the nearest object,
/// at or above the one that was hit, that handles it.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    /// False makes it as if it had no handlers.
    virtual bool HearsPointers() const { return true; }
};

struct IPointerEnterHandler : virtual IPointerHandler {
    virtual void OnPointerEnter(PointerEventData& event) = 0;
};
struct IPointerExitHandler : virtual IPointerHandler {
    virtual void OnPointerExit(PointerEventData& event) = 0;
};
struct IPointerDownHandler : virtual IPointerHandler {
    virtual void OnPointerDown(PointerEventData& event) = 0;
};
/// Goes to the object that took the press, wherever the pointer is by then.
struct IPointerUpHandler : virtual IPointerHandler {
    virtual void OnPointerUp(PointerEventData& event) = 0;
};
struct IPointerClickHandler : virtual IPointerHandler {
    virtual void OnPointerClick(PointerEventData& event) = 0;
};
struct IDragHandler : virtual IPointerHandler {
    virtual void OnDrag(PointerEventData& event) = 0;
};
/// This and the next two go to the object that has the drag handler.
struct IInitializePotentialDragHandler : virtual IPointerHandler {
    virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;
};
struct IBeginDragHandler : virtual IPointerHandler {
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};
struct IEndDragHandler : virtual IPointerHandler {
    virtual void OnEndDrag(PointerEventData& event) = 0;
};
struct IDropHandler : virtual IPointerHandler {
    virtual void OnDrop(PointerEventData& event) = 0;
};
struct IScrollHandler : virtual IPointerHandler {
    virtual void OnScroll(PointerEventData& event) = 0;
};

}  // namespace engine
