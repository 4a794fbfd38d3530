#pragma once

#include "engine/canvas/graphics/sprite.h"
#include "engine/canvas/text/fonts.h"

namespace engine {

struct TextStyle {
    EFont Font = EFont::Body;
    float Size = 16;
    float LetterSpacing = 0;  // ems
    float LineHeight = 1.3f;  // ems
    bool Upper = false;
    bool Rich = true;  // whether <color>, <size>, <b>, <br> and <sprite> are tags
};

/// A character or an inline picture.
struct TextGlyph {
    char32_t Character = 0;
    EFont Font = EFont::Body;
    float Size = 0;
    float Advance = 0;
    std::optional<Color> Tint;
    Sprite Picture;
    float X = 0;  // from the start of its line
};

struct TextLine {
    size_t Begin = 0, End = 0;  // glyphs
    float Width = 0;
    float Top = 0;  // down from the top of the text
    float Height = 0;
    float Baseline = 0;  // down from the top of the text
};

/// A text broken into lines.
struct TextLayout {
    /// An inline picture's side, in ems.
    static constexpr float kPictureSize = 1.2f;

    /// Lines break at line feeds, and between words where they would be wider than `maxWidth`.
    TextLayout(std::string_view text, const TextStyle& style, float maxWidth = kInfinity);

    /// Drops what lies outside `room`, keeping at least one line, and marks each cut with an ellipsis.
    void Truncate(Vec2 room);

    std::vector<TextGlyph> Glyphs;
    std::vector<TextLine> Lines;  // at least one
    Vec2 Size;

private:
    void AddLine(size_t begin, size_t end, const TextStyle& style);
};

}  // namespace engine
