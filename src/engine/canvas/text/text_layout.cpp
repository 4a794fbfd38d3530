/*
 * Turns marked-up text into glyphs and breaks them into lines. The constructor first has
 * MarkupReader append every styled glyph with its advance, then walks them once to choose the
 * breaks. AddLine positions the glyphs of a line and adds its height to the total, so lines must
 * be added from top to bottom. Lines refer to glyphs by index, and Truncate shortens a finished
 * layout by moving those ends, without erasing glyphs.
 */
#include "engine/canvas/text/text_layout.h"

#include "engine/text/parse.h"
#include "engine/text/strings.h"
#include "engine/text/utf.h"

namespace engine {
namespace {

constexpr char32_t kEllipsis = U'…';
constexpr float kFitSlack = 0.01f;  // a text must fit the width that it asked for, rounding or not

/// Turns marked-up text into glyphs. What is no known tag stays text.
class MarkupReader {
public:
    // Keeps references to both arguments, so it must not outlive them.
    MarkupReader(const TextStyle& style, std::vector<TextGlyph>& glyphs) : _style(style), _glyphs(glyphs) {}

    void Read(std::string_view text) {
        while (!text.empty()) {
            const size_t close = _style.Rich && text[0] == '<' ? text.find('>') : text.npos;
            if (close != text.npos && ReadTag(text.substr(1, close - 1))) {
                text.remove_prefix(close + 1);
                continue;
            }
            // The search starts at the second character, so a '<' that opened no known tag is
            // taken as text and the loop always advances.
            const std::string_view run = text.substr(0, text.find('<', 1));
            const bool upper = _style.Upper || _style.Font == EFont::Heading;
            // Only the runs between tags are put in upper case, so tag names and values reach
            // ReadTag unchanged.
            for (char32_t character : ToUtf32(upper ? ToUpper(run) : std::string(run))) Add(character);
            text.remove_prefix(run.size());
        }
    }

private:
    // False leaves the tag standing as text. For color="#FF0000" the name is color and the value
    // #FF0000.
    bool ReadTag(std::string_view tag) {
        const std::string_view name = tag.substr(0, tag.find_first_of("= "));
        const std::string_view value = TrimView(tag.substr(name.size()), "=\" ");
        if (name == "color") return PushColor(value);
        if (name == "size") return PushSize(value);
        if (name == "sprite") {
            AddPicture(tag);
        } else if (tag == "/color") {
            // A closing tag without an opening one is swallowed without effect.
            if (!_colors.empty()) _colors.pop_back();
        } else if (tag == "/size") {
            if (!_sizes.empty()) _sizes.pop_back();
        } else if (tag == "b" || tag == "/b") {
            // Bold is a flag and not a stack, so the first closing tag ends it however deeply it
            // was nested.
            _bold = tag == "b";
        } else if (tag == "br") {
            Add('\n');
        } else {
            return tag == "i" || tag == "/i" || tag == "sup" || tag == "/sup";  // known, but drawn as plain text
        }
        return true;
    }

    bool PushColor(std::string_view value) {
        static const std::map<std::string_view, std::string_view> kNamed = {
            {"white", "#FFFFFF"}, {"red", "#F0594D"},    {"green", "#5CC98A"},  {"blue", "#4DA8F0"},
            {"grey", "#93A1B3"},  {"yellow", "#E8B04A"}, {"orange", "#F08A3C"}, {"black", "#000000"}};
        const std::optional<Color> color = Color::FromHex(kNamed.contains(value) ? kNamed.at(value) : value);
        if (color) _colors.push_back(*color);
        return color.has_value();
    }

    /// "80%", "+4" or "24".
    bool PushSize(std::string_view value) {
        constexpr float kLargest = 4;  // times the text's own size
        std::optional<float> size = TryParse<float>(TrimView(value, "%"));
        if (!size || !std::isfinite(*size)) return false;
        // Relative sizes start from the label's own size, not from an enclosing tag. At size 20,
        // "80%" gives 16 and "+4" gives 24, and results are held between 1 and 80. They therefore
        // shrink along when the label is laid out smaller.
        if (value.ends_with('%')) {
            *size *= _style.Size / 100;
        } else if (value.starts_with('+') || value.starts_with('-')) {
            *size += _style.Size;
        }
        _sizes.push_back(Clamp(*size, 1, _style.Size * kLargest));
        return true;
    }

    /// <sprite="set" name="item"> is the icon "set/item", or else "item"; <sprite name="item"> is "item".
    void AddPicture(std::string_view tag) {
        // Cut at the quotes, a tag with set and name gives five pieces and one with only a name
        // gives three; the name is the last but one in both.
        const std::vector<std::string> pieces = Split(tag, '"');
        const std::string name = pieces.size() > 2 ? pieces[pieces.size() - 2] : "";
        TextGlyph glyph = Styled(0);
        if (pieces.size() > 4) glyph.Picture = Sprite::Find(pieces[1] + "/" + name);
        if (!glyph.Picture) glyph.Picture = Sprite::Find(name);
        glyph.Advance = glyph.Size * TextLayout::kPictureSize;
        // An unknown picture adds no glyph, but its tag is still consumed.
        if (glyph.Picture) _glyphs.push_back(glyph);
    }

