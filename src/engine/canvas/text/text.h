#pragma once

#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/text/text_layout.h"

namespace engine {

/// A label. What does not fit its rectangle shrinks as far as `minSize`, never under the smallest text size, and is
/// then cut off with an ellipsis.
class Text final : public Graphic {
public:
    /// The smallest size that a text shrinks to, at the designed screen size.
    static constexpr float kSmallestSize = 14;

    using LocalizerFunction = std::function<std::string(const std::string&)>;

    /// Translates the `key` of every label; the run's own. Without one a key stands for itself.
    static LocalizerFunction& Localizer();

    static void Describe(TypeBuilder<Text>& type);
    static std::string Localize(const std::string& key);

    std::string GetText() const { return _key.empty() ? _text : Localize(_key); }
    void SetText(std::string_view text);
    /// The text key that it shows, until a text is set.
    const std::string& TextKey() const { return _key; }
    void SetTextKey(std::string key);
    /// Looks the key up again, after the language has changed.
    void Retranslate() { Invalidate(); }

    float FontSize() const { return _size; }
    void SetFontSize(float size);
    void SetAlignment(Alignment alignment) { _align = alignment; }
    void SetRich(bool rich);
    /// As it is drawn in the present rectangle.
    const TextLayout& Shown() const;

    /// While a caret stands before that character, the text scrolls to keep it in sight instead of shrinking.
    void SetCaret(std::optional<int> index, bool allSelected = false);
    int IndexAt(Vec2 local) const;

    void Measure(int axis, LayoutSize& size) const override;
    void Paint(Painter& painter) const override;
    void OnEnable() override;

private:
    TextStyle Style() const;
    void Invalidate();
    TextLayout FitInto(Vec2 room) const;
    /// The top left corner of a line.
    Vec2 LineOrigin(const TextLine& line) const;
    Rect CaretRect() const;
    void PaintGlyphs(Painter& painter, Vec2 shift, Color color, bool isShadow) const;

    std::string _text;
    std::string _key;
    EFont _font = EFont::Body;
    float _size = 16;
    float _minSize = kSmallestSize;
    float _letterSpacing = 0;
    float _lineHeight = 1.3f;
    Alignment _align{{0, 0.5f}};
    Color _shadow = Color::Clear();
    bool _wrap = false;
    bool _upper = false;
    bool _rich = true;

    std::optional<int> _caret;
    bool _allSelected = false;
    float _caretMovedAt = 0;
    mutable std::optional<Vec2> _naturalSize;  // unwrapped
    mutable Vec2 _wrappedSize{-1, 0};          // the last width asked about, and the height at that width
    mutable std::optional<TextLayout> _shown;
    mutable Vec2 _shownRoom;
};

}  // namespace engine
