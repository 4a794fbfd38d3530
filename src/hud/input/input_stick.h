#pragma once

#include "engine/canvas/events/pointer_events.h"
#include "engine/scene/component.h"
#include "hud/layer.h"

namespace hud {

class HudInputController;

/// A move stick. It sets the input controller's move vector, in the manner that the player's settings name.
class InputStick final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    static void Describe(TypeBuilder<InputStick>& type);

    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

    /// The one of eight directions that a swipe along `stroke` gives.
    static Vec2 SwipeDirection(Vec2 stroke);

private:
    Vec2 PointOf(const PointerEventData& event) const;
    void PlaceThumb(Vec2 position);
    void Remember(Vec2 position);
    void Swipe(Vec2 point);
    void Mix(Vec2 point);

    float _maxDistance = 160;
    Handle<Object> _thumb;
    Handle<HudInputController> _controller;
    std::array<Vec2, 5> _lastStandPositions{};  // the oldest first
};

}  // namespace hud
