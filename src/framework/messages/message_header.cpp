#include "framework/messages/message_header.h"

#include <nlohmann/json.hpp>

#include "framework/log/debug.h"
#include "framework/serialization/json_serializer.h"
#include "framework/serialization/store_ptr.h"
#include "framework/util/bits.h"

namespace framework {
namespace {

constexpr int kEncodingBit = 0;
constexpr int kSystemMessageBit = 2;

}  // namespace

MessageHeader MessageHeader::Make(uint8_t messageType, ENetworkEncoding encoding, int bodySize, int32_t apiData) {
    if (bodySize < 0 || bodySize > kMaxBodySize) {
        throw SerializationError(Format("Message {0} cannot carry a body of {1} bytes", messageType, bodySize));
    }
    MessageHeader header{.ApiData = apiData, .MessageType = messageType, .BodySize = static_cast<uint16_t>(bodySize)};
    header.SetEncoding(encoding);
    return header;
}

MessageHeader MessageHeader::FromBuffer(std::span<const uint8_t> buffer, int offset) {
    StorePtr cursor = StorePtr::ForReading(buffer);
    cursor.MoveBytes(offset);
    return {cursor.ReadInt32(), cursor.ReadByte(), cursor.ReadByte(), cursor.ReadUInt16()};
}

std::optional<MessageHeader> MessageHeader::TryFromMessage(std::span<const uint8_t> message) {
    if (message.size() < SizeHeader) {
        Debug::LogError(Modules::Network, "[MessageHeader] - Dropped {0} bytes: too few for a header", message.size());
        return std::nullopt;
    }
    const MessageHeader header = FromBuffer(message);
    return header.TryBody(message, SizeHeader) ? std::optional(header) : std::nullopt;
}

MessageHeader MessageHeader::FromJson(const nlohmann::ordered_json& token) {
    JsonSerializer in(token);
    if (!in.Has("ApiData") || !in.Has("SystemData") || !in.Has("MessageType")) {
        throw SerializationError("The message header is incomplete");
    }
    return {in.GetInt32("ApiData"), in.GetByte("SystemData"), in.GetByte("MessageType")};
}

ENetworkEncoding MessageHeader::Encoding() const {
    return BitPacker::ReadBit(SystemData, kEncodingBit) ? ENetworkEncoding::Binary : ENetworkEncoding::Json;
}

void MessageHeader::SetEncoding(ENetworkEncoding encoding) {
    BitPacker::WriteBit(SystemData, kEncodingBit, encoding == ENetworkEncoding::Binary);
}

bool MessageHeader::IsSystemMessage() const {
    return BitPacker::ReadBit(SystemData, kSystemMessageBit);
}

void MessageHeader::SetIsSystemMessage(bool system) {
    BitPacker::WriteBit(SystemData, kSystemMessageBit, system);
}

std::optional<std::span<const uint8_t>> MessageHeader::TryBody(std::span<const uint8_t> buffer, int offset) const {
    const int64_t received = std::ssize(buffer) - offset;
    if (offset >= 0 && BodySize <= received) return buffer.subspan(offset, BodySize);
    Debug::LogError(Modules::Network, "[MessageHeader] - Dropped message {0}: it announces {1} body bytes but has {2}",
                    MessageType, BodySize, received);
    return std::nullopt;
}

void MessageHeader::Write(std::span<uint8_t> buffer) const {
    StorePtr cursor = StorePtr::ForWriting(buffer);
    Write(cursor);
}

void MessageHeader::Write(StorePtr& cursor) const {
    cursor.WriteInt32(ApiData);
    cursor.WriteByte(SystemData);
    cursor.WriteByte(MessageType);
    cursor.WriteUInt16(BodySize);
}

std::string MessageHeader::ToString() const {
    // Without the general formatter: the lobby host writes one for each message of each answer.
    return "{\t\"ApiData\": " + std::to_string(ApiData) + ",\t\"SystemData\": " + std::to_string(SystemData) +
           ",\t\"MessageType\": " + std::to_string(MessageType) + "}";
}

}  // namespace framework
