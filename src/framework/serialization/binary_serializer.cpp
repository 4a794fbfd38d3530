/*
 * Finishes binary messages and stores GUIDs as four words.
 */
#include "framework/serialization/binary_serializer.h"

#include <bit>

namespace framework {

// `data` must be the span given to StartMessage, since the length is counted from its start.
// Aligning first makes the padding part of that length.
int BinarySerializer::WriteEnd(std::span<uint8_t> data, bool align) {
    if (align) _data.Align8();
    return _data.GetWritenBytesCount(data.data());
}

void BinarySerializer::WriteGuid(const Guid& guid) {
    const auto words = std::bit_cast<GuidStruct>(guid.Data);
    for (const uint32_t part : {words.Part0, words.Part1, words.Part2, words.Part3}) _data.WriteUInt32(part);
}

Guid BinarySerializer::ReadGuid() {
    GuidStruct words;
    // The same word order as in WriteGuid, or the GUID would come back shuffled.
    for (uint32_t* part : {&words.Part0, &words.Part1, &words.Part2, &words.Part3}) *part = _data.ReadUInt32();
    Guid guid;
    guid.Data = std::bit_cast<std::array<uint8_t, 16>>(words);
    return guid;
}

}  // namespace framework
