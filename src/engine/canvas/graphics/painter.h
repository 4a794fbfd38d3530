#pragma once

#include "engine/canvas/canvas_element.h"
#include "engine/canvas/graphics/sprite.h"
#include "engine/canvas/text/fonts.h"
#include "engine/render/draw_list.h"

namespace engine {

enum class EFillMethod : uint8_t { None, Horizontal, Vertical, Radial };

/// Shows only a share of a shape: from the left, from the bottom, or clockwise from the top.
struct PartialFill {
    EFillMethod Method = EFillMethod::None;
    float Amount = 1;
    bool Reverse = false;
};

/// A rectangle with round corners; a circle when the radius is half its side or more.
struct RoundedRect {
    Rect Area;
    float Radius = 0;
    float Blur = 0;  // the width of its soft edge
    PartialFill Part{};
};

struct Brush {
    Color Tint = Color::White();
    std::optional<Color> FadeTo;  // at the bottom, or at the right
    bool FadesAcross = false;
    std::shared_ptr<const Texture> Image;
    Rect Uv{0, 0, 1, 1};                        // from the top left corner, v down
    float EffectAmount = 0;                     // of the material's flash, as a draw batch has it
    std::optional<float> Flare = std::nullopt;  // the flare material's progress, as a draw batch has it
};

/// Turns shapes and glyphs, given in an object's own space, into batches of triangles with smooth edges.
class Painter {
public:
    explicit Painter(DrawList& list) : _list(list) {}

    /// Starts on the next object.
    void Begin(const FlatTransform& toScreen, const CanvasState& state);
    const CanvasState& State() const { return _state; }

    void Fill(const RoundedRect& shape, const Brush& brush);
    /// A line along the inside of the shape's edge.
    void Stroke(const RoundedRect& shape, float width, const Brush& brush);
    /// As large as fits the area without distortion.
    void Picture(const Sprite& sprite, const Rect& area, Color tint, const PartialFill& part = {});
    void Glyph(EFont font, char32_t character, float size, Vec2 pen, Color color);
    void Line(Vec2 from, Vec2 to, float width, Color color);
    void ConvexPolygon(std::span<const Vec2> corners, Color color);
    /// Bends what lies behind the area, tinted by `tint`: a batch of its own.
    void Refract(const Rect& area, Color tint, const Refraction& bend);

private:
    struct Vertex {
        Vec2 Position, Uv;
        Color Tint;
    };
    /// An outline of a shape, `Inset` inside its edge.
    struct Contour {
        float Inset, Opacity;
    };

    Rect Snapped(const Rect& area) const;
    void Contours(const RoundedRect& shape, const Brush& brush, std::span<const Contour> contours, bool filled);
    void Quad(const Rect& area, const Brush& brush);
    /// Sets what the following polygons are drawn with and cut by. Without an image they take a solid spot of the
    /// glyph atlas, so that a panel and its text need one draw call.
    void Use(const std::shared_ptr<const Texture>& image, const Rect& area = {}, const PartialFill& part = {},
             float effectAmount = 0, std::optional<float> flare = std::nullopt);
    void Polygon(std::span<const Vertex> corners);
    void Emit(std::span<const Vertex> corners);
    static Vertex VertexAt(Vec2 position, const Rect& area, const Brush& brush, float opacity);
    /// Keeps the side of a polygon that `normal` points to.
    static std::vector<Vertex> Cut(std::span<const Vertex> corners, Vec2 point, Vec2 normal);

    DrawList& _list;
    FlatTransform _toScreen;
    CanvasState _state;
    float _scale = 1;  // pixels to a unit
    Rect _partArea;
    PartialFill _part;
    std::optional<Vec2> _solidUv;  // replaces the corners' own while drawing without an image
    std::vector<Vertex> _outer, _inner;
};

}  // namespace engine
