#include "framework/util/checksum.h"

#include "engine/text/utf.h"

namespace framework {

int32_t Checksum::GetChecksum(std::optional<std::string_view> source) {
    constexpr int kUnitBits = 16;
    const std::u16string units = ToUtf16(source.value_or(""));
    auto sum = static_cast<uint32_t>(units.size() << kUnitBits);
    for (size_t i = 0; i < units.size(); ++i) sum ^= uint32_t{units[i]} << (i % kUnitBits);
    return static_cast<int32_t>(sum);
}

}  // namespace framework
