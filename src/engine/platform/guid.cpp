/*
 * Makes, reads and prints GUIDs as 16 bytes whose first three fields are stored with their lowest
 * byte first. Text runs from the highest byte, so TryParse and ToString both pass through
 * SwapGuidFields, while NewGuid sets its fixed bits directly in storage order.
 */
#include "engine/platform/guid.h"

#include <unistd.h>

#include "engine/text/strings.h"

namespace engine {
namespace {

constexpr size_t kGuidHyphens[] = {8, 13, 18, 23};
constexpr size_t kGroupedGuidLength = 36;
constexpr size_t kDigits = 32;
/// The bytes, in reading order, that a hyphen stands before in the grouped text.
constexpr std::array<bool, 16> kHyphenBefore{false, false, false, false, true,  false, true,  false,
                                             true,  false, true,  false, false, false, false, false};

/// The value of a hexadecimal digit, or -1.
int HexValue(char digit) {
    constexpr int kTen = 10;
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + kTen;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + kTen;
    return -1;
}

/// Turns storage order into reading order, and back.
Guid SwapGuidFields(Guid guid) {
    // Fields of 4, 2 and 2 bytes are reversed and the last 8 bytes stay: 00112233-4455-6677 is
    // stored as 33 22 11 00 55 44 77 66. Doing it twice restores the start.
    std::reverse(&guid.Data[0], &guid.Data[4]);
    std::swap(guid.Data[4], guid.Data[5]);
    std::swap(guid.Data[6], guid.Data[7]);
    return guid;
}

}  // namespace

Guid Guid::NewGuid() {
    Guid guid;
    if (getentropy(guid.Data.data(), guid.Data.size()) != 0) throw std::runtime_error("No source of randomness");
    // Byte 7 in storage is byte 6 in the text, so the third group starts with 4. Byte 8 does not
    // move; its top bits 10 make the fourth group start with 8, 9, a or b.
    guid.Data[7] = (guid.Data[7] & 0x0F) | 0x40;  // version 4
    guid.Data[8] = (guid.Data[8] & 0x3F) | 0x80;  // the standard variant
    return guid;
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
    text = TrimView(text);
    if (text.starts_with('{') && text.ends_with('}')) text = text.substr(1, text.size() - 2);
    // The length is tested first, which keeps the hyphen positions within the text. With a hyphen
    // out of place, 36 characters count as ungrouped and fail the length check below.
    const bool grouped = text.size() == kGroupedGuidLength &&
                         std::ranges::all_of(kGuidHyphens, [text](size_t at) { return text[at] == '-'; });
    // Two digits a byte, the hyphens aside; profiles hold many, so no text is made on the way.
    if (text.size() != (grouped ? kGroupedGuidLength : kDigits)) return std::nullopt;
    Guid guid;
    const char* digit = text.data();
    for (size_t i = 0; i < guid.Data.size(); ++i) {
        // Steps over the hyphen: byte 4 starts at character 8, which is one, so its digits are at
        // 9 and 10.
        if (grouped && kHyphenBefore[i]) ++digit;
        const int high = HexValue(digit[0]);
        const int low = HexValue(digit[1]);
        // Also turns away a stray hyphen among 32 characters.
        if (high < 0 || low < 0) return std::nullopt;
        // "a7" gives 10 << 4 | 7, which is 167.
        guid.Data[i] = static_cast<uint8_t>(high << 4 | low);
        digit += 2;
    }
    return SwapGuidFields(guid);
}

Guid Guid::Parse(std::string_view text) {
    if (const auto guid = TryParse(text)) return *guid;
    throw std::invalid_argument("Not a GUID: \"" + std::string(text) + "\"");
}

std::string Guid::ToString(std::string_view format) const {
    constexpr std::string_view kHexDigits = "0123456789abcdef";
    // Any format other than "N" gives the grouped form.
    const bool grouped = format != "N";
    std::array<char, kGroupedGuidLength> text{};
    size_t length = 0;
    const Guid swapped = SwapGuidFields(*this);
    for (size_t i = 0; i < swapped.Data.size(); ++i) {
        if (grouped && kHyphenBefore[i]) text[length++] = '-';
        text[length++] = kHexDigits[swapped.Data[i] >> 4];
        text[length++] = kHexDigits[swapped.Data[i] & 0xF];
    }
    // The length is passed because the array has no terminator: 32 characters for "N", otherwise
    // 36.
    return {text.data(), length};
}

}  // namespace engine
