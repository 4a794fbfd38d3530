/*
 * Feeds the frame's input events to a Pointer record for each finger, mouse button, held key and
 * captured mouse, and finds the objects they hit. Dispatch takes the events in order, then moves
 * the cursor or the captured mouse, and last follows a change of capture. Mouse moves are only
 * noted, and MoveCursor delivers the latest of them before a button press or scroll, or once the
 * events are done. RaycastAll and IsCovered both walk the canvases from back to front.
 */
#include "engine/canvas/events/event_system.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/events/desk_input.h"
#include "engine/canvas/events/pointer.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/input/input.h"

namespace engine {
namespace {

constexpr int kLeftButtonId = -1;
constexpr int kCapturedMouseId = 100;
constexpr int kFirstKeyId = 101;
/// Things move under a resting cursor too, but need not be noticed in the very frame.
constexpr int kFramesPerRestingHover = 8;

enum class EHit : uint8_t { None, Handler, Graphic };

EHit HitTest(const RectTransform& rect, const CanvasState& state, Vec2 pixel) {
    if (!state.TakesPointers || (state.Clip && !state.Clip->Contains(pixel)) || !rect.ContainsScreenPoint(pixel)) {
        return EHit::None;
    }
    // One graphic whose shape misses the pixel makes the whole object a miss. Otherwise the
    // graphics with RaycastTarget set decide, even against handlers: a lone false on a button lets
    // the pointer through. Only when none has it set do the handlers count.
    bool decided = false, stops = false, covers = true, handles = false;
    ForEachEnabled<Graphic>(rect.Owner(), [&](const Graphic& graphic) {
        decided |= graphic.RaycastTarget().has_value();
        stops |= graphic.RaycastTarget().value_or(false);
        covers &= graphic.Covers(*rect.ScreenToLocal(pixel));
    });
    if (!covers) return EHit::None;
    if (decided) return stops ? EHit::Graphic : EHit::None;
    ForEachEnabled<IPointerHandler>(rect.Owner(),
                                    [&](const IPointerHandler& handler) { handles |= handler.HearsPointers(); });
    return handles ? EHit::Handler : EHit::None;
}

class Dispatcher : public Trackable {
public:
    Dispatcher() {
        Input::Events();  // the devices must begin each frame before this does
        FrameLoop::At(EPhase::Pointers).Connect(this, &Dispatcher::Dispatch);
    }

    Signal<Object*> Pressed;

private:
    struct HeldKey {
        Key Code;
        Handle<Object> Control;
    };

    Pointer& PointerWith(int id) {
        Pointer& pointer = _pointers[id];
        pointer.Event.PointerId = id;
        return pointer;
    }

    Pointer& ButtonPointer(Key button) {
        const int index = static_cast<int>(button) - static_cast<int>(Key::MouseLeft);
        Pointer& pointer = PointerWith(kLeftButtonId - index);
        pointer.Event.Button = static_cast<EPointerButton>(index);
        return pointer;
    }

    void Dispatch() {
        // A pointer that gets no event this frame must not keep last frame's movement.
        for (auto& [id, pointer] : _pointers) pointer.Event.Delta = {};
        for (const InputEvent& event : Input::Events()) Take(event);
        if (_captured) {
            PointerWith(kCapturedMouseId).Drag(Input::MouseDelta());
        } else if (_cursor && Time::FrameCount() % kFramesPerRestingHover == 0) {
            _cursorMoved = true;
        }
        MoveCursor();
        FollowCapture();
    }

    void Take(const InputEvent& event) {
        using enum InputEvent::Kind;
        switch (event.Type) {
            case MouseMove:
                if (Input::IsMouseCaptured()) break;
                _cursor = event.Position;
                _cursorMoved = true;
                break;
            case KeyDown:
                IsMouseButton(event.Code) && !Input::IsMouseCaptured() ? PressButton(event.Code) : PressKey(event.Code);
                break;
            case KeyUp: Release(event.Code); break;
            case Wheel: Scroll(event.Delta); break;
            case TouchDown:
            case TouchMove:
            case TouchUp: Touch(event); break;
            default: break;
        }
    }

    void MoveCursor() {
        // The flag is raised only once _cursor has a value, so the dereferences below hold.
        if (!std::exchange(_cursorMoved, false)) return;
        const Handle<Object> hit = EventSystem::Raycast(*_cursor);
        for (Key button : {Key::MouseLeft, Key::MouseRight, Key::MouseMiddle}) {
            Pointer& pointer = ButtonPointer(button);
            const Vec2 delta = *_cursor - std::exchange(pointer.Event.Position, *_cursor);
            // One mouse has one hover; sent for three buttons, an object would be entered three
            // times.
            if (button == Key::MouseLeft) pointer.Hover(hit);
            pointer.Drag(delta);
        }
    }

    void PressButton(Key button) {
        // Brings the position up to date first, so the press lands where the cursor was when the
        // button went down.
        MoveCursor();
        PressAtItsPlace(ButtonPointer(button));
    }

    void PressAtItsPlace(Pointer& pointer) {
        // Held by handle, because a Pressed listener may destroy the object before the press
        // reaches it.
        const Handle<Object> hit = EventSystem::Raycast(pointer.Event.Position);
        Pressed.FireGuarded(hit);
        pointer.Press(hit);
    }

