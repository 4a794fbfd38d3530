#pragma once

#include "engine/canvas/controls/scroll_rect.h"
#include "engine/math/curve.h"
#include "ui/layer.h"

namespace engine {
class RowLayout;
}

namespace ui {

/// The scroll view of lists and carousels. It knows which item, a child of the content, is under the view's centre,
/// can glide to one, and scales and fades them by their distance from it. The viewport's pivot must be on its left.
/// Bounds, offsets, scrollbars and the layout passes are the engine's scroll view's.
class CustomScrollRect : public ScrollRect {
public:
    enum class EItemAlignment : int32_t { Left, Center, Right };

    static void Describe(TypeBuilder<CustomScrollRect>& type);

    /// The item that it glides to, or else the selected one.
    int CurrentItem() const { return _centringTargetFind ? _centeringItem : CurrentSelectedItem(); }
    /// The item under the view's centre, or a little inside its left edge for items that come to rest there.
    int CurrentSelectedItem() const;
    /// Jumps there at once.
    void SetCurrentSelectedItem(int index);
    Object* CurrentItemTransform() const;
    int GetCountActiveItems() const;
    Vec2 GetItemNormalizedPosition(int index) const;
    /// The content's row layout, looked up again while none is kept.
    RowLayout* HorizontalLayoutContent();

    // These start a glide, which holds its target until the next press.
    void SetCenteringTarget(int index);
    void ScrollToNormalizedPosition(Vec2 position);
    void ScrollToPositionX(Vec2 position) { ScrollToNormalizedPosition(position / HiddenSize().x); }
    void ScrollToPositionY(Vec2 position) { ScrollToNormalizedPosition(position / HiddenSize().y); }

    /// Whether a row goes on past its left or right edge, for the arrows that push it that way.
    bool HasMoreLeft() const;
    bool HasMoreRight() const;
    /// Sets a row gliding towards its left or right end.
    void PushLeft();
    void PushRight();

    // The effects on the items, by their distance from the centre.
    void UpdateSizeScaling();
    void UpdateFade();
    void UpdatePaddingHorizontalLayout();
    void UpdateBlockRaycast();

    void OnEnable() override;
    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnScroll(PointerEventData& event) override;

    Signal<int> onSelectedItemChange;
    Signal<> onInitializePotentialDrag;
    Signal<> onBeginDrag;
    /// Says whether a drag was in progress.
    Signal<bool> onEndDrag;

private:
    int ItemCount() const { return Content() ? Content()->Owner().ChildCount() : 0; }
    RectTransform& ItemAt(int index) const { return RectTransform::Of(Content()->Owner().Child(index)); }
    std::optional<int> FirstItemPastCentre(int axis) const;
    /// Steps past the items that are never centred, giving up after as many attempts as there are items.
    void SetCenteringTargetInternal(int value, int attempt);
    float DistanceFromCentre(int index) const;
    void Glide();
    void EndGlide();
    void UpdateItemEffects();
    void LockAxes();

    bool m_Centring = false;  // snaps to an item after a drag
    EItemAlignment m_Alignment = EItemAlignment::Center;
    Vec2 m_AlignmentOffset;
    float m_CentringSpeed = 0.08f;  // the share of the way that a sixtieth of a second covers
    float m_CentringTriggerVelocity = 550;
    int m_ElementsOffset = 0;  // items at each end that never come to the centre
    bool m_DynamicLayoutPadding = false;
    bool m_SizeScaling = false;
    bool m_Ignore_X = false;
    bool m_Ignore_Y = false;
    AnimationCurve m_CurveScaling;  // both by distance from the centre, in half view widths
    bool m_Fade = false;
    AnimationCurve m_CurveFade;
    bool m_BlockRaycastUnselected = false;

    bool _autoCentring = false;
    bool _centringTargetFind = false;
    int _centeringItem = 0;
    Vec2 _centringTarget;
    int m_currentSelectedItem = 0;  // the last one reported
    Handle<RowLayout> _horizontalLayoutContent;
    bool _effectsStale = true;
    std::optional<Vec2> _contentStartLocalPosition;  // anchored, from the first late update with items
};

/// Marks an item that a carousel never snaps to.
class IgnoreScrollRectCentring final : public Component {};

}  // namespace ui
