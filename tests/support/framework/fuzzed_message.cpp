#include "support/framework/fuzzed_message.h"

namespace framework {

std::optional<FuzzedMessage> FuzzedMessage::TryMake(std::span<const uint8_t> input, std::span<const uint8_t> types,
                                                    ENetworkEncoding encoding, int32_t apiData) {
    if (input.empty() || types.empty() || input.size() - 1 > MessageHeader::kMaxBodySize) return std::nullopt;
    // A known type stands for itself, and any other byte for one of them.
    const bool isKnown = std::ranges::find(types, input[0]) != types.end();
    const uint8_t type = isKnown ? input[0] : types[input[0] % types.size()];
    FuzzedMessage message;
    message._header = MessageHeader::Make(type, encoding, static_cast<int>(input.size() - 1), apiData);
    // Sized exactly, so that the sanitizer sees a read past the end.
    message._bytes.resize(MessageHeader::SizeHeader + input.size() - 1);
    message._header.Write(message._bytes);
    std::ranges::copy(input.subspan(1), message._bytes.begin() + MessageHeader::SizeHeader);
    return message;
}

void FuzzedMessage::DeliverTo(IReceiver& reader) const {
    if (const auto header = MessageHeader::TryFromMessage(_bytes))
        reader.Receive(*header, _bytes, MessageHeader::SizeHeader);
}

}  // namespace framework
