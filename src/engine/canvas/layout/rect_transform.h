#pragma once

#include "engine/canvas/layout/geometry.h"
#include "engine/scene/object.h"

namespace engine {

/// The rectangle of an interface object, held by anchors in its parent's. The object's origin is at the pivot, and
/// moving the object moves the anchored position. An object without one passes its parent's rectangle on.
class RectTransform final : public Component {
public:
    static void Describe(TypeBuilder<RectTransform>& type);
    /// A new one fills its parent.
    static RectTransform& Of(Object& object) { return object.GetOrAdd<RectTransform>(); }
    /// Reads anchor, offset, size, width, height, margin, pivot, grow and float of an <Object>.
    static bool ReadAttribute(Object& object, std::string_view name, std::string_view value);

    /// In the object's own space.
    Rect GetRect() const;
    Vec2 Size() const { return GetRect().Size(); }
    float Width() const { return GetRect().width; }
    float Height() const { return GetRect().height; }
    void SetSize(int axis, float size);

    Vec2 AnchorMin() const { return _state.AnchorMin; }
    Vec2 AnchorMax() const { return _state.AnchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return _state.Pivot; }
    void SetPivot(Vec2 pivot);
    /// Of the pivot, from the anchors.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    /// The size beyond the span of the anchors. An axis that is changed no longer fits its content.
    Vec2 SizeDelta() const { return _state.SizeDelta; }
    void SetSizeDelta(Vec2 sizeDelta);
    /// Of the bottom left corner from the lesser anchor, and of the top right from the greater.
    Vec2 OffsetMin() const { return AnchoredPosition() - SizeDelta() * Pivot(); }
    Vec2 OffsetMax() const { return OffsetMin() + SizeDelta(); }
    void SetOffsets(Vec2 min, Vec2 max);

    // On a canvas, world space is screen pixels.
    Rect ScreenRect() const { return ToScreen().Enclose(GetRect()); }
    std::optional<Vec2> ScreenToLocal(Vec2 pixel) const { return ToScreen().Unapply(pixel); }
    bool ContainsScreenPoint(Vec2 pixel) const;
    FlatTransform ToScreen() const { return FlatTransform(Owner().WorldMatrix()); }

    // For layouts.
    /// Whether a layout on the parent leaves it alone.
    bool Floats() const { return _state.Floats; }
    void SetFloats(bool floats);
    float Grow() const { return _state.Grow; }
    /// The size that a file or code gave it; none when its content or its anchors decide.
    std::optional<float> GivenSize(int axis) const;
    bool FitsContent(int axis) const { return !IsStretched(axis) && !_state.Given[axis]; }
    /// Puts it `inset` from the parent's left or top edge.
    void Place(int axis, float inset, float size);
    /// Sizes it without making that size a given one.
    void Fit(int axis, float size);

    void OnEnable() override;
    void OnParentChanged() override;
    void OnCopied(const Component& original, const CopyMap& map) override;

private:
    struct Authored;
    struct State {
        Vec2 AnchorMin{0, 0}, AnchorMax{1, 1}, Pivot{0.5f, 0.5f}, SizeDelta;
        Vec2 AnchorPoint;  // in the parent's space
        Vec2 Size;
        std::array<bool, 2> Given{};
        float Grow = 0;
        bool Floats = false;
    };

    bool IsStretched(int axis) const { return _state.AnchorMin[axis] != _state.AnchorMax[axis]; }
    Rect ParentRect() const;
    void Apply(const Authored& authored);
    /// Follows the parent's rectangle and takes the children along. Says whether the size changed.
    bool Follow(const Rect& parent);
    void CarryChildren(const Object& parent) const;
    void FollowAndRelayOut();

    State _state;
    Rect _carried;                              // the rectangle that the children last followed
    std::shared_ptr<const Authored> _authored;  // the attributes so far, which may come in any order
};

}  // namespace engine
