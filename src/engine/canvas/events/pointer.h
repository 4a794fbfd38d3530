#pragma once

#include "engine/canvas/events/pointer_events.h"

namespace engine {

/// One finger, mouse button or key: the rules by which hovering, pressing, dragging and clicking follow each other.
/// `hit` is the frontmost object under it, or null.
class Pointer {
public:
    bool IsDown() const { return _down; }

    /// Tells the objects that it has entered and left.
    void Hover(Object* hit);
    void Press(Object* hit);
    /// Drags by `delta`, if it is down on something that can be dragged.
    void Drag(Vec2 delta);
    void Release(Object* hit);

    PointerEventData Event;

private:
    void EndPress();

    bool _down = false;
    Handle<Object> _clickTarget;
    std::vector<Handle<Object>> _hovered;
};

}  // namespace engine
