/*
 * Turns shapes, glyphs and lines into triangles in the draw list. Begin comes first for each
 * object, as it sets the transform, clip, alpha and scale that the later calls use. A drawing call
 * then picks its batch, through Use or by pushing one in Refract, and builds vertices in the
 * object's space. Polygon cuts them to a partial fill where there is one, and Emit moves them to
 * the screen and appends them to the last batch, so the batch must be chosen before any vertex is
 * sent.
 */
#include "engine/canvas/graphics/painter.h"

#include <cmath>

#include "engine/canvas/canvas.h"

namespace engine {
namespace {

constexpr float kPressedBrightness = 0.82f;

uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::lround(Clamp01(channel) * 255));
}

std::optional<PixelRect> ToPixels(const std::optional<Rect>& clip) {
    if (!clip) return std::nullopt;
    // Rounds both edges and takes the size from them, so clips that touch still touch in pixels:
    // 0.4 to 10.6 becomes 0 to 11, while rounding the width itself would give 10.
    const Vec2i min(RoundToInt(clip->x), RoundToInt(clip->y));
    return PixelRect{min.x, min.y, RoundToInt(clip->Max().x) - min.x, RoundToInt(clip->Max().y) - min.y};
}

/// Enough that no chord strays a tenth of a pixel from its arc.
int SegmentsPerCorner(float radiusInPixels) {
    // A radius of 16 pixels gives 7 segments. The lower limit keeps one for a radius of 0, as
    // Contours divides by the count.
    return Clamp(CeilToInt(1.75f * std::sqrt(radiusInPixels)), 1, 48);
}

}  // namespace

void Painter::Begin(const FlatTransform& toScreen, const CanvasState& state) {
    _toScreen = toScreen;
    _state = state;
    // The floor keeps divisions by the scale finite when an object is shrunk to nothing.
    _scale = std::max({Length(toScreen.X), Length(toScreen.Y), 1e-4f});
}

void Painter::Fill(const RoundedRect& shape, const Brush& brush) {
    // A clear picture may still flash.
    const bool clear = brush.Tint.a <= 0 && !brush.FadeTo && brush.EffectAmount <= 0;
    if (shape.Area.width <= 0 || shape.Area.height <= 0 || clear) return;
    Use(brush.Image, shape.Area, shape.Part, brush.EffectAmount, brush.Flare);
    const float half = 0.5f / _scale, blur = shape.Blur;
    if (blur > 0) {
        // Four outlines imitate a smooth falloff. With a blur of 16 the opacity is 0 at 8 outside
        // the edge, 0.12 at 4 outside, 0.88 at 4 inside and 1 at 8 inside.
        const Contour soft[] = {{-blur / 2, 0}, {-blur / 4, 0.12f}, {blur / 4, 0.88f}, {blur / 2, 1}};
        Contours(shape, brush, soft, true);
    } else if (shape.Radius <= 0 && _toScreen.IsUpright()) {
        // Snapped edges lie on pixel borders, so they need no soft rim.
        Quad(Snapped(shape.Area), brush);
    } else {
        // The rim is one pixel wide and centred on the edge.
        const Contour crisp[] = {{-half, 0}, {half, 1}};
        Contours(shape, brush, crisp, true);
    }
}

void Painter::Stroke(const RoundedRect& shape, float width, const Brush& brush) {
    if (shape.Area.width <= 0 || shape.Area.height <= 0 || width <= 0 || brush.Tint.a <= 0) return;
    Use(nullptr, shape.Area, shape.Part);
    const float half = 0.5f / _scale;
    // Whole pixels, and at least one, keep thin lines even: at scale 1.5 a width of 1 is 1.5
    // pixels, becomes 2, and goes back to 1.33 units.
    width = std::max(1.0f, std::round(width * _scale)) / _scale;
    const Contour line[] = {{-half, 0}, {half, 1}, {width - half, 1}, {width + half, 0}};
    Contours(shape, brush, line, false);
}