    void PressKey(Key key) {
        if (Input::WantsText()) return;
        // Choose first: one press may swap the controls that share a key.
        std::vector<Handle<KeyBinding>> bindings;
        for (KeyBinding* binding : KeyBinding::Active()) {
            if (binding->GetKey() == key && !EventSystem::IsCovered(binding->Owner())) bindings.emplace_back(binding);
        }
        for (KeyBinding* binding : bindings) {
            if (!binding) continue;
            int id = kFirstKeyId;
            while (_heldKeys.contains(id)) ++id;
            // Keeps the object, so that Release ends the press on the same one and it can count as
            // a click.
            _heldKeys[id] = {key, binding->Owner()};
            PointerWith(id).Event.Position = binding->Rectangle().ScreenRect().Center();
            PointerWith(id).Press(&binding->Owner());
            Input::Consume(key);
        }
    }

    void Release(Key key) {
        // Iterates over a copy, since entries are erased on the way.
        for (const auto& [id, held] : std::map(_heldKeys)) {
            if (held.Code != key) continue;
            _heldKeys.erase(id);
            PointerWith(id).Release(held.Control);
        }
        // A button pressed while the mouse was captured never put its own pointer down, so there
        // is nothing to end.
        if (!IsMouseButton(key) || !ButtonPointer(key).IsDown()) return;
        MoveCursor();
        // Without focus the button comes up over nothing, which ends the press without a click.
        ButtonPointer(key).Release(Input::HasFocus() ? EventSystem::Raycast(ButtonPointer(key).Event.Position)
                                                     : nullptr);
    }

    void Scroll(Vec2 notches) {
        if (Input::IsMouseCaptured()) return Slider::TurnWheel(notches.y);
        MoveCursor();
        // Scrolling borrows the left button's record and clears the delta again, so later events
        // do not carry it.
        PointerEventData& event = ButtonPointer(Key::MouseLeft).Event;
        event.ScrollDelta = notches;
        EventSystem::Bubble(EventSystem::Raycast(event.Position), &IScrollHandler::OnScroll, event);
        event.ScrollDelta = {};
    }

    void Touch(const InputEvent& event) {
        Pointer& finger = PointerWith(event.Finger);
        const Vec2 delta = event.Position - std::exchange(finger.Event.Position, event.Position);
        finger.Hover(EventSystem::Raycast(event.Position));
        // The lift too goes through Drag, so the movement it brings is not lost.
        event.Type == InputEvent::Kind::TouchDown ? PressAtItsPlace(finger) : finger.Drag(delta);
        if (event.Type != InputEvent::Kind::TouchUp) return;
        // The first Hover has set Hit to what lies under the finger now. The one below sends the
        // exits, as a lifted finger is over nothing.
        finger.Release(finger.Event.Hit);
        finger.Hover(nullptr);
    }

    void FollowCapture() {
        const Handle<MouseCapture> wanted = MouseCapture::Current();
        if (wanted.Get() == _captured.Get() && Input::IsMouseCaptured() == (wanted != nullptr)) return;
        Pointer& finger = PointerWith(kCapturedMouseId);
        finger.Release(nullptr);
        _captured = wanted;
        Input::SetMouseCaptured(wanted != nullptr);
        if (!wanted) return;
        // The cursor's presses and hover end here, without a click, since its moves are ignored
        // from now on.
        for (Key button : {Key::MouseLeft, Key::MouseRight, Key::MouseMiddle}) ButtonPointer(button).Release(nullptr);
        ButtonPointer(Key::MouseLeft).Hover(nullptr);
        finger.Event.Position = wanted->Rectangle().ScreenRect().Center();
        finger.Press(&wanted->Owner());
        // Press sets the flag to true, so this must follow it. The position stays at the centre
        // while captured, so the distance travelled would stay 0 and never pass the threshold.
        finger.Event.UseDragThreshold = false;
    }

    std::map<int, Pointer> _pointers;
    std::map<int, HeldKey> _heldKeys;  // by pointer id
    std::optional<Vec2> _cursor;       // none until the mouse first moves
    bool _cursorMoved = false;
    Handle<MouseCapture> _captured;
};

}  // namespace

void EventSystem::Start() {
    Service<Dispatcher>();
}

std::vector<Object*> EventSystem::RaycastAll(Vec2 pixel) {
    std::vector<Object*> hits;
    Canvas::Walk([&](const RectTransform& rect, const CanvasState& state) {
        if (HitTest(rect, state, pixel) != EHit::None) hits.push_back(&rect.Owner());
    });
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Object* EventSystem::Raycast(Vec2 pixel) {
    const std::vector<Object*> hits = RaycastAll(pixel);
    return hits.empty() ? nullptr : hits.front();
}

bool EventSystem::IsCovered(const Object& object) {
    const Vec2 middle = object.Require<RectTransform>().ScreenRect().Center();
    bool passed = false, covered = true;  // what is on no canvas cannot be reached either
    Canvas::Walk([&](const RectTransform& rect, const CanvasState& state) {
        if (&rect.Owner() == &object) {
            passed = true;
            // An object that takes no pointers itself counts as covered, whatever lies over it.
            covered = !state.TakesPointers;
        } else if (passed && !covered && !rect.Owner().IsInside(object)) {
            // What the walk meets later lies in front. The object's own descendants do not cover
            // it, nor does an object that stops pointers only by its handlers. The first graphic
            // that stops them settles it.
            covered = HitTest(rect, state, middle) == EHit::Graphic;
        }
    });
    return covered;
}

Signal<Object*>& EventSystem::Pressed() {
    return Service<Dispatcher>().Pressed;
}

}  // namespace engine
