#pragma once

#include "engine/canvas/events/pointer_events.h"
#include "engine/lifetime/signal.h"
#include "engine/scene/component.h"

namespace engine {

/// Passes the clicks on its object to whoever listens, for a component that wants them without being a handler itself.
/// Like any handler, it makes its rectangle stop pointers.
///     object.GetOrAdd<EventTrigger>().PointerClick.Connect(this, &Hint::OnPointerClick);
class EventTrigger final : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData& event) override { PointerClick(event); }

    /// Listeners belong to this object alone: a copy of it starts with none.
    Signal<PointerEventData&> PointerClick;
};

}  // namespace engine
