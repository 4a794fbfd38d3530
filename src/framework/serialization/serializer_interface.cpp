#include "framework/serialization/serializer_interface.h"

#include "engine/text/format.h"
#include "engine/text/strings.h"

namespace framework {

size_t CheckedListCount(int64_t count) {
    if (!std::in_range<uint16_t>(count)) throw SerializationError(Format("A list cannot hold {0} entries", count));
    return count;
}

int WriteTextBody(std::string_view text, std::span<uint8_t> room, bool align) {
    constexpr size_t kBoundary = 4;
    const size_t size = align ? (text.size() + kBoundary - 1) / kBoundary * kBoundary : text.size();
    if (size > room.size()) {
        throw SerializationError(Format("A text of {0} bytes does not fit into {1}", size, room.size()));
    }
    const auto end = std::ranges::copy(text, room.begin()).out;
    std::fill_n(end, size - text.size(), 0);
    return static_cast<int>(size);
}

std::string_view ReadTextBody(std::span<const uint8_t> body) {
    // The zeros are the writer's padding to four bytes; left on, they would stand in the text as a last line.
    const std::string_view text = AsText(body);
    return text.substr(0, text.find_last_not_of('\0') + 1);
}

}  // namespace framework
