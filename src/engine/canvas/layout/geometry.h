#pragma once

// Interface space has x to the right and y up, in units of which a screen is 720 high.

#include "engine/math/math.h"

namespace engine {

template <class T>
class TypeBuilder;

inline constexpr int kHorizontal = 0;
inline constexpr int kVertical = 1;

/// Distances from the four edges. Written as "all", "sides ends" or "left top right bottom".
struct Insets {
    static void Describe(TypeBuilder<Insets>& type);
    static Insets Parse(std::string_view text);

    /// Left or top, where layouts begin.
    float Leading(int axis) const { return axis == kHorizontal ? Left : Top; }
    float Sum(int axis) const { return axis == kHorizontal ? Left + Right : Top + Bottom; }
    bool operator==(const Insets&) const = default;

    float Left = 0, Top = 0, Right = 0, Bottom = 0;
};

/// One of nine points of a rectangle, written as "top-left", "top", "center", "right", "bottom-right" and so on.
struct Alignment {
    static void Describe(TypeBuilder<Alignment>& type);
    static Alignment Parse(std::string_view name);

    /// 0 at the left or top, 1 at the right or bottom.
    float FromLeading(int axis) const { return axis == kHorizontal ? Point.x : 1 - Point.y; }

    Vec2 Point{0.5f, 0.5f};  // from the bottom left corner, 0 to 1
};

/// What a rectangle asks for along one axis.
struct LayoutSize {
    float Min = 0;
    float Preferred = 0;
    float Flexible = 0;  // its share of spare room
};

/// A transform as it shows on the flat screen. Unlike the matrix, it has an inverse when the z scale is 0.
struct FlatTransform {
    FlatTransform() = default;
    explicit FlatTransform(const Mat4& matrix) : X(matrix[0]), Y(matrix[1]), Origin(matrix[3]) {}

    Vec2 Apply(Vec2 local) const { return Origin + X * local.x + Y * local.y; }
    /// None when the plane is seen edge-on or scaled to nothing.
    std::optional<Vec2> Unapply(Vec2 screen) const;
    /// The upright rectangle around the transformed one.
    Rect Enclose(const Rect& local) const;
    bool IsUpright() const { return X.y == 0 && Y.x == 0 && X.x > 0 && Y.y > 0; }

    Vec2 X{1, 0}, Y{0, 1}, Origin;
};

/// Has no area when the two do not meet.
Rect Intersection(const Rect& a, const Rect& b);
Rect Expanded(const Rect& rect, float margin);

}  // namespace engine
