#pragma once

#include "engine/basics.h"

namespace engine {

// Conversions never fail: a malformed sequence or a lone surrogate becomes U+FFFD.

/// A UTF-16 unit takes at most three bytes in UTF-8 (a pair of surrogates takes four for its two units).
constexpr size_t kMostUtf8BytesOfAUnit = 3;

std::u16string ToUtf16(std::string_view text);
std::u32string ToUtf32(std::string_view text);
std::string ToUtf8(std::u16string_view text);
std::string ToUtf8(std::u32string_view text);

bool IsValidUtf8(std::string_view text);
size_t CountCodePoints(std::string_view text);
size_t Utf16Length(std::string_view text);

/// The code point that starts at `at` in a valid UTF-8 text; `at` moves past it.
char32_t NextCodePoint(std::string_view validText, size_t& at);

/// Gives `unit` each UTF-16 unit of the text as ToUtf16 makes them, copying the text only where it is not valid UTF-8.
template <class Unit>
void ForEachUtf16Unit(std::string_view text, Unit&& unit) {
    if (!IsValidUtf8(text)) {
        for (const char16_t each : ToUtf16(text)) unit(each);
        return;
    }
    constexpr char32_t kFirstAstral = 0x10000;
    constexpr char32_t kLeadSurrogates = 0xD800;
    constexpr char32_t kTrailSurrogates = 0xDC00;
    constexpr int kSurrogateBits = 10;
    constexpr char32_t kLowBits = (1U << kSurrogateBits) - 1;
    for (size_t at = 0; at < text.size();) {
        const char32_t point = NextCodePoint(text, at);
        if (point < kFirstAstral) {
            unit(static_cast<char16_t>(point));
        } else {
            unit(static_cast<char16_t>(kLeadSurrogates + ((point - kFirstAstral) >> kSurrogateBits)));
            unit(static_cast<char16_t>(kTrailSurrogates + ((point - kFirstAstral) & kLowBits)));
        }
    }
}

/// The longest start of `text` that fits the limit without cutting a character in two.
std::string TruncateUtf8(std::string_view text, size_t maxBytes);
std::string TruncateUtf16(std::string_view text, size_t maxUnits);

}  // namespace engine
