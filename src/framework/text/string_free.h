#pragma once

#include <charconv>
#include <concepts>

#include "engine/platform/guid.h"
#include "framework/layer.h"

namespace framework {

/// A text buffer that is allocated once. Its capacity counts UTF-16 units and it holds one less; an append that needs
/// more throws. Its number forms are those of the configuration text, the same in every locale.
class StringFree {
public:
    explicit StringFree(int capacity);

    /// The whole storage, terminator and what follows it included; the text is `Content()`.
    std::string_view Value() const { return _string; }
    std::string ToString() const { return _string; }
    /// The text in use: its first `Length` characters, in UTF-8.
    std::string_view Content() const { return Value().substr(0, _bytes); }
    /// In UTF-16 units.
    int Length() const { return static_cast<int>(_length); }
    int32_t GetHashCode() const;
    static int GetIntLength(uint64_t value);

    void Clear();
    void Terminate() { SetChar(static_cast<int>(_bytes), '\0'); }
    /// These reach the whole storage, whatever the length, byte by byte.
    char GetChar(int idx) const { return _string[Checked(idx)]; }
    void SetChar(int idx, char val) { _string[Checked(idx)] = val; }
    void FillWithChars(char value, int startIndex, int repeatCount);

    /// Only up to the first NUL.
    void Append(std::string_view value);
    void Append(const StringFree& value) { Append(value.Content()); }
    void Append(const Guid& guid);
    /// Cuts the decimals instead of rounding them, and writes no point when they are all zero.
    void Append(double value, uint8_t precision = 5);
    template <std::integral T>
    void Append(T value) {
        if constexpr (std::is_same_v<T, bool>) {
            Append(value ? "true" : "false");
        } else {
            // Without a string on the way: the writer of the profile file appends a few hundred numbers a save.
            std::array<char, std::numeric_limits<T>::digits10 + 2> digits{};  // every digit and a sign
            const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
            Append(std::string_view(digits.data(), written.ptr));
        }
    }
    void AppendNaN() { Append("NaN"); }
    void AppendInfinity(bool positive) { Append(positive ? "Infinity" : "-Infinity"); }
    /// Appends the value only if it is not-a-number or infinite, and says whether it did.
    bool AppendNaN(double value);

private:
    size_t Checked(int64_t idx) const;
    static void CharCopy(char* destination, std::string_view source);

    // The content in UTF-8, its terminator, then whatever an earlier content left. It starts as `capacity` NULs and
    // widens only where a text takes more bytes than units, never past the three bytes a unit can take, which are
    // reserved at construction.
    std::string _string;
    int _capacity;
    size_t _bytes = 0;
    size_t _length = 0;  // units
};

/// The text of a GUID: lower case, grouped 8-4-4-4-12, written into a buffer that the next one reuses.
class GuidConverter {
public:
    /// The buffer that the conversions of this thread write into.
    static const StringFree& Data() { return _data; }
    /// Valid until the next conversion on this thread.
    static const StringFree& Convert(const Guid& guid);
    static void GuidToHex(const Guid& guid);

private:
    /// Append `num` bytes from `at`, last first or in order, and answer the position after them.
    static size_t AppendGuidPartRever(const Guid& bytes, size_t at, size_t num);
    static size_t AppendGuidPart(const Guid& bytes, size_t at, size_t num);
    static void AppendHex(uint8_t byte);

    static constexpr std::array<std::array<char, 2>, 256> _hexTable = [] {
        constexpr std::string_view kDigits = "0123456789abcdef";
        std::array<std::array<char, 2>, 256> table{};
        for (size_t i = 0; i < table.size(); ++i) table[i] = {kDigits[i >> 4], kDigits[i & 0xF]};
        return table;
    }();
    // One a thread: the lobby host writes texts on several threads at once.
    static thread_local StringFree _data;
};

}  // namespace framework