void Painter::Picture(const Sprite& sprite, const Rect& area, Color tint, const PartialFill& part) {
    if (!sprite) return;
    const Vec2 size = sprite.Size() * std::min(area.width / sprite.Size().x, area.height / sprite.Size().y);
    const Rect fitted = Rect::FromCorners(area.Center() - size / 2.0f, area.Center() + size / 2.0f);
    if (size.x <= 0) return;
    if (sprite.Glyph()) return Glyph(EFont::Icons, sprite.Glyph(), size.y, fitted.Min(), tint);
    Use(sprite.GetTexture(), fitted, part);
    Quad(fitted, {.Tint = tint});
}

void Painter::Refract(const Rect& area, Color tint, const Refraction& bend) {
    if (area.width <= 0 || area.height <= 0) return;
    _partArea = area;
    // This does not go through Use, so it clears the partial fill and the solid spot itself; else
    // those of the previous shape would still act on the quad.
    _part = {};
    _solidUv.reset();
    _list.Batches.push_back({nullptr, ToPixels(_state.Clip), static_cast<uint32_t>(_list.Indices.size()), 0, bend});
    Quad(area, {.Tint = tint});
}

void Painter::Glyph(EFont font, char32_t character, float size, Vec2 pen, Color color) {
    // At rest a glyph is drawn pixel for pixel. While it is scaled or turned, the same image is stretched.
    const float restScale = Canvas::ScaleFactor();
    const int pixelSize = std::max(1, RoundToInt(size * restScale));
    // Units to one pixel of the glyph image: size 20 at scale 1.5 gives 30 pixels and a unit of
    // 0.67.
    float unit = size / pixelSize;
    int phase = 0;
    if (_toScreen.IsUpright() && Approximately(_toScreen.X.x, restScale) && Approximately(_toScreen.Y.y, restScale)) {
        const Vec2 exact = _toScreen.Apply(pen);
        // Icons go to the nearest pixel. Text goes to the pixel on its left and keeps the rest as
        // a phase: at x 10.6 it starts at 10, and the 0.6 picks one of the kPhases images.
        const Vec2 whole(font == EFont::Icons ? std::round(exact.x) : std::floor(exact.x), std::round(exact.y));
        if (font != EFont::Icons) phase = std::min(Truncate((exact.x - whole.x) * Fonts::kPhases), Fonts::kPhases - 1);
        // The shift is in screen pixels, so it is divided by the scale before it moves the pen.
        pen += (whole - exact) / restScale;
        unit = 1 / restScale;
    }
    const GlyphImage& image = Fonts::Image(font, character, pixelSize, phase);
    if (!image.Atlas) return;
    Use(image.Atlas);
    Quad(Rect::FromCorners(pen + image.Pixels.Min() * unit, pen + image.Pixels.Max() * unit),
         {.Tint = color, .Uv = image.Uv});
}

void Painter::Line(Vec2 from, Vec2 to, float width, Color color) {
    const Vec2 along = Normalized(to - from), side = Vec2(-along.y, along.x) * (width / 2);
    const Vec2 corners[] = {from - side, to - side, to + side, from + side};
    ConvexPolygon(corners, color);
}

void Painter::ConvexPolygon(std::span<const Vec2> corners, Color color) {
    if (corners.size() < 3) return;
    Use(nullptr);
    Vec2 center;
    _inner.clear();
    for (const Vec2& corner : corners) {
        _inner.push_back({corner, {}, color});
        // The mean of the corners lies inside a convex polygon, which tells the outer side of each
        // edge below.
        center += corner / static_cast<float>(corners.size());
    }
    Emit(_inner);
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
        Vec2 out = Normalized(Vec2(b.y - a.y, a.x - b.x)) / _scale;
        // Turned away from the centre, so corners may be given in either direction.
        if (glm::dot(out, a - center) < 0) out = -out;
        const Vertex fringe[] = {
            {a, {}, color}, {b, {}, color}, {b + out, {}, color.WithAlpha(0)}, {a + out, {}, color.WithAlpha(0)}};
        Emit(fringe);
    }
}

