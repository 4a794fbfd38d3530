#include "framework/serialization/nstring64.h"

#include "engine/text/utf.h"

namespace framework {

NString64::NString64(std::optional<std::string_view> text) : NString64(FromBytes(NarrowText(text.value_or("")))) {}

NString64 NString64::FromBytes(std::span<const uint8_t> characters) {
    NString64 text;
    text.Length = static_cast<uint16_t>(std::min<size_t>(characters.size(), kCapacity));
    std::copy_n(characters.begin(), text.Length, text._buffer.begin());
    return text;
}

std::string NString64::ToString() const {
    return WidenText(Characters());
}

Bytes NarrowText(std::string_view text) {
    const std::u16string units = ToUtf16(text);
    return {units.begin(), units.end()};
}

std::string WidenText(std::span<const uint8_t> bytes) {
    return ToUtf8(std::u16string(bytes.begin(), bytes.end()));
}

}  // namespace framework
