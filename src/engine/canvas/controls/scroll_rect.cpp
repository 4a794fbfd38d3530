/*
 * Scrolls content behind a view by turning drags, wheel turns, scrollbar changes and calls from
 * code into anchored positions. ViewBounds and ContentBounds, the latter padded to at least the
 * view's size, are the common measure for normalised positions, edge corrections and scrollbar
 * sizes. OnBeginDrag records the starting points that OnDrag builds on. LateUpdate then settles
 * the layout, coasts or springs content that is not being dragged, and derives the speed from the
 * distance moved. It reports changes to the scrollbars and listeners last, and stores the baseline
 * for the next comparison.
 */
#include "engine/canvas/controls/scroll_rect.h"

#include "engine/canvas/layout/layout.h"
#include "engine/types/type_builder.h"

namespace engine {
namespace {

constexpr float kScrollEpsilon = 0.01f;
constexpr float kRestingSpeed = 1;

/// How far content that is pulled `overshoot` past its edge really goes.
float RubberDelta(float overshoot, float viewSize) {
    constexpr float kStiffness = 0.55f;
    if (viewSize <= 0) return 0;
    // Nearly follows a small pull and approaches the view's size without reaching it. In a view of
    // 200, a pull of 100 gives (1 - 1 / 1.275) * 200, about 43 units.
    return (1 - 1 / (std::abs(overshoot) * kStiffness / viewSize + 1)) * viewSize * Sign(overshoot);
}

}  // namespace

void ScrollRect::Describe(TypeBuilder<ScrollRect>& type) {
    // The scenes of older builds name the settings without their prefix.
    type.Base<CanvasElement>()
        .Field("m_Content", &ScrollRect::m_Content)
        .FormerName("content")
        .Field("m_Horizontal", &ScrollRect::m_Horizontal)
        .FormerName("horizontal")
        .Field("m_Vertical", &ScrollRect::m_Vertical)
        .FormerName("vertical")
        .Field("m_MovementType", &ScrollRect::m_MovementType)
        .FormerName("movementType")
        .Field("m_Elasticity", &ScrollRect::m_Elasticity)
        .FormerName("elasticity")
        .Field("m_Inertia", &ScrollRect::m_Inertia)
        .FormerName("inertia")
        .Field("m_SlideSensitivity", &ScrollRect::m_SlideSensitivity)
        .FormerName("slideSensitivity")
        .Field("m_DecelerationRate", &ScrollRect::m_DecelerationRate)
        .FormerName("decelerationRate")
        .Field("m_ScrollSensitivity", &ScrollRect::m_ScrollSensitivity)
        .FormerName("scrollSensitivity")
        .Field("m_Viewport", &ScrollRect::m_Viewport)
        .FormerName("viewport")
        .Field("m_HorizontalScrollbar", &ScrollRect::m_HorizontalScrollbar)
        .FormerName("horizontalScrollbar")
        .Field("m_VerticalScrollbar", &ScrollRect::m_VerticalScrollbar)
        .FormerName("verticalScrollbar")
        .Field("m_HorizontalScrollbarVisibility", &ScrollRect::m_HorizontalScrollbarVisibility)
        .FormerName("horizontalScrollbarVisibility")
        .Field("m_VerticalScrollbarVisibility", &ScrollRect::m_VerticalScrollbarVisibility)
        .FormerName("verticalScrollbarVisibility")
        .Field("m_HorizontalScrollbarSpacing", &ScrollRect::m_HorizontalScrollbarSpacing)
        .FormerName("horizontalScrollbarSpacing")
        .Field("m_VerticalScrollbarSpacing", &ScrollRect::m_VerticalScrollbarSpacing)
        .FormerName("verticalScrollbarSpacing");
}

Rect ScrollRect::ContentBounds() const {
    if (!m_Content) return {};
    return AdjustBounds(ViewRect().Size(), GetBounds());
}

Rect ScrollRect::GetBounds() const {
    if (!m_Content) return {};
    const RectTransform& view = ViewRect();
    // Goes through screen space, so that a scale on the content counts in its size as the view
    // sees it.
    const Rect onScreen = m_Content->ScreenRect();
    const Vec2 min = view.ScreenToLocal(onScreen.Min()).value_or(Vec2());
    const Vec2 max = view.ScreenToLocal(onScreen.Max()).value_or(Vec2());
    return Rect::FromCorners(min, max);
}

Rect ScrollRect::AdjustBounds(Vec2 viewSize, const Rect& content) const {
    // Content 120 high in a view of 200 misses 80. With its pivot at the top (1), the box grows
    // down by 80 and its top stays put, so short content rests against that edge. Padding also
    // keeps HiddenSize from going below zero, rounding aside.
    const Vec2 missing = glm::max(viewSize - content.Size(), Vec2(0));
    return Rect::FromCorners(content.Min() - missing * m_Content->Pivot(),
                             content.Max() + missing * (1.0f - m_Content->Pivot()));
}

bool ScrollRect::ScrollingNeeded(int axis) const {
    return HiddenSize()[axis] > kScrollEpsilon;
}

float ScrollRect::NormalizedAlong(int axis) const {
    // Content that fits to a hundredth of a unit reads 0 or 1: what float error leaves of the difference of the two
    // sizes, divided by, would put a list that fits anywhere far outside 0 to 1.
    const float before = (ViewBounds().Min() - ContentBounds().Min())[axis];
    // Content 500 long in a view of 200 hides 300; with its low edge 75 before the view's, this
    // reads 0.25.
    return ScrollingNeeded(axis) ? before / HiddenSize()[axis] : (before > kScrollEpsilon ? 1 : 0);
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    for (int axis : {kHorizontal, kVertical}) SetNormalizedPosition(position[axis], axis);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    // A position worked out for content that cannot scroll is no number, and would leave the content nowhere.
    if (!m_Content || !Scrolls(axis) || !std::isfinite(value)) return;
    // Both boxes are read below, so sizes still waiting for layout would give a wrong shift.
    EnsureLayoutHasRebuilt();
    // Where the low edge should be, less where it is. With the view's edge at 0, 300 hidden and
    // the content's edge at -150, a value of 0.25 wants -75, a shift of 75.
    const float shift = (ViewBounds().Min() - value * HiddenSize() - ContentBounds().Min())[axis];
    if (std::abs(shift) <= kScrollEpsilon) return;
    Vec2 position = m_Content->AnchoredPosition();
    position[axis] += shift;
    m_Content->SetAnchoredPosition(position);
    // Measured as motion by the next frame, a jump that code makes would set the content coasting on past the place
    // it was sent to.
    m_PrevPosition[axis] = position[axis];
    m_Velocity[axis] = 0;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    return InternalCalculateOffset(ViewBounds(), ContentBounds(), m_Horizontal, m_Vertical, m_MovementType, delta);
}

Vec2 ScrollRect::InternalCalculateOffset(const Rect& view, const Rect& content, bool horizontal, bool vertical,
                                         MovementType movementType, Vec2 delta) {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    for (int axis : {kHorizontal, kVertical}) {
        if (!(axis == kHorizontal ? horizontal : vertical)) continue;
        // After the move, a negative low means a gap at the left or bottom, and a positive high
        // one at the right or top. With a view from 0 to 200 and content from -300 to 200, a delta
        // of -50 makes high 50, and adding that closes the gap.
        const float low = (view.Min() - content.Min() - delta)[axis], high = (view.Max() - content.Max() - delta)[axis];
        const bool highFirst = axis == kVertical;  // along y the top edge is looked at first
        // Gaps at both ends need content smaller than the view; then y aligns the top edges and x
        // the left ones.
        if (high > 0 && (highFirst || low >= 0)) {
            offset[axis] = high;
        } else if (low < 0) {
            offset[axis] = low;
        }
    }
    return offset;
}

void ScrollRect::EnsureLayoutHasRebuilt() const {
    Layout::Flush();
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    const Vec2 current = m_Content->AnchoredPosition();
    m_Content->SetAnchoredPosition({m_Horizontal ? position.x : current.x, m_Vertical ? position.y : current.y});
}

void ScrollRect::OnEnable() {
    // Content placed while the view was hidden would be measured as a fling, and coast off when it comes back.
    if (m_Content) m_PrevPosition = m_Content->AnchoredPosition();
    if (m_HorizontalScrollbar)
        m_HorizontalScrollbar->ValueChanged.Connect(this, &ScrollRect::SetHorizontalNormalizedPosition);
    if (m_VerticalScrollbar)
        m_VerticalScrollbar->ValueChanged.Connect(this, &ScrollRect::SetVerticalNormalizedPosition);
}

void ScrollRect::OnDisable() {
    for (Scrollbar* bar : {m_HorizontalScrollbar, m_VerticalScrollbar}) {
        if (bar) bar->ValueChanged.Disconnect(this);
    }
    // A hidden view hears no end of its drag, and would come back held as dragged, never to coast or settle.
    m_Dragging = false;
    StopMovement();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& event) {
    if (event.Button == EPointerButton::Left) StopMovement();
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    if (event.Button != EPointerButton::Left || !m_Content) return;
    // Measured from the press, so the distance the pointer covered before the drag began still
    // moves the content.
    m_PointerStartLocalCursor = ViewRect().ScreenToLocal(event.PressPosition).value_or(Vec2());
    m_ContentStartPosition = m_Content->AnchoredPosition();
    m_Dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& event) {
    const std::optional<Vec2> pointer = ViewRect().ScreenToLocal(event.Position);
    if (event.Button != EPointerButton::Left || !m_Content || !pointer) return;
    // Worked out from the start of the drag each time, not added to the last position, so a pull
    // past the edge and back retraces its path.
    Vec2 position = m_ContentStartPosition + (*pointer - m_PointerStartLocalCursor) * m_SlideSensitivity;
    // The bounds show the content where it is now, so the delta is taken from its current
    // position, not from the start.
    const Vec2 offset = CalculateOffset(position - m_Content->AnchoredPosition());
    position += offset;
    if (m_MovementType == MovementType::Elastic) {
        // The offset has already put the content back at the edge; this lets it out again by the
        // softened distance, against the correction's direction.
        for (int axis : {kHorizontal, kVertical})
            position[axis] -= RubberDelta(offset[axis], ViewBounds().Size()[axis]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& event) {
    if (event.Button == EPointerButton::Left) m_Dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& event) {
    if (!m_Content) return;
    EnsureLayoutHasRebuilt();
    // A positive wheel y moves the content down, which brings its upper part into view.
    Vec2 notches(event.ScrollDelta.x, -event.ScrollDelta.y);
    // With one axis to scroll, the stronger wheel direction drives it: notches of (2, 0) on a
    // vertical view become (2, 2), and the x part is dropped when the position is set.
    if (m_Vertical && !m_Horizontal && std::abs(notches.x) > std::abs(notches.y)) notches.y = notches.x;
    if (m_Horizontal && !m_Vertical && std::abs(notches.y) > std::abs(notches.x)) notches.x = notches.y;
    Vec2 step = notches * m_ScrollSensitivity;
    // Only clamped content is held at the edge here. Elastic content may pass it, and Coast
    // springs it back.
    if (m_MovementType == MovementType::Clamped) step += CalculateOffset(step);
    SetContentAnchoredPosition(m_Content->AnchoredPosition() + step);
}

void ScrollRect::LateUpdate() {
    constexpr float kSpeedSmoothing = 10;  // per second
    if (!m_Content || m_Content->Owner().ChildCount() == 0) return;
    EnsureLayoutHasRebuilt();
    // Runs before the offset is taken, since a bar that appears or hides can resize the viewport.
    for (int axis : {kVertical, kHorizontal}) UpdateScrollbarVisibility(axis);
    Vec2 offset = CalculateOffset({});
    // A frame that took no time would give a speed of no number, which nothing brings back.
    if (const float seconds = Time::UnscaledDelta(); seconds > 0) {
        if (!m_Dragging) Coast(seconds, offset);
        // Smooths the measured speed, so one uneven frame does not decide a fling. Content that
        // moves 10 units in 0.02 seconds does 500 a second, and a speed of 0 goes a fifth of the
        // way, to 100. While a drag holds still the measured speed is 0, so the fling fades before
        // release.
        m_Velocity =
            Lerp(m_Velocity, (m_Content->AnchoredPosition() - m_PrevPosition) / seconds, seconds * kSpeedSmoothing);
    }
    if (ViewBounds() != m_PrevViewBounds || ContentBounds() != m_PrevContentBounds ||
        m_Content->AnchoredPosition() != m_PrevPosition) {
        UpdateScrollbars(offset);
        m_OnValueChanged(NormalizedPosition());
        // Stored after the listeners run, so a move they make joins the baseline and is not taken
        // for speed next frame.
        UpdatePrevData();
    }
}

void ScrollRect::Coast(float seconds, Vec2& offset) {
    const Vec2 start = m_Content->AnchoredPosition();
    if (offset == Vec2(0) && m_Velocity == Vec2(0)) return;
    Vec2 position = start;
    for (int axis : {kHorizontal, kVertical}) {
        float& speed = m_Velocity[axis];
        if (m_MovementType == MovementType::Elastic && offset[axis] != 0) {
            // SmoothDamp also updates the speed, so a fling that crosses the edge carries on
            // outwards a little before it turns back.
            position[axis] = SmoothDamp(start[axis], start[axis] + offset[axis], speed, m_Elasticity, seconds);
        } else if (m_Inertia) {
            // The power makes the decay independent of the frame rate: at a rate of 0.135, half a
            // second leaves about 0.37 of the speed, and two such steps leave 0.135.
            speed *= std::pow(m_DecelerationRate, seconds);
            if (std::abs(speed) < kRestingSpeed) speed = 0;
            position[axis] += speed * seconds;
        } else {
            speed = 0;
        }
        if (std::abs(speed) < kRestingSpeed) speed = 0;
    }
    if (m_Velocity == Vec2(0)) return;  // at rest, even a fraction of a unit short of the edge
    if (m_MovementType == MovementType::Clamped) {
        constexpr float kStoppingCorrection = 0.1f;  // units; a smaller one lets the content coast along the edge
        // Replaces the caller's offset with the correction at the new place, which LateUpdate
        // passes on to UpdateScrollbars.
        offset = CalculateOffset(position - start);
        for (int axis : {kHorizontal, kVertical}) {
            if (std::abs(offset[axis]) > kStoppingCorrection) m_Velocity[axis] = 0;
        }
        position += offset;
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::UpdateScrollbars(Vec2 offset) {
    const Vec2 view = ViewBounds().Size(), content = ContentBounds().Size();
    const auto shown = [&](int axis) {
        // A view of 200 over content of 500 gives a handle of 0.4; pulled 50 past the edge it
        // shrinks to 0.3. Content without size fills the bar and avoids a division by zero.
        return content[axis] > 0 ? Clamp01((view[axis] - std::abs(offset[axis])) / content[axis]) : 1.0f;
    };
    if (m_HorizontalScrollbar) m_HorizontalScrollbar->Show(HorizontalNormalizedPosition(), shown(kHorizontal));
    if (m_VerticalScrollbar) m_VerticalScrollbar->Show(VerticalNormalizedPosition(), shown(kVertical));
}

void ScrollRect::UpdatePrevData() {
    m_PrevPosition = m_Content ? m_Content->AnchoredPosition() : Vec2();
    m_PrevViewBounds = ViewBounds();
    m_PrevContentBounds = ContentBounds();
}

void ScrollRect::UpdateScrollbarVisibility(int axis) {
    const bool horizontal = axis == kHorizontal;
    Scrollbar* bar = horizontal ? m_HorizontalScrollbar : m_VerticalScrollbar;
    if (!bar) return;
    const ScrollbarVisibility visibility = horizontal ? m_HorizontalScrollbarVisibility : m_VerticalScrollbarVisibility;
    // A permanent bar still hides when its axis is switched off, while the other modes ask only
    // whether the content overflows.
    const bool shown = visibility == ScrollbarVisibility::Permanent ? Scrolls(axis) : ScrollingNeeded(axis);
    bar->Owner().SetActive(shown);
    if (visibility != ScrollbarVisibility::AutoHideAndExpandViewport || !m_Viewport) return;

    // The view makes room on its right or at its bottom.
    const float spacing = horizontal ? m_HorizontalScrollbarSpacing : m_VerticalScrollbarSpacing;
    // A bar takes room across its own direction, so a horizontal one counts its height. At 20 high
    // with a spacing of -3, the viewport's bottom rises by 17; a hidden bar gives the room back.
    const float room = shown ? bar->Rectangle().Size()[1 - axis] + spacing : 0;
    Vec2 min = m_Viewport->OffsetMin(), max = m_Viewport->OffsetMax();
    (horizontal ? min.y : max.x) = horizontal ? room : -room;
    m_Viewport->SetOffsets(min, max);
}

}  // namespace engine
