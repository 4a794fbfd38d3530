/*
 * Holds a label's text, measures it for layouts and paints it. Changes to the text or its style go
 * through Invalidate, which drops the cached sizes and the shown layout and asks for a new layout
 * pass. Measure refills the sizes on demand, while Shown builds the layout fitted to the present
 * rectangle. Painting, the caret and hit testing all read that one layout, so they agree on where
 * each glyph stands.
 */
#include "engine/canvas/text/text.h"

#include "engine/canvas/graphics/painter.h"
#include "engine/frame/runtime.h"
#include "engine/types/type_builder.h"

namespace engine {
namespace {

constexpr float kCaretWidth = 2;
constexpr float kCaretBlinkSeconds = 1.1f;
constexpr Vec2 kTextShadowShift{1, -1.5f};

// A type of its own lets Service hold the function by type.
struct RunLocalizer {
    Text::LocalizerFunction Function;
};

}  // namespace

Text::LocalizerFunction& Text::Localizer() {
    return Service<RunLocalizer>().Function;
}

std::string Text::Localize(const std::string& key) {
    const LocalizerFunction& localizer = Localizer();
    return localizer ? localizer(key) : key;
}

// The caret and the cached measurements are not listed, since they are state of the run.
void Text::Describe(TypeBuilder<Text>& type) {
    type.Base<Graphic>()
        .Field("text", &Text::_text)
        .Field("key", &Text::_key)
        .Field("font", &Text::_font)
        .Field("size", &Text::_size)
        .Field("minSize", &Text::_minSize)
        .Field("letterSpacing", &Text::_letterSpacing)
        .Field("lineHeight", &Text::_lineHeight)
        .Field("align", &Text::_align)
        .Field("shadow", &Text::_shadow)
        .Field("wrap", &Text::_wrap)
        .Field("upper", &Text::_upper)
        .Field("rich", &Text::_rich);
}

void Text::SetText(std::string_view text) {
    // With a key set, _text is empty, so setting an empty text would look like no change although
    // the key must still go.
    if (_key.empty() && _text == text) return;
    _text = text;
    _key.clear();
    Invalidate();
}

void Text::SetTextKey(std::string key) {
    _key = std::move(key);
    _text.clear();
    Invalidate();
}

void Text::SetFontSize(float size) {
    if (std::exchange(_size, size) != size) Invalidate();
}

void Text::SetRich(bool rich) {
    if (std::exchange(_rich, rich) != rich) Invalidate();
}

void Text::SetCaret(std::optional<int> index, bool allSelected) {
    _caret = index;
    _allSelected = allSelected;
    // Restarts the blink, so the caret is lit right after it moves.
    _caretMovedAt = Time::UnscaledNow();
    // The measured sizes do not depend on the caret, but FitInto does, so only the fitted layout
    // is dropped.
    _shown.reset();
}

void Text::OnEnable() {
    Invalidate();
}

TextStyle Text::Style() const {
    return {_font, _size, _letterSpacing, _lineHeight, _upper, _rich};
}

void Text::Invalidate() {
    _naturalSize.reset();
    // No width that Measure looks up is negative, so the next wrapped measurement is made anew.
    _wrappedSize.x = -1;
    _shown.reset();
    MarkLayoutDirty();
}

void Text::Measure(int axis, LayoutSize& size) const {
    if (!_naturalSize) _naturalSize = TextLayout(GetText(), Style()).Size;
    float needed = (*_naturalSize)[axis];
    const float width = Rectangle().Width();
    // Height depends on the width already given: a text 300 wide in a rectangle of 200 is wrapped
    // to find its height. A width of zero counts as not known yet, and the unwrapped height is
    // used.
    if (axis == kVertical && _wrap && width > 0 && width < _naturalSize->x) {
        if (_wrappedSize.x != width) _wrappedSize = {width, TextLayout(GetText(), Style(), width).Size.y};
        needed = _wrappedSize.y;
    }
    size.Preferred = std::max(size.Preferred, needed);
}

const TextLayout& Text::Shown() const {
    const Vec2 room = Rectangle().Size();
    if (!_shown || _shownRoom != room) {
        // The room is compared on each call, because a resized rectangle does not pass through
        // Invalidate. A side of zero or less counts as unlimited.
        _shown = FitInto({room.x > 0 ? room.x : kInfinity, room.y > 0 ? room.y : kInfinity});
        _shownRoom = room;
    }
    return *_shown;
}

// Lays the text out again at each smaller size until it fits. From 17.5 with a floor of 14 it
// tries 17.5, 16.5, 15.5, 14.5 and 14, then truncates.
TextLayout Text::FitInto(Vec2 room) const {
    constexpr float kSlack = 0.5f;
    const std::string text = GetText();
    const TextStyle own = Style();
    // The floor never exceeds the text's own size, so a text of size 12 stays at 12 instead of
    // growing to 14.
    const float smallest = std::min(own.Size, std::max(_minSize, kSmallestSize));
    for (TextStyle style = own;; style.Size = std::max(smallest, style.Size - 1)) {
        TextLayout layout(text, style, _wrap ? room.x : kInfinity);
        // A single line is judged by its width alone, so a low rectangle does not shrink it.
        const bool fits =
            layout.Size.x <= room.x + kSlack && (layout.Lines.size() == 1 || layout.Size.y <= room.y + kSlack);
        if (fits || _caret) return layout;
        if (style.Size <= smallest) {
            layout.Truncate(room);
            return layout;
        }
    }
}

Vec2 Text::LineOrigin(const TextLine& line) const {
    const Rect rect = Rectangle().GetRect();
    return {rect.x + (rect.width - line.Width) * _align.Point.x,
            rect.Max().y - (rect.height - Shown().Size.y) * _align.FromLeading(kVertical) - line.Top};
}

Rect Text::CaretRect() const {
    const TextLayout& layout = Shown();
    const size_t index = std::min<size_t>(_caret.value_or(0), layout.Glyphs.size());
    // Stopping the search before the last line makes that line the answer when no other matches.
    // It relies on a layout having at least one line.
    const TextLine& line = *std::find_if(layout.Lines.begin(), layout.Lines.end() - 1,
                                         [&](const TextLine& candidate) { return index < candidate.End; });
    const float x = index > line.Begin ? layout.Glyphs[index - 1].X + layout.Glyphs[index - 1].Advance : 0;
    const Vec2 origin = LineOrigin(line);
    return {origin.x + x, origin.y - line.Height, kCaretWidth, line.Height};
}

int Text::IndexAt(Vec2 local) const {
    const TextLayout& layout = Shown();
    const TextLine& line = *std::find_if(layout.Lines.begin(), layout.Lines.end() - 1, [&](const TextLine& candidate) {
        return local.y > LineOrigin(candidate).y - candidate.Height;
    });
    const float x = local.x - LineOrigin(line).x;
    size_t index = line.Begin;
    // Passes each glyph whose middle is left of the point: one at 10 with advance 8 is passed at x
    // = 15 but not at 13. Stopping at a newline keeps the index on the clicked line.
    while (index < line.End && layout.Glyphs[index].Character != '\n' &&
           layout.Glyphs[index].X + layout.Glyphs[index].Advance / 2 < x) {
        ++index;
    }
    return static_cast<int>(index);
}

void Text::Paint(Painter& painter) const {
    const Color color = Shade(painter.State());
    Vec2 scroll;
    if (_caret) {
        const Rect rect = Rectangle().GetRect();
        Rect caret = CaretRect();
        // Moves text and caret by as much as the caret sticks out: with the right edge at 200 and
        // the caret ending at 230, x is -30. While the caret is inside, nothing moves.
        scroll = {std::min(0.0f, rect.Max().x - caret.Max().x), std::max(0.0f, rect.y - caret.y)};
        caret = Rect::FromCorners(caret.Min() + scroll, caret.Max() + scroll);
        if (_allSelected) painter.Fill({.Area = rect}, {.Tint = color.WithAlpha(0.25f)});
        const bool lit = Repeat(Time::UnscaledNow() - _caretMovedAt, kCaretBlinkSeconds) < kCaretBlinkSeconds / 2;
        if (lit) painter.Fill({.Area = caret}, {.Tint = color});
    }
    // Painted before the text so that it lies beneath, and faded along with the label.
    if (_shadow.a > 0) PaintGlyphs(painter, scroll + kTextShadowShift, _shadow.WithAlpha(_shadow.a * color.a), true);
    PaintGlyphs(painter, scroll, color, false);
}

void Text::PaintGlyphs(Painter& painter, Vec2 shift, Color color, bool isShadow) const {
    const TextLayout& layout = Shown();
    for (const TextLine& line : layout.Lines) {
        // Top minus Baseline is negative and takes the pen from the line's top down to its
        // baseline.
        const Vec2 start = LineOrigin(line) + shift + Vec2(0, line.Top - line.Baseline);
        for (size_t i = line.Begin; i < line.End; ++i) {
            const TextGlyph& glyph = layout.Glyphs[i];
            const Vec2 pen = start + Vec2(glyph.X, 0);
            // A colour from a tag still fades with the label; the shadow ignores such colours.
            const Color tint = glyph.Tint && !isShadow ? glyph.Tint->WithAlpha(glyph.Tint->a * color.a) : color;
            if (glyph.Picture) {
                const float side = glyph.Advance;
                // Centres the square on the height of capitals: with capitals 14 high and a side
                // of 24 it starts 5 below the baseline.
                const Rect area{pen.x, pen.y + (glyph.Size * Fonts::CapHeight(_font) - side) / 2, side, side};
                painter.Picture(glyph.Picture, area,
                                glyph.Picture.Glyph() || isShadow ? tint : Color::White().WithAlpha(color.a));
            } else if (glyph.Character > ' ') {
                painter.Glyph(glyph.Font, glyph.Character, glyph.Size, pen, tint);
            }
        }
    }
}

}  // namespace engine
