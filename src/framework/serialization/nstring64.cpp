#include "framework/serialization/nstring64.h"

#include <iterator>

#include <utf8.h>

#include "engine/text/utf.h"

namespace framework {

NString64::NString64(std::optional<std::string_view> text) {
    ForEachUtf16Unit(text.value_or(""), [&](char16_t unit) {
        if (Length < kCapacity) _buffer[Length++] = static_cast<uint8_t>(unit);
    });
}

NString64 NString64::FromBytes(std::span<const uint8_t> characters) {
    NString64 text;
    text.Length = static_cast<uint16_t>(std::min<size_t>(characters.size(), kCapacity));
    std::copy_n(characters.begin(), text.Length, text._buffer.begin());
    return text;
}

std::string NString64::ToString() const {
    return WidenText(Characters());
}

std::string WidenText(std::span<const uint8_t> bytes) {
    // Each byte is the code point of its own value, U+0000 to U+00FF, so the text is made with no UTF-16 copy.
    std::string text;
    text.reserve(bytes.size());
    for (const uint8_t byte : bytes) utf8::append(char32_t{byte}, std::back_inserter(text));
    return text;
}

}  // namespace framework
