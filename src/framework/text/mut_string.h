#pragma once

#include "framework/layer.h"

namespace framework {

/// A text of fixed capacity, in UTF-16 units, for figures that change every frame. Nothing is written past its end.
class MutString {
public:
    explicit MutString(int capacity = 0);

    /// Fills the whole buffer and puts the cursor at its start.
    void Clear(char fill = '\0');
    void SetValue(int value, int minSize = 0);
    /// Pads with zeros in front to `minSize` digits, except 0 itself. A number that is too long keeps its last digits.
    void AppendValue(int value, int minSize = 0);
    /// Rounds halves to even. Writes nothing when the capacity is below `pointDigits` + 2.
    void AppendValue(float value, int pointDigits);
    /// Writes all of the text or nothing.
    void AppendValue(std::string_view value);

    /// The whole buffer: what was written, then the fill of the last clear (NUL unless another was given) up to the
    /// capacity. A label skips the NULs, so it shows only what was written.
    std::string Value() const;
    std::string ToString() const { return Value(); }

private:
    size_t Room() const { return _capacity - _cursor; }
    void AppendNumber(bool negative, std::string_view digits);

    // What was written, in UTF-8, where a fixed buffer of the capacity's length would need one unit a character: the
    // capacity counts UTF-16 units, and `Value` adds the fill behind the text.
    std::string _written;
    size_t _capacity;
    size_t _cursor = 0;
    char _fill = '\0';
};

/// Shows a `MutString` on screen.
struct MutStringExtensions {
    static void Draw(const MutString& str, auto& textComponent) { textComponent.SetText(str.Value()); }
};

}  // namespace framework
