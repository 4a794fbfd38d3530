#include "ui/widgets/custom_scroll_rect.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/layout/layout_groups.h"
#include "engine/types/type_builder.h"

namespace ui {
namespace {

constexpr float kArrowEdge = 0.05f;  // of a row's scroll, from either end, where its arrow goes out
constexpr float kPushStart = 0.01f;  // of the scroll from the end that a push leaves, so that it can glide
constexpr float kPushSpeed = 800;    // units a second

}  // namespace

void CustomScrollRect::Describe(TypeBuilder<CustomScrollRect>& type) {
    type.Base<ScrollRect>()
        .Field("m_Centring", &CustomScrollRect::m_Centring)
        .Field("m_Alignment", &CustomScrollRect::m_Alignment)
        .Field("m_AlignmentOffset", &CustomScrollRect::m_AlignmentOffset)
        .Field("m_CentringSpeed", &CustomScrollRect::m_CentringSpeed)
        .Field("m_CentringTriggerVelocity", &CustomScrollRect::m_CentringTriggerVelocity)
        .Field("m_ElementsOffset", &CustomScrollRect::m_ElementsOffset)
        .Field("m_DynamicLayoutPadding", &CustomScrollRect::m_DynamicLayoutPadding)
        .Field("m_SizeScaling", &CustomScrollRect::m_SizeScaling)
        .Field("m_Ignore_X", &CustomScrollRect::m_Ignore_X)
        .Field("m_Ignore_Y", &CustomScrollRect::m_Ignore_Y)
        .Field("m_CurveScaling", &CustomScrollRect::m_CurveScaling)
        .Field("m_Fade", &CustomScrollRect::m_Fade)
        .Field("m_CurveFade", &CustomScrollRect::m_CurveFade)
        .Field("m_BlockRaycastUnselected", &CustomScrollRect::m_BlockRaycastUnselected)
        // An arrow's command carries a fixed parameter and the centring target is an absolute index, so without a
        // step from where the view stands the carousels' arrows could not move them.
        .Callable("Step",
                  [](CustomScrollRect& view, int items) { view.SetCenteringTarget(view.CurrentItem() + items); });
}

int CustomScrollRect::CurrentSelectedItem() const {
    if (ItemCount() == 0) return 0;
    if (Horizontal()) {
        // A glide comes ever nearer to an end without reaching it, so tested at the end itself the end's item would
        // wait for a mark that a glide never gives.
        constexpr float kAtTheEnd = 1;  // px
        const float scrolled = HorizontalNormalizedPosition() * HiddenSize().x;
        if (scrolled <= kAtTheEnd) return 0;
        if (scrolled >= HiddenSize().x - kAtTheEnd) return ItemCount() - 1;
        if (const std::optional<int> index = FirstItemPastCentre(kHorizontal)) return *index;
    }
    return Vertical() ? FirstItemPastCentre(kVertical).value_or(0) : 0;
}

std::optional<int> CustomScrollRect::FirstItemPastCentre(int axis) const {
    // Layouts place items from the content's top left corner, rightwards and downwards. Items that come to rest at
    // the left edge are read a little inside it: the one glided to is under that point, and so is the one that most
    // of the view shows after a drag, rather than the tail of the one before it.
    // Read at the centre, a row whose sections come to rest at its left edge would mark the section beside the one
    // it was sent to.
    constexpr float kReadingShare = 0.25f;  // of the view's width, from its left edge
    Vec2 centre = ViewBounds().Center() - Vec2(ContentBounds().x, ContentBounds().Max().y);
    if (m_Alignment == EItemAlignment::Left)
        centre.x = ViewBounds().x + ViewBounds().width * kReadingShare - ContentBounds().x;
    const float forward = axis == kHorizontal ? 1 : -1;
    for (int index = 0; index < ItemCount(); ++index) {
        const RectTransform& item = ItemAt(index);
        const float reach = item.Size()[axis] * item.Owner().LocalScale()[axis] / 2;
        // A hidden item keeps the place it had before the layout passed it over, which other items now take.
        if (item.Owner().ActiveSelf() && centre[axis] * forward < item.AnchoredPosition()[axis] * forward + reach)
            return index;
    }
    return std::nullopt;
}

Object* CustomScrollRect::CurrentItemTransform() const {
    const std::optional<int> index = FirstItemPastCentre(kHorizontal);
    return index ? &ItemAt(*index).Owner() : nullptr;
}

int CustomScrollRect::GetCountActiveItems() const {
    int count = 0;
    for (int index = 0; index < ItemCount(); ++index) count += ItemAt(index).Owner().ActiveInHierarchy();
    return count;
}

Vec2 CustomScrollRect::GetItemNormalizedPosition(int index) const {
    if (index < 0 || index >= ItemCount()) return {};
    const RectTransform& item = ItemAt(index);
    const Vec2 view = ViewBounds().Size(), hidden = HiddenSize();
    const Vec2 fromLowEdge = item.AnchoredPosition() + Vec2(0, ContentBounds().height);
    Vec2 inView = view / 2.0f;
    if (m_Alignment == EItemAlignment::Left) inView = item.Size() / 2.0f + m_AlignmentOffset;
    if (m_Alignment == EItemAlignment::Right) inView = view - item.Size() / 2.0f + m_AlignmentOffset;
    const Vec2 scrolled = fromLowEdge - inView;
    // Content exactly as tall as the view cannot scroll, and the quotient would not be a number.
    const float y = hidden.y != 0 ? scrolled.y / hidden.y : 0;
    return {InverseLerp(0, hidden.x, scrolled.x), y};
}

void CustomScrollRect::SetCurrentSelectedItem(int index) {
    Layout::Flush();
    UpdatePaddingHorizontalLayout();
    const int axis = Horizontal() ? kHorizontal : kVertical;
    const int reachable = Clamp(index, m_ElementsOffset, std::max(0, ItemCount() - 1 - m_ElementsOffset));
    SetNormalizedPosition(GetItemNormalizedPosition(reachable)[axis], axis);
    UpdateItemEffects();
    _centeringItem = index;
    _centringTarget = GetItemNormalizedPosition(index);
}

void CustomScrollRect::SetCenteringTarget(int index) {
    // Items placed in the same call would be read where they stood before, and the glide would settle off its item.
    Layout::Flush();
    UpdatePaddingHorizontalLayout();
    SetCenteringTargetInternal(index, 0);
}

void CustomScrollRect::SetCenteringTargetInternal(int value, int attempt) {
    for (; value >= 0 && value < ItemCount() && attempt < ItemCount(); ++attempt) {
        if (!ItemAt(value).Owner().Get<IgnoreScrollRectCentring>()) {
            _centeringItem = Clamp(value, 0, ItemCount() - 1);
            _centringTarget = GetItemNormalizedPosition(_centeringItem);
            _centringTargetFind = true;
            return;
        }
        value += value != 0 && HorizontalNormalizedPosition() < GetItemNormalizedPosition(value).x ? -1 : 1;
    }
}

void CustomScrollRect::ScrollToNormalizedPosition(Vec2 position) {
    // A target past an end would glide the content on past its last item and leave the view empty there.
    _autoCentring = _centringTargetFind = true;
    _centringTarget = glm::clamp(position, Vec2(0), Vec2(1));
}

void CustomScrollRect::OnEnable() {
    ScrollRect::OnEnable();
    _autoCentring = m_Centring;
    _effectsStale = true;
    m_OnValueChanged.Disconnect(this);
    m_OnValueChanged.Connect(this, [this](Vec2) { _effectsStale = true; });
}

void CustomScrollRect::LateUpdate() {
    if (ItemCount() == 0) return;
    ScrollRect::LateUpdate();
    // Our layout calls no scroll view back once it has placed the items, so a change of the bounds stands for that
    // call: without it a carousel that was laid out anew would glide to where its items stood before.
    if (std::exchange(_effectsStale, false)) UpdateItemEffects();
    if (!IsDragging()) Glide();
    if (IsDragging() || Velocity() != Vec2(0) || _centringTargetFind) UpdateItemEffects();
    const int selected = CurrentSelectedItem();
    if (std::exchange(m_currentSelectedItem, selected) != selected) onSelectedItemChange(selected);
    LockAxes();
}

void CustomScrollRect::LockAxes() {
    // Held by the anchored position rather than the local one, which would leave the content off its anchor once the
    // window is resized: resizing moves the local position of content anchored away from its parent's pivot.
    RectTransform& content = *Content();
    const Vec2 now = content.AnchoredPosition();
    if (!_contentStartLocalPosition) _contentStartLocalPosition = now;
    const Vec2 locked{Horizontal() ? now.x : _contentStartLocalPosition->x,
                      Vertical() ? now.y : _contentStartLocalPosition->y};
    if (locked != now) content.SetAnchoredPosition(locked);
    if (const Vec3 local = content.Owner().LocalPosition(); local.z != 0) {
        content.Owner().SetLocalPosition({local.x, local.y, 0});
    }
}

void CustomScrollRect::Glide() {
    constexpr float kReferenceFrameRate = 60;
    if (_autoCentring && !_centringTargetFind && Length(Velocity()) < m_CentringTriggerVelocity) {
        SetCenteringTargetInternal(CurrentSelectedItem(), 0);
    }
    if (!_centringTargetFind) return;
    SetNormalizedPosition(
        Lerp(NormalizedPosition(), _centringTarget, m_CentringSpeed * kReferenceFrameRate * Time::Delta()));
}

void CustomScrollRect::OnInitializePotentialDrag(PointerEventData& event) {
    if (event.Button != EPointerButton::Left) return;
    onInitializePotentialDrag();
    ScrollRect::OnInitializePotentialDrag(event);
    _autoCentring = _centringTargetFind = false;
}

void CustomScrollRect::OnBeginDrag(PointerEventData& event) {
    if (event.Button == EPointerButton::Left && Content()) onBeginDrag();
    ScrollRect::OnBeginDrag(event);
}

void CustomScrollRect::OnEndDrag(PointerEventData& event) {
    if (event.Button != EPointerButton::Left) return;
    onEndDrag(IsDragging());
    ScrollRect::OnEndDrag(event);
    _autoCentring = m_Centring;
}

void CustomScrollRect::OnScroll(PointerEventData& event) {
    // A glide holds the content on its target until the next press, so it would pull every notch straight back and
    // the wheel would never move the view: a notch steps a carousel by one item and ends any other view's glide.
    const float notches = event.ScrollDelta.x + event.ScrollDelta.y;
    if (m_Centring && notches != 0) return SetCenteringTarget(CurrentItem() + (notches < 0 ? 1 : -1));
    _autoCentring = _centringTargetFind = false;
    ScrollRect::OnScroll(event);
    if (!Content()) return;
    UpdateSizeScaling();
    UpdateFade();
    UpdatePaddingHorizontalLayout();
}

void CustomScrollRect::UpdateItemEffects() {
    UpdateSizeScaling();
    UpdateFade();
    UpdatePaddingHorizontalLayout();
    UpdateBlockRaycast();
}

// In half view widths: the viewport's pivot is on its left, so its centre lies half a width from it.
float CustomScrollRect::DistanceFromCentre(int index) const {
    const float halfViews = HiddenSize().x / std::max(ViewBounds().width / 2, 1.0f);
    return std::abs(HorizontalNormalizedPosition() - GetItemNormalizedPosition(index).x) * halfViews;
}

void CustomScrollRect::UpdateSizeScaling() {
    if (!m_SizeScaling) return;
    for (int index = 0; index < ItemCount() && HScrollingNeeded(); ++index) {
        Object& item = ItemAt(index).Owner();
        const float scale = m_CurveScaling.Evaluate(DistanceFromCentre(index));
        item.SetLocalScale({m_Ignore_X ? item.LocalScale().x : scale, m_Ignore_Y ? item.LocalScale().y : scale, 1});
    }
    Layout::MarkDirty(Content()->Owner());
}

void CustomScrollRect::UpdateFade() {
    if (!m_Fade) return;
    for (int index = 0; index < ItemCount() && HScrollingNeeded(); ++index) {
        ItemAt(index).Owner().GetOrAdd<CanvasGroup>().SetAlpha(m_CurveFade.Evaluate(DistanceFromCentre(index)));
    }
}

void CustomScrollRect::UpdateBlockRaycast() {
    if (!m_BlockRaycastUnselected) return;
    const int selected = CurrentSelectedItem();
    for (int index = 0; index < ItemCount(); ++index) {
        ItemAt(index).Owner().GetOrAdd<CanvasGroup>().SetBlocksRaycasts(index == selected);
    }
}

RowLayout* CustomScrollRect::HorizontalLayoutContent() {
    if (!_horizontalLayoutContent && Content()) _horizontalLayoutContent = Content()->Owner().Get<RowLayout>();
    return _horizontalLayoutContent.Get();
}

void CustomScrollRect::UpdatePaddingHorizontalLayout() {
    if (!m_DynamicLayoutPadding) return;
    RowLayout* layout = HorizontalLayoutContent();
    if (!layout) throw std::runtime_error("A scroll view that pads its row has no row layout in its content");
    RowLayout& row = *layout;
    const std::vector<RectTransform*> items = row.Items();
    if (items.empty()) return;
    // Layouts place items by their plain width: a padding from a scaled width would hold an end item off the centre.
    const auto paddingFor = [&](const RectTransform& item) {
        return std::trunc((ViewBounds().width - item.Width()) / 2 - (item.Width() + row.Spacing()) * m_ElementsOffset) +
               1;
    };
    Insets padding = row.Padding();
    padding.Left = paddingFor(*items.front());
    padding.Right = paddingFor(*items.back());
    row.SetPadding(padding);
    Layout::Flush();
}

void CustomScrollRect::EndGlide() {
    // A glide to a target (a scroll to the selected item) would pull a push straight back; a carousel snaps again
    // once the push slows, as after a drag.
    _centringTargetFind = false;
    _autoCentring = m_Centring;
}

bool CustomScrollRect::HasMoreLeft() const {
    return HScrollingNeeded() && HorizontalNormalizedPosition() > kArrowEdge;
}

bool CustomScrollRect::HasMoreRight() const {
    return HScrollingNeeded() && HorizontalNormalizedPosition() < 1 - kArrowEdge;
}

void CustomScrollRect::PushLeft() {
    EndGlide();
    if (std::abs(HorizontalNormalizedPosition()) > 1 - kPushStart) SetHorizontalNormalizedPosition(1 - kPushStart);
    SetVelocity({kPushSpeed, 0});  // the content moves right, towards the left end
}

void CustomScrollRect::PushRight() {
    EndGlide();
    if (std::abs(HorizontalNormalizedPosition()) < kPushStart) SetHorizontalNormalizedPosition(kPushStart);
    SetVelocity({-kPushSpeed, 0});
}

}  // namespace ui
