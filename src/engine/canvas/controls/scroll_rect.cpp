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
    return (1 - 1 / (std::abs(overshoot) * kStiffness / viewSize + 1)) * viewSize * Sign(overshoot);
}

}  // namespace

void ScrollRect::Describe(TypeBuilder<ScrollRect>& type) {
    // The scenes of older builds name the settings without their prefix.
    type.Base<CanvasElement>()
        .Field("m_Content", &ScrollRect::_content)
        .FormerName("content")
        .Field("m_Horizontal", &ScrollRect::_horizontal)
        .FormerName("horizontal")
        .Field("m_Vertical", &ScrollRect::_vertical)
        .FormerName("vertical")
        .Field("m_MovementType", &ScrollRect::_movementType)
        .FormerName("movementType")
        .Field("m_Elasticity", &ScrollRect::_elasticity)
        .FormerName("elasticity")
        .Field("m_Inertia", &ScrollRect::_inertia)
        .FormerName("inertia")
        .Field("m_SlideSensitivity", &ScrollRect::_slideSensitivity)
        .FormerName("slideSensitivity")
        .Field("m_DecelerationRate", &ScrollRect::_decelerationRate)
        .FormerName("decelerationRate")
        .Field("m_ScrollSensitivity", &ScrollRect::_scrollSensitivity)
        .FormerName("scrollSensitivity")
        .Field("m_Viewport", &ScrollRect::_viewport)
        .FormerName("viewport")
        .Field("m_HorizontalScrollbar", &ScrollRect::_horizontalScrollbar)
        .FormerName("horizontalScrollbar")
        .Field("m_VerticalScrollbar", &ScrollRect::_verticalScrollbar)
        .FormerName("verticalScrollbar")
        .Field("m_HorizontalScrollbarVisibility", &ScrollRect::_horizontalScrollbarVisibility)
        .FormerName("horizontalScrollbarVisibility")
        .Field("m_VerticalScrollbarVisibility", &ScrollRect::_verticalScrollbarVisibility)
        .FormerName("verticalScrollbarVisibility")
        .Field("m_HorizontalScrollbarSpacing", &ScrollRect::_horizontalScrollbarSpacing)
        .FormerName("horizontalScrollbarSpacing")
        .Field("m_VerticalScrollbarSpacing", &ScrollRect::_verticalScrollbarSpacing)
        .FormerName("verticalScrollbarSpacing");
}

Rect ScrollRect::ContentBounds() const {
    if (!_content) return {};
    const RectTransform& view = ViewRect();
    const Rect onScreen = _content->ScreenRect();
    const Vec2 min = view.ScreenToLocal(onScreen.Min()).value_or(Vec2());
    const Vec2 max = view.ScreenToLocal(onScreen.Max()).value_or(Vec2());
    const Vec2 missing = glm::max(view.Size() - (max - min), Vec2(0));
    return Rect::FromCorners(min - missing * _content->Pivot(), max + missing * (1.0f - _content->Pivot()));
}

bool ScrollRect::ScrollingNeeded(int axis) const {
    return HiddenSize()[axis] > kScrollEpsilon;
}