Rect Painter::Snapped(const Rect& area) const {
    if (!_toScreen.IsUpright()) return area;
    const Vec2 min = glm::round(_toScreen.Apply(area.Min()));
    // Something thinner than a pixel still covers one instead of vanishing.
    const Vec2 max = glm::max(glm::round(_toScreen.Apply(area.Max())), min + 1.0f);
    return Rect::FromCorners(_toScreen.Unapply(min).value_or(area.Min()), _toScreen.Unapply(max).value_or(area.Max()));
}

void Painter::Contours(const RoundedRect& shape, const Brush& brush, std::span<const Contour> contours, bool filled) {
    const Rect area = Snapped(shape.Area);
    const float deepest = std::min(area.width, area.height) / 2;
    const float radius = Clamp(shape.Radius, 0, deepest);
    const int segments = SegmentsPerCorner((radius + shape.Blur) * _scale);
    constexpr Vec2 kQuadrants[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};

    // Emptied so that the first swap leaves `_outer` without points and the first outline draws no
    // band to a former shape.
    _inner.clear();
    for (const Contour& contour : contours) {
        std::swap(_outer, _inner);
        _inner.clear();
        // The arc shrinks as the outline moves inwards: radius 10 at inset 2 leaves 8. A negative
        // inset widens it, which rounds even a sharp corner's blur. The limit on the inset stops
        // outlines from crossing the middle.
        const float inset = std::min(contour.Inset, deepest), arc = std::max(radius - inset, 0.0f);
        for (int corner = 0; corner < 4; ++corner) {
            // The arc's centre lies inset plus arc from both sides: in a 100 by 40 area, inset 2
            // and arc 8 put it 40 and 10 from the middle.
            const Vec2 center = area.Center() + kQuadrants[corner] * (area.Size() / 2.0f - inset - arc);
            for (int step = 0; step <= segments; ++step) {
                const float angle = (corner + static_cast<float>(step) / segments) * kPi / 2;
                _inner.push_back(
                    VertexAt(center + Vec2(std::cos(angle), std::sin(angle)) * arc, area, brush, contour.Opacity));
            }
        }
        // Every outline has the same number of points in the same order, so equal indices face
        // each other across the band.
        for (size_t i = 0; i < _outer.size(); ++i) {
            const size_t next = (i + 1) % _outer.size();
            const Vertex band[] = {_outer[i], _outer[next], _inner[next], _inner[i]};
            Polygon(band);
        }
    }
    if (filled) Polygon(_inner);
}

void Painter::Quad(const Rect& area, const Brush& brush) {
    const Vertex corners[] = {VertexAt(area.Min(), area, brush, 1), VertexAt({area.Max().x, area.y}, area, brush, 1),
                              VertexAt(area.Max(), area, brush, 1), VertexAt({area.x, area.Max().y}, area, brush, 1)};
    Polygon(corners);
}

Painter::Vertex Painter::VertexAt(Vec2 position, const Rect& area, const Brush& brush, float opacity) {
    // Measured from the top left corner, to agree with uv and with a fade that ends at the bottom.
    const Vec2 share((position.x - area.x) / area.width, (area.Max().y - position.y) / area.height);
    const Color tint =
        brush.FadeTo ? Lerp(brush.Tint, *brush.FadeTo, brush.FadesAcross ? share.x : share.y) : brush.Tint;
    return {position, brush.Uv.Min() + brush.Uv.Size() * share, tint.WithAlpha(tint.a * opacity)};
}

