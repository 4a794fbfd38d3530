/*
 * Measures and places the children of rows, columns and grids, one axis at a time. Measure reports
 * to the layout what the items need with padding and gaps, and Arrange later divides the room that
 * the group really got and hands each item its inset and length through Place. Both take their
 * children from Items, so they agree on which ones count.
 */
#include "engine/canvas/layout/layout_groups.h"

#include "engine/types/type_builder.h"

namespace engine {
namespace {

float ShareBefore(ELayoutAlign align) {
    // Stretch counts as Start here; the callers do the stretching themselves.
    return align == ELayoutAlign::Center ? 0.5f : (align == ELayoutAlign::End ? 1.0f : 0.0f);
}

float SpanOf(int count, float size, float spacing) {
    // Three items of 100 with gaps of 10 span 320. With a size of 0 only the gaps remain, 20.
    return count > 0 ? count * (size + spacing) - spacing : 0;
}

}  // namespace

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& type) {
    type.Base<CanvasElement>().Field("padding", &LayoutGroup::_padding).Field("collapse", &LayoutGroup::_collapse);
}

std::vector<RectTransform*> LayoutGroup::Items() const {
    std::vector<RectTransform*> items;
    for (Object* child : Owner().Children()) {
        if (!child->ActiveSelf()) continue;
        // IsCollapsed asks the child group for its own items, so nested groups that collapse
        // vanish from the inside out.
        if (const auto* group = child->Get<LayoutGroup>(); group && group->Enabled() && group->IsCollapsed()) continue;
        if (RectTransform& rect = RectTransform::Of(*child); !rect.Floats()) items.push_back(&rect);
    }
    return items;
}

void LinearLayout::Describe(TypeBuilder<LinearLayout>& type) {
    type.Base<LayoutGroup>()
        .Field("spacing", &LinearLayout::_spacing)
        .Field("align", &LinearLayout::_align)
        .Field("justify", &LinearLayout::_justify)
        .Field("reverse", &LinearLayout::_reverse);
}

void LinearLayout::Measure(int axis, LayoutSize& size) const {
    const std::vector<RectTransform*> items = Items();
    Vec2 needed(axis == _axis ? SpanOf(static_cast<int>(items.size()), 0, _spacing) : 0);  // least and preferred
    for (const RectTransform* item : items) {
        const LayoutSize asked = Layout::Measure(*item, axis);
        const Vec2 pair(asked.Min, asked.Preferred);
        // Along the line the needs add up on top of the gaps; across it the largest one counts.
        needed = axis == _axis ? needed + pair : glm::max(needed, pair);
    }
    // The maximum keeps what another element of the same object has already asked for.
    size.Min = std::max(size.Min, needed[0] + Padding().Sum(axis));
    size.Preferred = std::max(size.Preferred, needed[1] + Padding().Sum(axis));
}

void LinearLayout::Arrange(int axis) {
    axis == _axis ? ArrangeAlong() : ArrangeAcross(axis);
}

void LinearLayout::ArrangeAlong() {
    std::vector<RectTransform*> items = Items();
    // Only the order along the line is reversed, as placing across it does not depend on order.
    if (_reverse) std::reverse(items.begin(), items.end());
    const int count = static_cast<int>(items.size());

    std::vector<LayoutSize> asked;
    LayoutSize total;
    for (const RectTransform* item : items) {
        LayoutSize& size = asked.emplace_back(Layout::Measure(*item, _axis));
        if (size.Flexible > 0) size.Min = size.Preferred = 0;  // so that equal shares come out equal
        total = {total.Min + size.Min, total.Preferred + size.Preferred, total.Flexible + size.Flexible};
    }

    const float room = Room(_axis) - SpanOf(count, 0, _spacing);
    // Where room is short, all items stand at the same point between least and preferred. Two
    // items of 50 to 100 in a room of 150 give 0.5, so each gets 75.
    const float comfort = room < total.Preferred ? InverseLerp(total.Min, total.Preferred, room) : 1;
    const float spare = std::max(0.0f, room - total.Preferred);
    // Growing items use up the spare room, so `_justify` shows only where nothing grows.
    const float unused = total.Flexible > 0 ? 0 : spare;
    // Stretch with 60 unused and three items adds 30 to each of the two gaps. A single item has no
    // gap to widen.
    const float gap = _spacing + (_justify == ELayoutAlign::Stretch && count > 1 ? unused / (count - 1) : 0);

    float inset = Padding().Leading(_axis) + unused * ShareBefore(_justify);
    for (int i = 0; i < count; ++i) {
        const LayoutSize& size = asked[i];
        // With 90 spare, shares of 1 and 2 become 30 and 60.
        const float length =
            size.Flexible > 0 ? spare * size.Flexible / total.Flexible : Lerp(size.Min, size.Preferred, comfort);
        items[i]->Place(_axis, inset, length);
        inset += length + gap;
    }
}

