#pragma once

#include <array>
#include <vector>

#include "framework/messages/links.h"

namespace framework {

/// A fuzzer's input made into a message that a reader's first checks let through: a header such as the transport
/// accepts, of a type that the reader knows, and the rest of the input as the body. The first byte picks the type, so
/// a dictionary of the reader's types steers it.
class FuzzedMessage {
public:
    /// Empty when the input is, or when it holds more than a message can carry.
    static std::optional<FuzzedMessage> TryMake(std::span<const uint8_t> input, std::span<const uint8_t> types,
                                                ENetworkEncoding encoding, int32_t apiData = 0);

    const MessageHeader& Header() const { return _header; }
    /// Header and body, as a peer hands them on.
    std::span<const uint8_t> Bytes() const { return _bytes; }
    /// Hands it to the reader by the way that the transport takes.
    void DeliverTo(IReceiver& reader) const;

private:
    MessageHeader _header;
    std::vector<uint8_t> _bytes;
};

/// The values of the message types that a reader knows, for `FuzzedMessage`.
template <class... E>
constexpr std::array<uint8_t, sizeof...(E)> MessageTypes(E... types) {
    return {static_cast<uint8_t>(types)...};
}

}  // namespace framework