void Painter::Use(const std::shared_ptr<const Texture>& image, const Rect& area, const PartialFill& part,
                  float effectAmount, std::optional<float> flare) {
    // Set even when the batch is reused, since the cut belongs to the shape and not to the batch.
    _partArea = area;
    _part = part;
    _solidUv.reset();
    std::shared_ptr<const Texture> drawn = image;
    if (!drawn) {
        const GlyphImage solid = Fonts::Solid();
        drawn = solid.Atlas;
        _solidUv = solid.Uv.Min();
    }
    const std::optional<PixelRect> clip = ToPixels(_state.Clip);
    const DrawBatch* last = _list.Batches.empty() ? nullptr : &_list.Batches.back();
    // Only the last batch may be joined, because going further back would change what covers what.
    // A refraction is never joined.
    if (last && last->Image == drawn && last->Clip == clip && !last->Bend && last->EffectAmount == effectAmount &&
        last->Flare == flare) {
        return;
    }
    _list.Batches.push_back(
        {std::move(drawn), clip, static_cast<uint32_t>(_list.Indices.size()), 0, {}, effectAmount, flare});
}

void Painter::Polygon(std::span<const Vertex> corners) {
    if (_part.Method == EFillMethod::None || _part.Amount >= 1) return Emit(corners);
    if (_part.Amount <= 0) return;
    const float sense = _part.Reverse ? -1 : 1;
    const Vec2 center = _partArea.Center();
    if (_part.Method != EFillMethod::Radial) {
        const Vec2 forward = (_part.Method == EFillMethod::Horizontal ? Vec2(1, 0) : Vec2(0, 1)) * sense;
        // At 0.25 of a width of 100 the cut lies 25 left of the centre and keeps what is left of
        // it. Reverse mirrors both the point and the side.
        return Emit(Cut(corners, center + forward * _partArea.Size() * (_part.Amount - 0.5f), -forward));
    }
    const float angle = _part.Amount * 2 * kPi;
    const Vec2 firstHalf(sense, 0), behindHand(-std::cos(angle) * sense, std::sin(angle));
    const bool pastHalf = _part.Amount > 0.5f;
    // One straight cut keeps half a turn at most, so a larger share is drawn in two pieces. At
    // 0.75 the right half is drawn whole, then the left half is cut to its lower quarter.
    if (pastHalf) Emit(Cut(corners, center, firstHalf));
    Emit(Cut(Cut(corners, center, pastHalf ? -firstHalf : firstHalf), center, behindHand));
}

std::vector<Painter::Vertex> Painter::Cut(std::span<const Vertex> corners, Vec2 point, Vec2 normal) {
    std::vector<Vertex> kept;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vertex &a = corners[i], &b = corners[(i + 1) % corners.size()];
        const float from = glm::dot(a.Position - point, normal), to = glm::dot(b.Position - point, normal);
        if (from >= 0) kept.push_back(a);
        if ((from >= 0) == (to >= 0)) continue;
        // The ends lie on different sides here, so the divisor is not 0. Distances 3 and -1 cross
        // at 0.75 of the way.
        const float t = from / (from - to);
        kept.push_back({Lerp(a.Position, b.Position, t), Lerp(a.Uv, b.Uv, t), Lerp(a.Tint, b.Tint, t)});
    }
    return kept;
}

void Painter::Emit(std::span<const Vertex> corners) {
    // A cut may leave nothing or a sliver without area.
    if (corners.size() < 3) return;
    const auto first = static_cast<uint32_t>(_list.Vertices.size());
    const float light = _state.Pressed ? kPressedBrightness : 1;
    for (const Vertex& corner : corners) {
        const Vec2 at = _toScreen.Apply(corner.Position);
        // A press darkens the colour channels only; the object's alpha scales the last one.
        const Color color = corner.Tint * Color{light, light, light, _state.Alpha};
        const Vec2 uv = _solidUv.value_or(corner.Uv);
        _list.Vertices.push_back(
            {at.x, at.y, uv.x, uv.y, {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}});
    }
    // A fan from the first corner, which fills convex polygons only: four corners give 0 1 2 and 0
    // 2 3.
    for (uint32_t i = 2; i < corners.size(); ++i)
        _list.Indices.insert(_list.Indices.end(), {first, first + i - 1, first + i});
    // Recounted from the batch's start, so several polygons can add to one batch.
    _list.Batches.back().IndexCount = static_cast<uint32_t>(_list.Indices.size()) - _list.Batches.back().FirstIndex;
}

}  // namespace engine
