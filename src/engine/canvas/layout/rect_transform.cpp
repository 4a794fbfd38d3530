/*
 * Keeps a rectangle's size and position in step with its parent, from anchors, a pivot and a size
 * delta. Attributes are gathered in Authored and turned into that state by Apply. Follow then
 * derives the size and the anchor point from the parent's rectangle, and CarryChildren passes a
 * change on to the rectangles below. Setters go through FollowAndRelayOut, which also marks the
 * layout when the size changed, while Place and Fit are the way in for the layout itself.
 */
#include "engine/canvas/layout/rect_transform.h"

#include "engine/canvas/canvas_element.h"
#include "engine/canvas/layout/layout.h"
#include "engine/text/parse.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"

namespace engine {
namespace {

// Two corners as shares of the parent, from its bottom left. Where they coincide on an axis, the
// rectangle has a size of its own there; where they differ, it stretches with the parent.
struct Anchors {
    Vec2 Min, Max;
};

Anchors ParseAnchors(std::string_view text) {
    static const std::map<std::string_view, Anchors> kFills = {{"fill", {{0, 0}, {1, 1}}},
                                                               {"fill-top", {{0, 1}, {1, 1}}},
                                                               {"fill-bottom", {{0, 0}, {1, 0}}},
                                                               {"fill-middle", {{0, 0.5f}, {1, 0.5f}}},
                                                               {"fill-left", {{0, 0}, {0, 1}}},
                                                               {"fill-right", {{1, 0}, {1, 1}}},
                                                               {"fill-center", {{0.5f, 0}, {0.5f, 1}}}};
    if (const auto fill = kFills.find(text); fill != kFills.end()) return fill->second;
    if (!Contains(text, " ")) return {Alignment::Parse(text).Point, Alignment::Parse(text).Point};
    // Insets serves only to read the numbers, here as low x, low y, high x, high y. Two numbers
    // give a point: "0.5 1" puts both corners at the middle of the top edge.
    const Insets corners = Insets::Parse(text);
    return {{corners.Left, corners.Top}, {corners.Right, corners.Bottom}};
}

/// A width or height as written: a number, "auto" to fit the content, or "fill" for the same as none.
struct Extent {
    static Extent Parse(std::string_view text) {
        if (text == "fill") return {};
        // "auto" counts as written but has no value, which Apply tells apart from no extent at
        // all.
        return {true, text == "auto" ? std::nullopt : std::optional(engine::Parse<float>(text))};
    }

    bool Written = false;
    std::optional<float> Value;
};

}  // namespace

// The attributes as written. They are kept because each one affects how the others are read, so
// Apply can work from the full set after every new one, in whatever order they come.
struct RectTransform::Authored {
    bool Read(std::string_view name, std::string_view value) {
        if (name == "anchor") {
            Anchor = ParseAnchors(value);
        } else if (name == "offset") {
            Offset = ParseAs<Vec2>(value);
        } else if (name == "size") {
            const std::vector<std::string> words = Split(value, ' ');
            if (words.size() > 2) throw std::invalid_argument("expected a width and a height");
            // A single word is both front and back and sets both sides.
            Extents = {Extent::Parse(words.front()), Extent::Parse(words.back())};
        } else if (name == "width" || name == "height") {
            Extents[name == "width" ? kHorizontal : kVertical] = Extent::Parse(value);
        } else if (name == "margin") {
            Margin = Insets::Parse(value);
        } else if (name == "pivot") {
            Pivot = Contains(value, " ") ? ParseAs<Vec2>(value) : Alignment::Parse(value).Point;
        } else if (name == "grow") {
            Grow = Parse<float>(value);
        } else if (name == "float") {
            Floats = Parse<bool>(value);
        } else {
            return false;
        }
        return true;
    }

