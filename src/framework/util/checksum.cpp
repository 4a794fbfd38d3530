/*
 * Folds the UTF-16 units into 32 bits, each shifted by its position modulo 16.
 */
#include "framework/util/checksum.h"

#include "engine/text/utf.h"

namespace framework {

int32_t Checksum::GetChecksum(std::optional<std::string_view> source) {
    constexpr int kUnitBits = 16;
    uint32_t sum = 0;
    size_t units = 0;
    ForEachUtf16Unit(source.value_or(""), [&](char16_t unit) { sum ^= uint32_t{unit} << (units++ % kUnitBits); });
    // "AB" gives 0x41 ^ 0x84 = 0xC5, with its length 0x200C5.
    return static_cast<int32_t>(sum ^ static_cast<uint32_t>(units << kUnitBits));
}

}  // namespace framework