void LinearLayout::ArrangeAcross(int axis) {
    const float room = Room(axis);
    for (RectTransform* item : Items()) {
        float length = room;
        // A given size holds even in a stretching line. Other items there skip the measuring and
        // take the whole room.
        if (_align != ELayoutAlign::Stretch || item->GivenSize(axis)) {
            const LayoutSize asked = Layout::Measure(*item, axis);
            // An item that asks for nothing keeps the full room instead of shrinking to 0.
            if (asked.Preferred > 0) length = Clamp(room, asked.Min, asked.Preferred);
        }
        // When the least size exceeds the room, the difference is negative and a centered item
        // sticks out equally on both sides.
        item->Place(axis, Padding().Leading(axis) + (room - length) * ShareBefore(_align), length);
    }
}

void RowLayout::Describe(TypeBuilder<RowLayout>& type) {
    type.Base<LinearLayout>().Named("Row");
}

void ColumnLayout::Describe(TypeBuilder<ColumnLayout>& type) {
    type.Base<LinearLayout>().Named("Column");
}

void GridLayout::Describe(TypeBuilder<GridLayout>& type) {
    type.Base<LayoutGroup>()
        .Named("Grid")
        .Field("cell", &GridLayout::_cell)
        .Field("spacing", &GridLayout::_spacing)
        .Field("columns", &GridLayout::_columns)
        .Field("align", &GridLayout::_align);
}

int GridLayout::ColumnCount() const {
    constexpr float kSlack = 0.001f;  // so that an exact fit survives rounding
    if (_columns > 0) return _columns;
    // Each column brings one gap but the last needs none, hence the extra gap in the room: 320
    // with cells of 100 and gaps of 10 is 330 / 110 = 3. The lower bounds keep the divisor above 0
    // and the count at 1 or more.
    return std::max(1, FloorToInt((Room(kHorizontal) + _spacing.x + kSlack) / std::max(1.0f, _cell.x + _spacing.x)));
}

void GridLayout::Measure(int axis, LayoutSize& size) const {
    const int count = static_cast<int>(Items().size());
    // The width asks for one cell when no column count is set, since the count that fits follows
    // from the width itself. Rows round up: 7 items in 3 columns need 3.
    const int cells = axis == kHorizontal ? std::max(_columns, 1) : (count + ColumnCount() - 1) / ColumnCount();
    size.Preferred = std::max(size.Preferred, SpanOf(cells, _cell[axis], _spacing[axis]) + Padding().Sum(axis));
    // Rows do not give way when the parent's line is short.
    if (axis == kVertical) size.Min = size.Preferred;
}

void GridLayout::Arrange(int axis) {
    const int columns = ColumnCount();
    const float spare = axis == kHorizontal ? Room(axis) - SpanOf(columns, _cell.x, _spacing.x) : 0;
    // Three columns of 100 with gaps of 10 in a room of 350 leave 30 spare, so Stretch makes each
    // cell 110 wide. Heights keep the set size, as spare is 0 on that axis.
    const float cell = _cell[axis] + (_align == ELayoutAlign::Stretch ? spare / columns : 0);
    const float start = Padding().Leading(axis) + spare * ShareBefore(_align);
    int index = 0;
    for (RectTransform* item : Items()) {
        const int line = axis == kHorizontal ? index % columns : index / columns;
        item->Place(axis, start + line * (cell + _spacing[axis]), cell);
        ++index;
    }
}

}  // namespace engine
