#pragma once

#include "engine/canvas/events/pointer_events.h"
#include "ui/layer.h"

namespace ui {

/// Hears the drags of the objects whose <DragEventsRedirector _receiver=""/> names it. `item` is that redirector.
class IDragEventsReceiver {
public:
    virtual ~IDragEventsReceiver() = default;
    virtual void OnBeginDrag(Component& item, PointerEventData& eventData) = 0;
    virtual void OnDrag(Component& item, PointerEventData& eventData) = 0;
    virtual void OnEndDrag(Component& item, PointerEventData& eventData) = 0;
};

/// The same for <DropEventsRedirector>.
class IDropEventsReceiver {
public:
    virtual ~IDropEventsReceiver() = default;
    virtual void OnDrop(Component& item, PointerEventData& data) = 0;
    virtual void OnDragEnter(Component& item, PointerEventData& data) = 0;
    virtual void OnDragExit(Component& item, PointerEventData& data) = 0;
};

}  // namespace ui
