#include "framework/serialization/binary_serializer.h"

namespace framework {

int BinarySerializer::WriteEnd(std::span<uint8_t>, bool align) {
    if (align) _data.Align8();
    return _data.GetWritenBytesCount();
}

Guid BinarySerializer::ReadGuid() {
    Guid guid;
    std::ranges::copy(_data.ReadBytes(guid.Data.size()), guid.Data.begin());
    return guid;
}

}  // namespace framework
