#pragma once

#include "engine/canvas/events/pointer_events.h"

namespace engine {

/// Turns the mouse, fingers and bound keys into pointer events for the objects of all canvases.
class EventSystem {
public:
    /// The first canvas calls it.
    static void Start();

    /// The objects that stop a pointer at that pixel, frontmost first.
    static std::vector<Object*> RaycastAll(Vec2 pixel);
    static Object* Raycast(Vec2 pixel);
    /// Whether a graphic that is set to stop pointers, such as the shade behind a popup, lies over the object's middle.
    static bool IsCovered(const Object& object);
    /// Fires with the object that was hit, or null, before any press is delivered.
    static Signal<Object*>& Pressed();

    /// The nearest object at or above `object` that has an active handler of that kind.
    template <class Handler>
    static Object* FindHandler(Object* object) {
        while (object && HandlersOf<Handler>(*object, false).empty()) object = object->Parent();
        return object;
    }

    /// Calls the object's handlers of one kind and says whether it has any. What they throw is logged.
    ///     EventSystem::Send(object, &IDragHandler::OnDrag, event);
    template <class Handler>
    static bool Send(Object* object, void (Handler::*method)(PointerEventData&), PointerEventData& event) {
        if (!object) return false;
        // A press that hid its own control must still end, or whatever it started goes on for ever.
        const auto handlers = HandlersOf<Handler>(*object, std::is_same_v<Handler, IPointerUpHandler>);
        for (const Handle<Handler>& handler : handlers) {
            if (handler) Guarded(object->Name(), [&] { (handler.Get()->*method)(event); });
        }
        return !handlers.empty();
    }

    /// Sends to the nearest handler at or above `object`, and says whether there was one.
    template <class Handler>
    static bool Bubble(Object* object, void (Handler::*method)(PointerEventData&), PointerEventData& event) {
        return Send(FindHandler<Handler>(object), method, event);
    }

private:
    template <class Handler>
    static std::vector<Handle<Handler>> HandlersOf(const Object& object, bool evenHidden) {
        std::vector<Handle<Handler>> handlers;
        for (const auto& component : object.Components()) {
            if (!(evenHidden ? component->Enabled() : component->IsActiveAndEnabled())) continue;
            auto* handler = dynamic_cast<Handler*>(component.get());
            if (handler && handler->HearsPointers()) handlers.emplace_back(handler);
        }
        return handlers;
    }
};

}  // namespace engine
