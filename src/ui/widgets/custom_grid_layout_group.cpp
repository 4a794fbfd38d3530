/*
 * Lays items out in a grid of equal cells. Measure turns the item count into lines and asks for a
 * size, and Arrange places the items; both take their line counts from LinesAvailable, which
 * follows the constraint or the room. In a flexible grid the width must be settled before the
 * height is measured, since the columns that fit decide how many rows follow.
 */
#include "ui/widgets/custom_grid_layout_group.h"

#include "engine/types/type_builder.h"

namespace ui {
namespace {

// Rounds up: 7 items at 3 a line give 1 + 6 / 3 = 3 lines, and 6 give 2. Zero needs its own case,
// since -1 / 3 truncates to 0 and would count one line.
int LinesFor(int count, int perLine) {
    return count == 0 ? 0 : 1 + (count - 1) / std::max(1, perLine);
}

}  // namespace

void CustomGridLayoutGroup::Describe(TypeBuilder<CustomGridLayoutGroup>& type) {
    using Grid = CustomGridLayoutGroup;
    type.Base<LayoutGroup>()
        .Field("m_StartCorner", &Grid::_startCorner)
        .Field("m_StartAxis", &Grid::_startAxis)
        .Field("m_CellSize", &Grid::_cellSize)
        .Field("m_Spacing", &Grid::_spacing)
        .Field("m_Constraint", &Grid::_constraint)
        .Field("m_ConstraintCount", &Grid::_constraintCount)
        .Field("childAlignment", &Grid::_childAlignment)
        .Field("StretchX", &Grid::StretchX)
        .Field("StretchY", &Grid::StretchY)
        .Field("BorderSpacing", &Grid::BorderSpacing);
}

int CustomGridLayoutGroup::LinesAvailable(int axis, int count) const {
    constexpr float kSlack = 0.001f;  // so that an exact fit survives rounding
    if (_constraint != Constraint::Flexible) {
        const int fixedAxis = _constraint == Constraint::FixedColumnCount ? kHorizontal : kVertical;
        return std::max(1, axis == fixedAxis ? _constraintCount : LinesFor(count, _constraintCount));
    }
    // The last cell needs no gap after it, so one spacing is added to the room: 320 units hold
    // three cells of 100 with gaps of 10, as 330 / 110, where 320 / 110 would give two.
    const float pitch = _cellSize[axis] + _spacing[axis];
    return pitch <= 0 ? std::numeric_limits<int>::max()
                      : std::max(1, FloorToInt((Room(axis) + _spacing[axis] + kSlack) / pitch));
}

void CustomGridLayoutGroup::Measure(int axis, LayoutSize& size) const {
    const int count = static_cast<int>(Items().size());
    int least = LinesAvailable(axis, count), preferred = least;
    if (_constraint == Constraint::Flexible) {
        least = axis == kHorizontal ? 1 : LinesFor(count, LinesAvailable(kHorizontal, count));
        // Prefers a near square: 10 items ask for 4 columns.
        preferred = axis == kHorizontal ? CeilToInt(std::sqrt(count)) : least;
    }
    size.Min = std::max(size.Min, Padding().Sum(axis) + SpanOf(axis, least));
    size.Preferred = std::max(size.Preferred, Padding().Sum(axis) + SpanOf(axis, preferred));
}

void CustomGridLayoutGroup::Arrange(int axis) {
    const std::vector<RectTransform*> items = Items();
    const int count = static_cast<int>(items.size());
    if (axis == kHorizontal) {  // places depend on the height too, so they wait for the other pass
        for (RectTransform* item : items) item->Place(kHorizontal, 0, _cellSize.x);
    }
    if (axis == kHorizontal || count == 0) return;

    const int main = _startAxis == Axis::Horizontal ? kHorizontal : kVertical;
    const int perLine = LinesAvailable(main, count);
    Vec2i used;
    used[main] = std::min(perLine, count);
    used[1 - main] = std::min(LinesAvailable(1 - main, count), LinesFor(count, perLine));

    Vec2 gap = _spacing, start;
    for (int each : {kHorizontal, kVertical}) {
        start[each] = Padding().Leading(each);
        if (each == kHorizontal ? StretchX : StretchY) {
            // With 400 units of room and three cells of 100, the spare 100 makes four gaps of 25,
            // one of them before the first cell, or with BorderSpacing two gaps of 50 between the
            // cells.
            gap[each] =
                (Room(each) - _cellSize[each] * used[each]) / std::max(1, used[each] + (BorderSpacing ? -1 : 1));
            if (!BorderSpacing) start[each] += gap[each];
        } else {
            start[each] += (Room(each) - SpanOf(each, used[each])) * _childAlignment.FromLeading(each);
        }
    }

    const bool fromRight = _startCorner == Corner::UpperRight || _startCorner == Corner::LowerRight;
    const bool centred =
        (_startCorner == Corner::UpperCenter || _startCorner == Corner::LowerCenter) && main == kHorizontal;
    // Zero when the last row is full, and then nothing shifts. Seven items in three columns leave
    // 1, which moves by (3 - 1) / 2 = 1 column.
    const int inLastRow = count % used.x;
    for (int index = 0; index < count; ++index) {
        Vec2 cell;
        cell[main] = static_cast<float>(index % perLine);
        cell[1 - main] = static_cast<float>(index / perLine);  // NOLINT(bugprone-integer-division): the line
        if (fromRight) cell.x = used.x - 1 - cell.x;
        // Rests on the enum's order, in which the three lower corners come last.
        if (_startCorner >= Corner::LowerLeft) cell.y = used.y - 1 - cell.y;
        // The start already holds the left padding once; adding it again would push the last row off the centre.
        if (centred && index >= count - inLastRow) cell.x += (used.x - inLastRow) / 2.0f;
        for (int each : {kHorizontal, kVertical})
            items[index]->Place(each, start[each] + cell[each] * (_cellSize[each] + gap[each]), _cellSize[each]);
    }
}

}  // namespace ui