    std::optional<Anchors> Anchor;
    std::optional<Vec2> Pivot;
    std::array<Extent, 2> Extents;
    Vec2 Offset;
    Insets Margin;
    float Grow = 0;
    bool Floats = false;
};

void RectTransform::Describe(TypeBuilder<RectTransform>&) {}

bool RectTransform::ReadAttribute(Object& object, std::string_view name, std::string_view value) {
    const auto* existing = object.Get<RectTransform>();
    // Reading goes into a copy, so a value that throws leaves the existing attributes as they
    // were.
    Authored authored = existing && existing->_authored ? *existing->_authored : Authored();
    if (!authored.Read(name, value)) return false;
    Of(object).Apply(authored);
    return true;
}

void RectTransform::Apply(const Authored& authored) {
    _authored = std::make_shared<Authored>(authored);
    const Vec2 low(authored.Margin.Left, authored.Margin.Bottom), high(authored.Margin.Right, authored.Margin.Top);
    Vec2 position = authored.Offset;
    for (int axis : {kHorizontal, kVertical}) {
        const Extent& extent = authored.Extents[axis];
        // Decided for each axis alone: with just a width of 200, the rectangle is centered and 200
        // wide but fills the parent's height.
        const Anchors anchors =
            authored.Anchor.value_or(extent.Written ? Anchors{Vec2(0.5f), Vec2(0.5f)} : Anchors{Vec2(0), Vec2(1)});
        _state.AnchorMin[axis] = anchors.Min[axis];
        _state.AnchorMax[axis] = anchors.Max[axis];
        // Without a written pivot, a fixed side takes its anchor as pivot, so one anchored at the
        // right edge lies inside that edge.
        const float pivot = authored.Pivot ? (*authored.Pivot)[axis] : (IsStretched(axis) ? 0.5f : anchors.Min[axis]);
        _state.Pivot[axis] = pivot;
        _state.Given[axis] = !IsStretched(axis) && extent.Value;
        // A stretched side ignores a written number and loses its margins: 30 and 10 give -40, so
        // a parent of 300 leaves 260.
        _state.SizeDelta[axis] = IsStretched(axis) ? -low[axis] - high[axis] : extent.Value.value_or(0);
        // Moves the pivot so that each margin ends up on its own side. With 30 and 10 around a
        // pivot of 0.5 the shift is 10, and the 260 above run from 30 to 290.
        position[axis] += low[axis] * (1 - pivot) - high[axis] * pivot;
    }
    _state.Grow = authored.Grow;
    _state.Floats = authored.Floats;
    // The position goes in before following, because Follow reads it back and keeps it when the
    // anchor point moves.
    SetAnchoredPosition(position);
    FollowAndRelayOut();
}

Rect RectTransform::GetRect() const {
    // Only active rectangles are carried along by their parents; the others catch up when asked.
    if (!IsActiveAndEnabled()) const_cast<RectTransform*>(this)->Follow(ParentRect());
    // The origin is the pivot: a size of (100, 40) with the pivot (0.5, 0) runs from (-50, 0) to
    // (50, 40).
    return Rect::FromCorners(-_state.Size * _state.Pivot, _state.Size * (1.0f - _state.Pivot));
}

void RectTransform::SetSize(int axis, float size) {
    Vec2 delta = _state.SizeDelta;
    // Adding the difference works for stretched sides too, where the delta is not the size itself.
    delta[axis] += size - Size()[axis];
    _state.Given[axis] = true;
    SetSizeDelta(delta);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == _state.AnchorMin && max == _state.AnchorMax) return;
    // A side that stops stretching takes its size delta as its given size. This must be worked out
    // before the old anchors are overwritten.
    for (int axis : {kHorizontal, kVertical}) _state.Given[axis] |= IsStretched(axis) && min[axis] == max[axis];
    _state.AnchorMin = min;
    _state.AnchorMax = max;
    FollowAndRelayOut();
}

void RectTransform::SetPivot(Vec2 pivot) {
    _state.Pivot = pivot;
    FollowAndRelayOut();
}

Vec2 RectTransform::AnchoredPosition() const {
    return Vec2(Owner().LocalPosition()) - _state.AnchorPoint;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    const Vec3 local(_state.AnchorPoint + position, Owner().LocalPosition().z);
    if (local != Owner().LocalPosition()) Owner().SetLocalPosition(local);
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    if (sizeDelta == _state.SizeDelta) return;
    // Only a side whose delta changes becomes given; the other may go on fitting its content.
    for (int axis : {kHorizontal, kVertical}) _state.Given[axis] |= sizeDelta[axis] != _state.SizeDelta[axis];
    _state.SizeDelta = sizeDelta;
    FollowAndRelayOut();
}

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    SetSizeDelta(max - min);
    // For a pivot of 0.5, offsets of 10 and -10 give a delta of -20 and a position of 0.
    SetAnchoredPosition(min + (max - min) * Pivot());
}