float ScrollRect::NormalizedAlong(int axis) const {
    // Content that fits to a hundredth of a unit reads 0 or 1: what float error leaves of the difference of the two
    // sizes, divided by, would put a list that fits anywhere far outside 0 to 1.
    const float before = (ViewBounds().Min() - ContentBounds().Min())[axis];
    return ScrollingNeeded(axis) ? before / HiddenSize()[axis] : (before > kScrollEpsilon ? 1 : 0);
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    for (int axis : {kHorizontal, kVertical}) SetNormalizedPosition(position[axis], axis);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    // A position worked out for content that cannot scroll is no number, and would leave the content nowhere.
    if (!_content || !Scrolls(axis) || !std::isfinite(value)) return;
    Layout::Flush();
    const float shift = (ViewBounds().Min() - value * HiddenSize() - ContentBounds().Min())[axis];
    if (std::abs(shift) <= kScrollEpsilon) return;
    Vec2 position = _content->AnchoredPosition();
    position[axis] += shift;
    _content->SetAnchoredPosition(position);
    // Measured as motion by the next frame, a jump that code makes would set the content coasting on past the place
    // it was sent to.
    _lastPosition[axis] = position[axis];
    _velocity[axis] = 0;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (_movementType == MovementType::Unrestricted) return offset;
    const Rect view = ViewBounds(), content = ContentBounds();
    for (int axis : {kHorizontal, kVertical}) {
        if (!Scrolls(axis)) continue;
        const float low = (view.Min() - content.Min() - delta)[axis], high = (view.Max() - content.Max() - delta)[axis];
        const bool highFirst = axis == kVertical;  // along y the top edge is looked at first
        if (high > 0 && (highFirst || low >= 0)) {
            offset[axis] = high;
        } else if (low < 0) {
            offset[axis] = low;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    const Vec2 current = _content->AnchoredPosition();
    _content->SetAnchoredPosition({_horizontal ? position.x : current.x, _vertical ? position.y : current.y});
}

void ScrollRect::OnEnable() {
    // Content placed while the view was hidden would be measured as a fling, and coast off when it comes back.
    if (_content) _lastPosition = _content->AnchoredPosition();
    if (_horizontalScrollbar)
        _horizontalScrollbar->ValueChanged.Connect(this, &ScrollRect::SetHorizontalNormalizedPosition);
    if (_verticalScrollbar) _verticalScrollbar->ValueChanged.Connect(this, &ScrollRect::SetVerticalNormalizedPosition);
}

void ScrollRect::OnDisable() {
    for (Scrollbar* bar : {_horizontalScrollbar, _verticalScrollbar}) {
        if (bar) bar->ValueChanged.Disconnect(this);
    }
    // A hidden view hears no end of its drag, and would come back held as dragged, never to coast or settle.
    _dragging = false;
    StopMovement();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& event) {
    if (event.Button == EPointerButton::Left) StopMovement();
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    if (event.Button != EPointerButton::Left || !_content) return;
    _pointerStart = ViewRect().ScreenToLocal(event.PressPosition).value_or(Vec2());
    _contentStart = _content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& event) {
    const std::optional<Vec2> pointer = ViewRect().ScreenToLocal(event.Position);
    if (event.Button != EPointerButton::Left || !_content || !pointer) return;
    Vec2 position = _contentStart + (*pointer - _pointerStart) * _slideSensitivity;
    const Vec2 offset = CalculateOffset(position - _content->AnchoredPosition());
    position += offset;
    if (_movementType == MovementType::Elastic) {
        for (int axis : {kHorizontal, kVertical})
            position[axis] -= RubberDelta(offset[axis], ViewBounds().Size()[axis]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& event) {
    if (event.Button == EPointerButton::Left) _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& event) {
    if (!_content) return;
    Vec2 notches(event.ScrollDelta.x, -event.ScrollDelta.y);
    if (_vertical && !_horizontal && std::abs(notches.x) > std::abs(notches.y)) notches.y = notches.x;
    if (_horizontal && !_vertical && std::abs(notches.y) > std::abs(notches.x)) notches.x = notches.y;
    Vec2 step = notches * _scrollSensitivity;
    if (_movementType == MovementType::Clamped) step += CalculateOffset(step);
    SetContentAnchoredPosition(_content->AnchoredPosition() + step);
}

void ScrollRect::LateUpdate() {
    constexpr float kSpeedSmoothing = 10;  // per second
    if (!_content) return;
    Layout::Flush();
    for (int axis : {kVertical, kHorizontal}) UpdateScrollbarVisibility(axis);
    // A frame that took no time would give a speed of no number, which nothing brings back.
    if (const float seconds = Time::UnscaledDelta(); seconds > 0) {
        if (!_dragging) Coast(seconds);
        const Vec2 moved = _content->AnchoredPosition() - std::exchange(_lastPosition, _content->AnchoredPosition());
        _velocity = Lerp(_velocity, moved / seconds, seconds * kSpeedSmoothing);
    }
    ReportChange();
}

void ScrollRect::Coast(float seconds) {
    const Vec2 offset = CalculateOffset({}), start = _content->AnchoredPosition();
    if (offset == Vec2(0) && _velocity == Vec2(0)) return;
    Vec2 position = start;
    for (int axis : {kHorizontal, kVertical}) {
        float& speed = _velocity[axis];
        if (_movementType == MovementType::Elastic && offset[axis] != 0) {
            position[axis] = SmoothDamp(start[axis], start[axis] + offset[axis], speed, _elasticity, seconds);
        } else if (_inertia) {
            speed *= std::pow(_decelerationRate, seconds);
            if (std::abs(speed) < kRestingSpeed) speed = 0;
            position[axis] += speed * seconds;
        } else {
            speed = 0;
        }
        if (std::abs(speed) < kRestingSpeed) speed = 0;
    }
    if (_velocity == Vec2(0)) return;  // at rest, even a fraction of a unit short of the edge
    if (_movementType == MovementType::Clamped) {
        constexpr float kStoppingCorrection = 0.1f;  // units; a smaller one lets the content coast along the edge
        const Vec2 correction = CalculateOffset(position - start);
        for (int axis : {kHorizontal, kVertical}) {
            if (std::abs(correction[axis]) > kStoppingCorrection) _velocity[axis] = 0;
        }
        position += correction;
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::ReportChange() {
    const Rect view = ViewBounds(), content = ContentBounds();
    if (view == _reportedView && content == _reportedContent) return;
    _reportedView = view;
    _reportedContent = content;
    const Vec2 shown = (view.Size() - glm::abs(CalculateOffset({}))) / glm::max(content.Size(), Vec2(1));
    if (_horizontalScrollbar) _horizontalScrollbar->Show(HorizontalNormalizedPosition(), shown.x);
    if (_verticalScrollbar) _verticalScrollbar->Show(VerticalNormalizedPosition(), shown.y);
    ValueChanged(NormalizedPosition());
}

void ScrollRect::UpdateScrollbarVisibility(int axis) {
    const bool horizontal = axis == kHorizontal;
    Scrollbar* bar = horizontal ? _horizontalScrollbar : _verticalScrollbar;
    if (!bar) return;
    const ScrollbarVisibility visibility = horizontal ? _horizontalScrollbarVisibility : _verticalScrollbarVisibility;
    const bool shown = visibility == ScrollbarVisibility::Permanent ? Scrolls(axis) : ScrollingNeeded(axis);
    bar->Owner().SetActive(shown);
    if (visibility != ScrollbarVisibility::AutoHideAndExpandViewport || !_viewport) return;

    // The view makes room on its right or at its bottom.
    const float spacing = horizontal ? _horizontalScrollbarSpacing : _verticalScrollbarSpacing;
    const float room = shown ? bar->Rectangle().Size()[1 - axis] + spacing : 0;
    Vec2 min = _viewport->OffsetMin(), max = _viewport->OffsetMax();
    (horizontal ? min.y : max.x) = horizontal ? room : -room;
    _viewport->SetOffsets(min, max);
}

}  // namespace engine
