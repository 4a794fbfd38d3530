/*
 * Reads insets and alignments from text and does the arithmetic on rectangles and flat transforms
 * that layout and hit tests need. Both parsers throw on text they do not know.
 */
#include "engine/canvas/layout/geometry.h"

#include "engine/text/parse.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"

namespace engine {

void Insets::Describe(TypeBuilder<Insets>& type) {
    type.Parser(&Parse);
}

Insets Insets::Parse(std::string_view text) {
    std::vector<float> n;
    for (const std::string& word : Split(text, ' ', ESplit::SkipEmpty)) n.push_back(engine::Parse<float>(word));
    // "8 4" becomes 8 left and right, 4 top and bottom; a single number is front and back at once
    // and fills all four.
    if (n.size() == 1 || n.size() == 2) return {n.front(), n.back(), n.front(), n.back()};
    if (n.size() == 4) return {n[0], n[1], n[2], n[3]};
    throw std::invalid_argument("expected one, two or four numbers");
}

void Alignment::Describe(TypeBuilder<Alignment>& type) {
    type.Parser(&Parse);
}

Alignment Alignment::Parse(std::string_view name) {
    // Rows run from the bottom, since y points up: "top" is row 2, column 1, so (1, 2) / 2 = (0.5,
    // 1).
    constexpr std::string_view kNames[3][3] = {
        {"bottom-left", "bottom", "bottom-right"}, {"left", "center", "right"}, {"top-left", "top", "top-right"}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (kNames[row][column] == name) return {Vec2(column, row) / 2.0f};
        }
    }
    throw std::invalid_argument("\"" + std::string(name) + "\" is no point of a rectangle");
}

std::optional<Vec2> FlatTransform::Unapply(Vec2 screen) const {
    const float determinant = X.x * Y.y - X.y * Y.x;
    if (std::abs(determinant) < 1e-12f) return std::nullopt;
    const Vec2 p = screen - Origin;
    // Cramer's rule for p = X * x + Y * y, which is why a determinant near 0 has to return first.
    return Vec2(p.x * Y.y - p.y * Y.x, p.y * X.x - p.x * X.y) / determinant;
}

Rect FlatTransform::Enclose(const Rect& local) const {
    const Vec2 center = Apply(local.Center());
    // Half the extent on each screen axis. The absolute values keep it right when an axis is
    // turned or mirrored.
    const Vec2 reach = (glm::abs(X * local.width) + glm::abs(Y * local.height)) / 2.0f;
    return Rect::FromCorners(center - reach, center + reach);
}

Rect Intersection(const Rect& a, const Rect& b) {
    const Vec2 min = glm::max(a.Min(), b.Min());
    // Where the two do not meet, the upper corner is held at the lower one, so the size is 0 and
    // not negative.
    return Rect::FromCorners(min, glm::max(min, glm::min(a.Max(), b.Max())));
}

Rect Expanded(const Rect& rect, float margin) {
    return Rect::FromCorners(rect.Min() - margin, rect.Max() + margin);
}

}  // namespace engine
