#pragma once

#include "engine/canvas/events/pointer_events.h"
#include "engine/scene/component.h"
#include "hud/layer.h"

namespace hud {

/// Passes the presses and drags of its object on, so that a widget over the look panel does not swallow them.
class UIDragRedirector final : public Component,
                               public IPointerDownHandler,
                               public IPointerUpHandler,
                               public IInitializePotentialDragHandler,
                               public IBeginDragHandler,
                               public IDragHandler,
                               public IEndDragHandler {
public:
    static void Describe(TypeBuilder<UIDragRedirector>& type);

    Component* DragReceiver() const { return _dragReceiver; }
    void SetDragReceiver(Component* receiver) { _dragReceiver = receiver; }

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

private:
    Handle<Component> _dragReceiver;
};

/// Gives a drag to the active receiver if the finger rests on its object first, and a quick swipe to the default one.
class UIDelayDragRedirector final : public Component,
                                    public IPointerDownHandler,
                                    public IBeginDragHandler,
                                    public IDragHandler {
public:
    static void Describe(TypeBuilder<UIDelayDragRedirector>& type);

    void OnPointerDown(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

private:
    Task<> WaitForRest();

    float _delay = 0.08f;  // seconds
    Handle<Component> _defaultDragReceiver;
    Handle<Component> _activeDragReceiver;
    Handle<Component> _currentDragReceiver;
    PointerEventData _beginDragEventData;  // the last press
    Task<> _wait;
};

/// A handle that is pulled to point somewhere, and jumps back when it is let go.
class UIDraggableCircle final : public Component, public IDragHandler, public IEndDragHandler {
public:
    Vec2 StartPosition() const { return _startPosition; }
    Vec2 EndPosition() const { return _endPosition; }
    /// The last pull.
    Vec2 DragDelta() const { return _endPosition - _startPosition; }

    void Start() override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

private:
    Vec2 _startPosition;
    Vec2 _endPosition;
};

}  // namespace hud
