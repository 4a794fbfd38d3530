#pragma once

#include "engine/basics.h"

namespace engine {

// Conversions never fail: a malformed sequence or a lone surrogate becomes U+FFFD.

std::u16string ToUtf16(std::string_view text);
std::u32string ToUtf32(std::string_view text);
std::string ToUtf8(std::u16string_view text);
std::string ToUtf8(std::u32string_view text);

bool IsValidUtf8(std::string_view text);
size_t CountCodePoints(std::string_view text);
size_t Utf16Length(std::string_view text);

/// The longest start of `text` that fits the limit without cutting a character in two.
std::string TruncateUtf8(std::string_view text, size_t maxBytes);
std::string TruncateUtf16(std::string_view text, size_t maxUnits);

}  // namespace engine
