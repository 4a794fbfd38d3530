#pragma once

#include "engine/canvas/layout/layout.h"

namespace engine {

/// Base of what places the children of its object, and asks for the room that they need.
class LayoutGroup : public CanvasElement {
public:
    static void Describe(TypeBuilder<LayoutGroup>& type);

    const Insets& Padding() const { return _padding; }
    void SetPadding(const Insets& padding) { Change(_padding, padding); }
    /// The active children that do not float, but for collapsed groups.
    std::vector<RectTransform*> Items() const;
    /// A group set to `collapse` that holds no items takes neither room nor a gap in its parent's line.
    bool IsCollapsed() const { return _collapse && Items().empty(); }

    virtual void Arrange(int axis) = 0;
    void OnChildrenChanged() override { MarkLayoutDirty(); }

protected:
    /// The own size less the padding.
    float Room(int axis) const { return Rectangle().Size()[axis] - _padding.Sum(axis); }
    template <class T>
    void Change(T& setting, const T& value) {
        if (std::exchange(setting, value) != value) MarkLayoutDirty();
    }

private:
    Insets _padding;
    bool _collapse = false;
};

/// Across a line: where each item stands. Along it: where they all do, and `Stretch` spreads the gaps.
enum class ELayoutAlign : uint8_t { Start, Center, End, Stretch };

/// Items one after another. Those that grow share the spare room; where room is short, those without a given size
/// give way.
class LinearLayout : public LayoutGroup {
public:
    static void Describe(TypeBuilder<LinearLayout>& type);

    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { Change(_spacing, spacing); }

    void Measure(int axis, LayoutSize& size) const override;
    void Arrange(int axis) override;

protected:
    LinearLayout(int axis, ELayoutAlign align) : _axis(axis), _align(align) {}

private:
    void ArrangeAlong();
    void ArrangeAcross(int axis);

    int _axis;
    ELayoutAlign _align;
    ELayoutAlign _justify = ELayoutAlign::Start;
    float _spacing = 0;
    bool _reverse = false;
};

/// <Row>: left to right, each item in the middle of the height.
class RowLayout final : public LinearLayout {
public:
    static void Describe(TypeBuilder<RowLayout>& type);
    RowLayout() : LinearLayout(kHorizontal, ELayoutAlign::Center) {}
};

/// <Column>: top to bottom, each item as wide as the column.
class ColumnLayout final : public LinearLayout {
public:
    static void Describe(TypeBuilder<ColumnLayout>& type);
    ColumnLayout() : LinearLayout(kVertical, ELayoutAlign::Stretch) {}
};

/// <Grid>: cells of one size, row by row.
class GridLayout final : public LayoutGroup {
public:
    static void Describe(TypeBuilder<GridLayout>& type);

    void Measure(int axis, LayoutSize& size) const override;
    void Arrange(int axis) override;

private:
    int ColumnCount() const;

    Vec2 _cell{100, 100};
    Vec2 _spacing;
    int _columns = 0;                           // 0 for as many as fit
    ELayoutAlign _align = ELayoutAlign::Start;  // `Stretch` widens the cells to fill the row
};

}  // namespace engine