    void Add(char32_t character) {
        if (character == '\t') character = ' ';
        // Other control characters are dropped. A newline stays as a glyph, because the line
        // breaking looks for it.
        if (character < ' ' && character != '\n') return;
        TextGlyph glyph = Styled(character);
        // Letter spacing is in ems like the advance: (0.5 + 0.05) at size 20 makes 11.
        if (character != '\n')
            glyph.Advance = (Fonts::Advance(glyph.Font, character) + _style.LetterSpacing) * glyph.Size;
        _glyphs.push_back(glyph);
    }

    TextGlyph Styled(char32_t character) const {
        TextGlyph glyph;
        glyph.Character = character;
        // Bold changes only the body face; the other fonts look the same with it.
        glyph.Font = _bold && _style.Font == EFont::Body ? EFont::Strong : _style.Font;
        glyph.Size = _sizes.empty() ? _style.Size : _sizes.back();
        if (!_colors.empty()) glyph.Tint = _colors.back();
        return glyph;
    }

    const TextStyle& _style;
    std::vector<TextGlyph>& _glyphs;
    std::vector<Color> _colors;
    std::vector<float> _sizes;
    bool _bold = false;
};

}  // namespace

TextLayout::TextLayout(std::string_view text, const TextStyle& style, float maxWidth) {
    MarkupReader(style, Glyphs).Read(text);
    size_t begin = 0, wordStart = 0;
    float width = 0;
    for (size_t i = 0; i < Glyphs.size();) {
        const TextGlyph& glyph = Glyphs[i];
        // A space never overflows and may hang past the edge. Asking for i > begin gives each line
        // at least one glyph, so a very narrow width cannot stall the loop.
        const bool overflows = glyph.Character != ' ' && i > begin && width + glyph.Advance > maxWidth + kFitSlack;
        if (glyph.Character == '\n' || overflows) {
            // A newline belongs to the line that it ends. Otherwise the break falls after the last
            // space, or within the word if the line has none. With glyphs 10 wide and room for 50,
            // "aaa bb" overflows at the second b and breaks at index 4.
            const size_t end = glyph.Character == '\n' ? i + 1 : (wordStart > begin ? wordStart : i);
            AddLine(begin, end, style);
            // Goes back to the start of the carried word, whose glyphs are measured again on the
            // new line.
            i = begin = end;
            width = 0;
            continue;
        }
        width += glyph.Advance;
        ++i;
        if (glyph.Character == ' ') wordStart = i;
    }
    // Runs even for an empty text or after a final newline, so there is always a last line, which
    // Text relies on.
    AddLine(begin, Glyphs.size(), style);
}

void TextLayout::AddLine(size_t begin, size_t end, const TextStyle& style) {
    TextLine line{.Begin = begin, .End = end, .Top = Size.y};
    // An empty line has no glyph to take its height from, so it uses the style's size.
    float x = 0, largest = begin == end ? style.Size : 0;
    for (size_t i = begin; i < end; ++i) {
        Glyphs[i].X = x;
        x += Glyphs[i].Advance;
        // Trailing spaces do not count in the width, which keeps alignment by what is visible.
        if (Glyphs[i].Character != ' ' && Glyphs[i].Character != '\n') line.Width = x;
        largest = std::max(largest, Glyphs[i].Size);
    }
    line.Height = largest * style.LineHeight;
    // At size 20 with line height 1.3 and capitals of 0.7, the height is 26 and the baseline 20
    // below the top, leaving 6 above and 6 below the capitals.
    line.Baseline = line.Top + (line.Height + largest * Fonts::CapHeight(style.Font)) / 2;  // capitals in the middle
    Size = {std::max(Size.x, line.Width), Size.y + line.Height};
    Lines.push_back(line);
}

void TextLayout::Truncate(Vec2 room) {
    const size_t lineCount = Lines.size();
    while (Lines.size() > 1 && Size.y > room.y + kFitSlack) {
        // The top of the removed line is the summed height of those before it.
        Size.y = Lines.back().Top;
        Lines.pop_back();
    }
    for (TextLine& line : Lines) {
        // Once lines were dropped, the last one left gets an ellipsis even if it fits by itself.
        const bool linesFollowed = Lines.size() < lineCount && &line == &Lines.back();
        if (line.Begin == line.End || (line.Width <= room.x + kFitSlack && !linesFollowed)) continue;
        const float width = Fonts::Advance(Glyphs[line.Begin].Font, kEllipsis) * Glyphs[line.End - 1].Size;
        while (line.End > line.Begin + 1 && Glyphs[line.End - 1].X + width > room.x) --line.End;
        // The ellipsis takes the place of the last glyph kept, which need not be where the text
        // overflowed: with room for 100 and an ellipsis of 10, glyphs go until one starts at 90 or
        // less. The first glyph's place is always kept.
        TextGlyph& last = Glyphs[line.End - 1];
        last.Character = kEllipsis;
        // Painting prefers a picture to a character, so a leftover picture would hide the
        // ellipsis.
        last.Picture = {};
        line.Width = last.X + width;
    }
    Size.x = std::min(Size.x, room.x);
}

}  // namespace engine
