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
    /// Carries the normalised position.
    using ScrollRectEvent = Signal<Vec2>;

    static void Describe(TypeBuilder<ScrollRect>& type);

    RectTransform* Content() const { return m_Content; }
    void SetContent(RectTransform* content) { m_Content = content; }
    /// The viewport, or else the own rectangle.
    RectTransform& ViewRect() const { return m_Viewport ? *m_Viewport : Rectangle(); }
    bool Horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool horizontal) { m_Horizontal = horizontal; }
    bool Vertical() const { return m_Vertical; }
    void SetVertical(bool vertical) { m_Vertical = vertical; }
    void SetMovementType(MovementType type) { m_MovementType = type; }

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
    Vec2 Velocity() const { return m_Velocity; }
    void SetVelocity(Vec2 velocity) { m_Velocity = velocity; }
    void StopMovement() { m_Velocity = {}; }
    bool IsDragging() const { return m_Dragging; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnScroll(PointerEventData& event) override;

    /// Fires with the normalised position when it, the content or the view has changed.
    ScrollRectEvent m_OnValueChanged;

protected:
    bool Scrolls(int axis) const { return axis == kHorizontal ? m_Horizontal : m_Vertical; }
    /// How much more content there is than view.
    Vec2 HiddenSize() const { return ContentBounds().Size() - ViewBounds().Size(); }
    /// The correction that keeps the content, moved by `delta`, over the whole view.
    Vec2 CalculateOffset(Vec2 delta) const;
    static Vec2 InternalCalculateOffset(const Rect& view, const Rect& content, bool horizontal, bool vertical,
                                        MovementType movementType, Vec2 delta);
    void SetContentAnchoredPosition(Vec2 position);
    /// Places whatever the layout still owes before the content is measured.
    void EnsureLayoutHasRebuilt() const;
    /// Sizes the scrollbars by how much of the content the view shows, less an edge's `offset`.
    void UpdateScrollbars(Vec2 offset);
    /// What the next frame's change and speed are measured from.
    void UpdatePrevData();

private:
    /// The content's corners in the view's space.
    Rect GetBounds() const;
    /// Grows content smaller than the view to the view's size, about the content's pivot.
    Rect AdjustBounds(Vec2 viewSize, const Rect& content) const;
    bool ScrollingNeeded(int axis) const;
    float NormalizedAlong(int axis) const;
    /// Inertia and the elastic edge; `offset` becomes the edge correction the scrollbars are sized by.
    void Coast(float seconds, Vec2& offset);
    void UpdateScrollbarVisibility(int axis);

    Handle<RectTransform> m_Content;
    Handle<RectTransform> m_Viewport;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;  // seconds to spring back
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;  // the share of the speed that is left after a second
    float m_SlideSensitivity = 1;
    float m_ScrollSensitivity =
        1;  // units a notch of the wheel moves the content; inertia carries it about five times as far again
    Handle<Scrollbar> m_HorizontalScrollbar;
    Handle<Scrollbar> m_VerticalScrollbar;
    ScrollbarVisibility m_HorizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility m_VerticalScrollbarVisibility = ScrollbarVisibility::Permanent;
    float m_HorizontalScrollbarSpacing = 0;
    float m_VerticalScrollbarSpacing = 0;

    bool m_Dragging = false;
    Vec2 m_PointerStartLocalCursor, m_ContentStartPosition;
    Vec2 m_Velocity;
    Vec2 m_PrevPosition;  // at the last reported change: what the speed is measured from
    Rect m_PrevViewBounds, m_PrevContentBounds;
};

}  // namespace engine
