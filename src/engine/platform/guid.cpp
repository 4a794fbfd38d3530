#include "engine/platform/guid.h"

#include <charconv>

#include <unistd.h>

#include "engine/text/strings.h"

namespace engine {
namespace {

constexpr size_t kGuidHyphens[] = {8, 13, 18, 23};
constexpr size_t kGroupedGuidLength = 36;
constexpr size_t kDigits = 32;
constexpr int kHexBase = 16;

/// Turns storage order into reading order, and back.
Guid SwapGuidFields(Guid guid) {
    std::reverse(&guid.Data[0], &guid.Data[4]);
    std::swap(guid.Data[4], guid.Data[5]);
    std::swap(guid.Data[6], guid.Data[7]);
    return guid;
}

}  // namespace

Guid Guid::NewGuid() {
    Guid guid;
    if (getentropy(guid.Data.data(), guid.Data.size()) != 0) throw std::runtime_error("No source of randomness");
    guid.Data[7] = (guid.Data[7] & 0x0F) | 0x40;  // version 4
    guid.Data[8] = (guid.Data[8] & 0x3F) | 0x80;  // the standard variant
    return guid;
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
    text = TrimView(text);
    if (text.starts_with('{') && text.ends_with('}')) text = text.substr(1, text.size() - 2);
    const bool grouped = text.size() == kGroupedGuidLength &&
                         std::ranges::all_of(kGuidHyphens, [text](size_t at) { return text[at] == '-'; });
    // Two digits a byte, the hyphens aside; profiles hold many, so no text is made on the way.
    std::array<char, kDigits> digits{};
    if (text.size() != (grouped ? kGroupedGuidLength : digits.size())) return std::nullopt;
    size_t count = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        if (!grouped || std::ranges::find(kGuidHyphens, at) == std::end(kGuidHyphens)) digits[count++] = text[at];
    }
    Guid guid;
    for (size_t i = 0; i < guid.Data.size(); ++i) {
        const char* pair = digits.data() + 2 * i;
        if (std::from_chars(pair, pair + 2, guid.Data[i], kHexBase).ptr != pair + 2) return std::nullopt;
    }
    return SwapGuidFields(guid);
}

Guid Guid::Parse(std::string_view text) {
    if (const auto guid = TryParse(text)) return *guid;
    throw std::invalid_argument("Not a GUID: \"" + std::string(text) + "\"");
}

std::string Guid::ToString(std::string_view format) const {
    constexpr std::string_view kHexDigits = "0123456789abcdef";
    const bool grouped = format != "N";
    std::array<char, kGroupedGuidLength> text{};
    size_t length = 0;
    for (const uint8_t byte : SwapGuidFields(*this).Data) {
        if (grouped && std::ranges::find(kGuidHyphens, length) != std::end(kGuidHyphens)) text[length++] = '-';
        text[length++] = kHexDigits[byte >> 4];
        text[length++] = kHexDigits[byte & 0xF];
    }
    return {text.data(), length};
}

}  // namespace engine