bool RectTransform::ContainsScreenPoint(Vec2 pixel) const {
    const std::optional<Vec2> local = ScreenToLocal(pixel);
    return local && GetRect().Contains(*local);
}

void RectTransform::SetFloats(bool floats) {
    // Marked before and after, because floating decides whether the parent places this rectangle
    // and so which root is found. Both the layout it leaves and the one it joins are rebuilt.
    Layout::MarkDirty(Owner());
    _state.Floats = floats;
    Layout::MarkDirty(Owner());
}

std::optional<float> RectTransform::GivenSize(int axis) const {
    return _state.Given[axis] ? std::optional(_state.SizeDelta[axis]) : std::nullopt;
}

void RectTransform::Place(int axis, float inset, float size) {
    const float pivot = _state.Pivot[axis];
    Vec2 position = AnchoredPosition();
    // The inset counts from the left or the top, and y points up. An inset of 20 and a height of
    // 40 with a pivot of 0.5 give -40, which covers -20 to -60 below the top.
    position[axis] = axis == kHorizontal ? inset + size * pivot : -inset - size * (1 - pivot);
    _state.AnchorMin[axis] = _state.AnchorMax[axis] = axis == kHorizontal ? 0 : 1;
    // Fit leaves Given alone, so a size chosen by the layout is not taken for a written one next
    // time. The position is set afterwards, against the anchor point that Fit has moved.
    Fit(axis, size);
    SetAnchoredPosition(position);
}

void RectTransform::Fit(int axis, float size) {
    const Rect parent = ParentRect();
    // The reverse of the size in Follow: 200 wanted in a parent of 300 with anchors at 0 and 1
    // stores -100.
    _state.SizeDelta[axis] = size - parent.Size()[axis] * (_state.AnchorMax[axis] - _state.AnchorMin[axis]);
    Follow(parent);
}

void RectTransform::OnEnable() {
    // Parents skip inactive children when they change, so the rectangle catches up here before its
    // layout is marked.
    Follow(ParentRect());
    Layout::MarkDirty(Owner());
}

void RectTransform::OnParentChanged() {
    FollowAndRelayOut();
}

void RectTransform::OnCopied(const Component& original, const CopyMap&) {
    _state = static_cast<const RectTransform&>(original)._state;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = Owner().Parent() ? Owner().Parent()->GetInParent<RectTransform>() : nullptr;
    return parent ? parent->GetRect() : Rect();
}

bool RectTransform::Follow(const Rect& parent) {
    // Read before the anchor point changes and put back after it, so that the distance from the
    // anchors survives a move of the parent.
    const Vec2 position = AnchoredPosition();
    const Vec2 span = _state.AnchorMax - _state.AnchorMin;
    const Vec2 point = parent.Min() + parent.Size() * (_state.AnchorMin + span * _state.Pivot);
    if (std::exchange(_state.AnchorPoint, point) != point) SetAnchoredPosition(position);

    const Vec2 size = parent.Size() * span + _state.SizeDelta;
    const bool resized = std::exchange(_state.Size, size) != size;
    // The rectangle also shifts with the pivot, so children are carried on a change of pivot too,
    // though only a change of size is returned.
    if (IsActiveAndEnabled() && std::exchange(_carried, GetRect()) != GetRect()) CarryChildren(Owner());
    return resized;
}

void RectTransform::CarryChildren(const Object& parent) const {
    for (Object* child : parent.Children()) {
        if (!child->ActiveSelf()) continue;
        auto* rect = child->Get<RectTransform>();
        if (!rect) {
            // An object without a rectangle is passed through: its children follow this one
            // directly.
            CarryChildren(*child);
        } else if (rect->Follow(_carried) && !Layout::IsPlacedByParent(*rect)) {
            // Rectangles placed by a group are left to the rebuild of that group.
            Layout::MarkDirty(*child);
        }
    }
}

void RectTransform::FollowAndRelayOut() {
    if (IsActiveAndEnabled() && Follow(ParentRect())) Layout::MarkDirty(Owner());
}

}  // namespace engine
