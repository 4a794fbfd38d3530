/*
 * Collects the roots of changed layouts and rebuilds them in rounds, horizontal axis first.
 * MarkDirty climbs to the outermost rectangle that a change can affect and queues it, and Flush
 * empties the queue in the layout phase or when called. For each axis a rebuild fits the root to
 * its content through Measure, then lets the groups place their items from the top down.
 */
#include "engine/canvas/layout/layout.h"

#include "engine/canvas/layout/layout_groups.h"
#include "engine/types/type_builder.h"

namespace engine {
namespace {

/// One layout may resize the rectangle of another. More rounds than this mean that two of them are fighting.
constexpr int kMaxLayoutRounds = 16;

struct LayoutQueue : Trackable {
    LayoutQueue() {
        FrameLoop::At(EPhase::Layout).Connect(this, [] { Layout::Flush(); });
    }

    std::vector<Handle<RectTransform>> Roots;
    bool Busy = false;
    int Rebuilds = 0;
};

LayoutGroup* EnabledGroup(const Object& object) {
    auto* group = object.Get<LayoutGroup>();
    return group && group->Enabled() ? group : nullptr;
}

/// The outermost rectangle whose layout depends on this one.
RectTransform& LayoutRoot(RectTransform& rect) {
    return Layout::IsPlacedByParent(rect) ? LayoutRoot(RectTransform::Of(*rect.Owner().Parent())) : rect;
}

void ArrangeTree(RectTransform& rect, int axis) {
    LayoutGroup* group = EnabledGroup(rect.Owner());
    if (!group) return;
    // The group places its items first, because a nested group divides the size that it is given
    // here.
    group->Arrange(axis);
    for (RectTransform* item : group->Items()) ArrangeTree(*item, axis);
}

void RebuildRoot(RectTransform& root) {
    ++Service<LayoutQueue>().Rebuilds;
    // Widths are settled through the whole tree before any height is measured, so that a height
    // can depend on a width, as in GridLayout and AspectRatioFitter.
    for (int axis : {kHorizontal, kVertical}) {
        if (root.FitsContent(axis)) root.Fit(axis, Layout::Measure(root, axis).Preferred);
        ArrangeTree(root, axis);
    }
}

}  // namespace

void Layout::MarkDirty(Object& object) {
    auto* rect = object.ActiveInHierarchy() ? object.Get<RectTransform>() : nullptr;
    if (!rect) return;
    RectTransform& root = LayoutRoot(*rect);
    // A root that neither fits its content nor has an enabled group has nothing to rebuild.
    if (!root.FitsContent(kHorizontal) && !root.FitsContent(kVertical) && !EnabledGroup(root.Owner())) return;
    auto& roots = Service<LayoutQueue>().Roots;
    if (std::find(roots.rbegin(), roots.rend(), &root) == roots.rend()) roots.emplace_back(root);
}

void Layout::Flush() {
    auto& queue = Service<LayoutQueue>();
    // A call made from within a rebuild returns at once. What it marked stays queued for the next
    // round.
    if (std::exchange(queue.Busy, true)) return;
    for (int round = 0; round < kMaxLayoutRounds && !queue.Roots.empty(); ++round) {
        // The list is taken out of the queue first, so that marks made during the round go to a
        // new list and do not disturb this loop. Roots left after the last round wait for the next
        // flush.
        for (const Handle<RectTransform>& root : std::exchange(queue.Roots, {})) {
            // The root is looked up again, because an earlier rebuild or a new parent may have
            // changed what places this rectangle.
            if (root && root->Owner().ActiveInHierarchy()) Guarded("layout", [&] { RebuildRoot(LayoutRoot(*root)); });
        }
    }
    queue.Busy = false;
}

void Layout::Rebuild(Object& object) {
    MarkDirty(object);
    Flush();
}

int Layout::RebuildCount() {
    return Service<LayoutQueue>().Rebuilds;
}

LayoutSize Layout::Measure(const RectTransform& rect, int axis) {
    // A given size wins over both the content and the share of spare room.
    if (const std::optional<float> given = rect.GivenSize(axis)) return {*given, *given, 0};
    LayoutSize size;
    ForEachEnabled<CanvasElement>(rect.Owner(), [&](const CanvasElement& element) { element.Measure(axis, size); });
    // Overrides run after all elements have measured, so they have the last word whatever the
    // order of the components.
    ForEachEnabled<LayoutElement>(rect.Owner(), [&](const LayoutElement& element) { element.Override(axis, size); });
    return {size.Min, std::max(size.Min, size.Preferred), rect.Grow()};
}

bool Layout::IsPlacedByParent(const RectTransform& rect) {
    const Object* parent = rect.Owner().Parent();
    return parent && !rect.Floats() && EnabledGroup(*parent);
}

void LayoutElement::Describe(TypeBuilder<LayoutElement>& type) {
    type.Base<CanvasElement>()
        .Field("minWidth", &LayoutElement::_minWidth)
        .Field("minHeight", &LayoutElement::_minHeight)
        .Field("preferredWidth", &LayoutElement::_preferredWidth)
        .Field("preferredHeight", &LayoutElement::_preferredHeight)
        .Field("maxWidth", &LayoutElement::_maxWidth)
        .Field("maxHeight", &LayoutElement::_maxHeight)
        .Field("shrinks", &LayoutElement::_shrinks);
}

void LayoutElement::Override(int axis, LayoutSize& size) const {
    const Vec2 min(_minWidth, _minHeight), preferred(_preferredWidth, _preferredHeight), max(_maxWidth, _maxHeight);
    // The minimum comes down with the preferred size: 100 over a content minimum of 150 gives 100
    // for both.
    if (preferred[axis] >= 0) size = {std::min(size.Min, preferred[axis]), preferred[axis]};
    if (max[axis] >= 0) size = {std::min(size.Min, max[axis]), std::min(size.Preferred, max[axis])};
    // The minimum is applied after the maximum and beats it. With a maximum of 50 and a minimum of
    // 80, Preferred is 50 here and Layout::Measure raises it to 80.
    if (min[axis] >= 0) size.Min = min[axis];
    if (!_shrinks) size.Min = std::max(size.Min, size.Preferred);
}

void LayoutElement::Set(float& field, float value) {
    if (std::exchange(field, value) != value) MarkLayoutDirty();
}

void AspectRatioFitter::Describe(TypeBuilder<AspectRatioFitter>& type) {
    type.Base<CanvasElement>().Field("ratio", &AspectRatioFitter::_ratio);
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    if (std::exchange(_ratio, ratio) != ratio) MarkLayoutDirty();
}

void AspectRatioFitter::Measure(int axis, LayoutSize& size) const {
    if (_ratio <= 0) return;
    // With a ratio of 2, a height of 50 asks for a width of 100. This replaces what earlier
    // elements preferred, and it reads the other side as it stands at that moment.
    size.Preferred = axis == kHorizontal ? Rectangle().Height() * _ratio : Rectangle().Width() / _ratio;
}

}  // namespace engine
