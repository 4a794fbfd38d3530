#include "engine/platform/guid.h"

#include <unistd.h>

#include "engine/text/strings.h"

namespace engine {
namespace {

constexpr size_t kGuidHyphens[] = {8, 13, 18, 23};
constexpr size_t kGroupedGuidLength = 36;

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
    const auto bytes = FromHex(grouped ? Replace(text, "-", "") : std::string(text));
    Guid guid;
    if (!bytes || bytes->size() != guid.Data.size()) return std::nullopt;
    std::ranges::copy(*bytes, guid.Data.begin());
    return SwapGuidFields(guid);
}

Guid Guid::Parse(std::string_view text) {
    if (const auto guid = TryParse(text)) return *guid;
    throw std::invalid_argument("Not a GUID: \"" + std::string(text) + "\"");
}

std::string Guid::ToString(std::string_view format) const {
    std::string text = ToHex(SwapGuidFields(*this).Data);
    if (format == "N") return text;
    for (const size_t at : kGuidHyphens) text.insert(at, "-");
    return text;
}

}  // namespace engine
