/*
 * Converts between UTF-8, UTF-16 and UTF-32 and cuts text at character borders. Conversions from
 * UTF-8 first pass through Repaired, and both ways back end in the UTF-32 overload of ToUtf8,
 * which replaces what cannot be encoded. This matters because the checked utf8 functions throw on
 * bad input.
 */
#include "engine/text/utf.h"

#include <iterator>

#include <utf8.h>

namespace engine {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstAstral = 0x10000;
constexpr char32_t kLeadSurrogates = 0xD800;
constexpr char32_t kTrailSurrogates = 0xDC00;
constexpr int kSurrogateBits = 10;

bool InSurrogates(char32_t unit, char32_t block) {
    // A surrogate block spans 1024 values, so its members agree in all bits above the lowest ten:
    // 0xD83D and 0xD800 both shift to 0x36.
    return unit >> kSurrogateBits == block >> kSurrogateBits;
}

bool IsContinuationByte(char byte) {
    return (byte & 0xC0) == 0x80;
}

std::string Repaired(std::string_view text) {
    std::string valid;
    while (true) {
        const auto bad = utf8::find_invalid(text.begin(), text.end());
        valid.append(text.begin(), bad);
        if (bad == text.end()) return valid;
        utf8::append(kReplacementCharacter, std::back_inserter(valid));
        // Skipping the bad byte guarantees progress, and skipping the continuation bytes after it
        // gives one mark for the whole broken sequence: E2 82 before "b" becomes U+FFFD and "b".
        text = {std::find_if_not(bad + 1, text.end(), IsContinuationByte), text.end()};
    }
}

}  // namespace

std::u16string ToUtf16(std::string_view text) {
    return utf8::utf8to16(Repaired(text));
}

std::u32string ToUtf32(std::string_view text) {
    return utf8::utf8to32(Repaired(text));
}

std::string ToUtf8(std::u16string_view text) {
    std::u32string points;
    for (const char32_t unit : text) {
        // A trail joins the lead just before it: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
        // 0x1F600. Unpaired surrogates stay in `points` for the other overload to replace.
        if (InSurrogates(unit, kTrailSurrogates) && !points.empty() && InSurrogates(points.back(), kLeadSurrogates)) {
            const char32_t high = (points.back() - kLeadSurrogates) << kSurrogateBits;
            points.back() = kFirstAstral + high + (unit - kTrailSurrogates);
        } else {
            points += unit;
        }
    }
    return ToUtf8(points);
}

std::string ToUtf8(std::u32string_view text) {
    std::string encoded;
    for (const char32_t point : text) {
        const bool surrogate = InSurrogates(point, kLeadSurrogates) || InSurrogates(point, kTrailSurrogates);
        utf8::append(surrogate || point > kLastCodePoint ? kReplacementCharacter : point, std::back_inserter(encoded));
    }
    return encoded;
}

bool IsValidUtf8(std::string_view text) {
    return utf8::is_valid(text.begin(), text.end());
}

size_t CountCodePoints(std::string_view text) {
    return text.size() - std::count_if(text.begin(), text.end(), IsContinuationByte);
}

size_t Utf16Length(std::string_view text) {
    size_t units = 0;
    ForEachUtf16Unit(text, [&](char16_t) { ++units; });
    return units;
}

// Nothing is checked here: `at` must be below the size and at the first byte of a character.
char32_t NextCodePoint(std::string_view validText, size_t& at) {
    const char* position = validText.data() + at;
    const char32_t point = utf8::unchecked::next(position);
    at = static_cast<size_t>(position - validText.data());
    return point;
}

// Looks at the first byte past the cut and moves back while it continues a character: "aé" with a
// limit of 2 gives "a".
std::string TruncateUtf8(std::string_view text, size_t maxBytes) {
    while (maxBytes > 0 && maxBytes < text.size() && IsContinuationByte(text[maxBytes])) --maxBytes;
    return std::string(text.substr(0, maxBytes));
}

std::string TruncateUtf16(std::string_view text, size_t maxUnits) {
    std::u16string units = ToUtf16(text).substr(0, maxUnits);
    // A lead at the end has lost its trail to the cut and would otherwise come out as U+FFFD.
    if (!units.empty() && InSurrogates(units.back(), kLeadSurrogates)) units.pop_back();
    return ToUtf8(units);
}

}  // namespace engine
