#pragma once

#include "framework/layer.h"

namespace framework {

/// A text of fixed capacity, in UTF-16 units, for figures that change every frame. Nothing is written past its end.
class MutString {
public:
    explicit MutString(int capacity = 0);
    /// A copy reserves the whole room too, so that it grows no more than the original.
    MutString(const MutString& other);
    MutString& operator=(const MutString& other);
    MutString(MutString&&) noexcept = default;
    MutString& operator=(MutString&&) noexcept = default;
    ~MutString() = default;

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
    /// capacity. A label skips the NULs, so it shows only what was written. The same text object every time, written
    /// in place: nothing is allocated after construction.
    const std::string& Value() const { return _stringBuff; }
    const std::string& ToString() const { return Value(); }

private:
    size_t Room() const { return _capacity - _cursor; }
    /// Writes the number's digits at the cursor as far as the room goes, its lowest ones first, then turns them round:
    /// `decimals` digits and a point, the whole part, and zeros in front of it up to `minDigits`.
    void AppendMagnitude(uint64_t magnitude, size_t minDigits, size_t decimals);

    // What was written, in UTF-8, then the fill up to the capacity. The capacity counts UTF-16 units, and no unit takes
    // more than three bytes, so the room reserved at construction is never outgrown.
    std::string _stringBuff;
    size_t _written = 0;  // bytes
    size_t _capacity;
    size_t _cursor = 0;  // units
};

/// Shows a `MutString` on screen.
struct MutStringExtensions {
    static void Draw(const MutString& str, auto& textComponent) { textComponent.SetText(str.Value()); }
};

}  // namespace framework
