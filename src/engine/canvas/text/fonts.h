#pragma once

#include "engine/math/math.h"

namespace engine {

class Texture;

enum class EFont : uint8_t {
    Body,
    Strong,
    Heading,  // always in upper case
    Figure,   // the heading's face, with the case left alone
    Icons,
};

/// A glyph as it stands in an atlas.
struct GlyphImage {
    std::shared_ptr<const Texture> Atlas;  // null for a blank
    Rect Pixels;                           // from the pen, y up
    Rect Uv;                               // from its top left corner, v down
};

/// The faces under fonts/. Measures are in ems, so that text lays out alike on every screen; images are made for the
/// real pixel size. What a face lacks comes from the body face.
class Fonts {
public:
    /// A glyph is drawn at this many positions within a pixel, which keeps small text evenly spaced.
    static constexpr int kPhases = 3;

    static float Advance(EFont font, char32_t character);
    static float CapHeight(EFont font);
    /// 0 when the icon font has none of that name.
    static char32_t IconNamed(std::string_view name);
    /// Valid until the next call.
    static const GlyphImage& Image(EFont font, char32_t character, int pixelSize, int phase);
    /// A point of full coverage (`Uv` has no size) on the page that the next glyphs go to. Plain shapes drawn
    /// through it share one batch with the text round them.
    static GlyphImage Solid();
};

}  // namespace engine
