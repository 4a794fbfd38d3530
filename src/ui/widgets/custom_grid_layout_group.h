#pragma once

#include "engine/canvas/layout/layout_groups.h"
#include "ui/layer.h"

namespace ui {

/// A grid that can start in any corner, centre its last row, and stretch its gaps to fill the rectangle.
class CustomGridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner : int32_t { UpperLeft, UpperRight, UpperCenter, LowerLeft, LowerRight, LowerCenter };
    enum class Axis : int32_t { Horizontal, Vertical };
    enum class Constraint : int32_t { Flexible, FixedColumnCount, FixedRowCount };

    static void Describe(TypeBuilder<CustomGridLayoutGroup>& type);

    void SetStartCorner(Corner corner) { Change(_startCorner, corner); }
    void SetStartAxis(Axis axis) { Change(_startAxis, axis); }
    Vec2 CellSize() const { return _cellSize; }
    void SetCellSize(Vec2 size) { Change(_cellSize, size); }
    void SetSpacing(Vec2 spacing) { Change(_spacing, spacing); }
    void SetConstraint(Constraint constraint) { Change(_constraint, constraint); }
    void SetConstraintCount(int count) { Change(_constraintCount, std::max(1, count)); }

    void Measure(int axis, LayoutSize& size) const override;
    void Arrange(int axis) override;

    bool StretchX = false;
    bool StretchY = false;
    /// Whether stretched cells touch the borders, instead of leaving a gap there too.
    bool BorderSpacing = false;

private:
    /// The columns or rows that the constraint or the room allows.
    int LinesAvailable(int axis, int count) const;
    float SpanOf(int axis, int lines) const { return (_cellSize[axis] + _spacing[axis]) * lines - _spacing[axis]; }

    Corner _startCorner = Corner::UpperLeft;
    Axis _startAxis = Axis::Horizontal;
    Vec2 _cellSize{100, 100};
    Vec2 _spacing;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
    Alignment _childAlignment{{0, 1}};
};

}  // namespace ui
