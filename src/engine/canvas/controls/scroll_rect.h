#pragma once

#include "engine/canvas/controls/slider.h"

namespace engine {

/// Moves a content rectangle inside a view by dragging, the wheel and scrollbars, with inertia and soft or hard edges.
/// A normalised position is 0 where the content's left or bottom edge meets the view's, and 1 at the other end.
class ScrollRect : public CanvasElement,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType : int32_t { Unrestricted, Elastic, Clamped };
    enum class ScrollbarVisibility : int32_t { Permanent, AutoHide, AutoHideAndExpandViewport };

    static void Describe(TypeBuilder<ScrollRect>& type);

    RectTransform* Content() const { return _content; }
    void SetContent(RectTransform* content) { _content = content; }
    /// The viewport, or else the own rectangle.
    RectTransform& ViewRect() const { return _viewport ? *_viewport : Rectangle(); }
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool horizontal) { _horizontal = horizontal; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool vertical) { _vertical = vertical; }
    void SetMovementType(MovementType type) { _movementType = type; }

    /// Both in the view's space. The content's box is never smaller than the view's.
    Rect ViewBounds() const { return ViewRect().GetRect(); }
    Rect ContentBounds() const;
    bool HScrollingNeeded() const { return ScrollingNeeded(kHorizontal); }
    bool VScrollingNeeded() const { return ScrollingNeeded(kVertical); }

    Vec2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    float HorizontalNormalizedPosition() const { return NormalizedAlong(kHorizontal); }
    float VerticalNormalizedPosition() const { return NormalizedAlong(kVertical); }
    void SetNormalizedPosition(Vec2 position);
    void SetNormalizedPosition(float value, int axis);
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, kHorizontal); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, kVertical); }

    /// Units a second.
    Vec2 Velocity() const { return _velocity; }
    void SetVelocity(Vec2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnScroll(PointerEventData& event) override;

    /// Fires with the normalised position when it, the content or the view has changed.
    Signal<Vec2> ValueChanged;

protected:
    bool Scrolls(int axis) const { return axis == kHorizontal ? _horizontal : _vertical; }
    /// How much more content there is than view.
    Vec2 HiddenSize() const { return ContentBounds().Size() - ViewBounds().Size(); }
    /// The correction that keeps the content, moved by `delta`, over the whole view.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 position);

private:
    bool ScrollingNeeded(int axis) const;
    float NormalizedAlong(int axis) const;
    void Coast(float seconds);
    void ReportChange();
    void UpdateScrollbarVisibility(int axis);

    Handle<RectTransform> _content;
    Handle<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;  // seconds to spring back
    bool _inertia = true;
    float _decelerationRate = 0.135f;  // the share of the speed that is left after a second
    float _slideSensitivity = 1;
    float _scrollSensitivity =
        1;  // units a notch of the wheel moves the content; inertia carries it about five times as far again
    Handle<Scrollbar> _horizontalScrollbar;
    Handle<Scrollbar> _verticalScrollbar;
    ScrollbarVisibility _horizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility _verticalScrollbarVisibility = ScrollbarVisibility::Permanent;
    float _horizontalScrollbarSpacing = 0;
    float _verticalScrollbarSpacing = 0;

    bool _dragging = false;
    Vec2 _pointerStart, _contentStart;
    Vec2 _velocity;
    Vec2 _lastPosition;  // what the speed is measured from
    Rect _reportedView, _reportedContent;
};

}  // namespace engine
