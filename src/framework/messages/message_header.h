#pragma once

#include <nlohmann/json_fwd.hpp>

#include "framework/serialization/serializer.h"

namespace framework {

class StorePtr;

/// The eight little-endian bytes in front of every message body.
struct MessageHeader {
    static constexpr int SizeHeader = 8;
    static constexpr int MsgBufferSize = 64;  // KiB
    static constexpr int MsgBufferHalfSize = 32;
    static constexpr int kBufferBytes = MsgBufferSize * 1024;
    static constexpr int kMaxBodySize = UINT16_MAX - SizeHeader;  // 65527
    static const MessageHeader Empty;

    /// The request's sequence number in the lobby APIs, the session in the battle server's messages.
    int32_t ApiData = 0;
    uint8_t SystemData = 0;
    uint8_t MessageType = 0;
    /// End padding included.
    uint16_t BodySize = 0;

    /// Throws when `bodySize` is more than a message can carry.
    static MessageHeader Make(uint8_t messageType, ENetworkEncoding encoding, int bodySize, int32_t apiData = 0);
    /// Throws when fewer than eight bytes stand at `offset`.
    static MessageHeader FromBuffer(std::span<const uint8_t> buffer, int offset = 0);
    /// For bytes from outside: logs and answers nothing unless they hold the header and all the body it announces.
    static std::optional<MessageHeader> TryFromMessage(std::span<const uint8_t> message);
    /// Throws when a member is missing: a header read as zeros would pass an outside request off as a status reply.
    static MessageHeader FromJson(const nlohmann::ordered_json& token);

    // Counted in full, not in 16 bits: a size that wraps to 0 would let the buffers step by nothing over a long body.
    int SizeWithHeader() const { return BodySize + SizeHeader; }
    ENetworkEncoding Encoding() const;
    void SetEncoding(ENetworkEncoding encoding);
    /// Handshake and connection messages, which no API sees.
    bool IsSystemMessage() const;
    void SetIsSystemMessage(bool system);
    uint32_t ProfileMsgSid() const { return static_cast<uint32_t>(ApiData); }
    void SetProfileMsgSid(uint32_t sid) { ApiData = static_cast<int32_t>(sid); }

    /// The body that starts at `offset`. Logs and answers nothing when the buffer ends before it does.
    std::optional<std::span<const uint8_t>> TryBody(std::span<const uint8_t> buffer, int offset) const;

    void Write(std::span<uint8_t> buffer) const;
    void Write(StorePtr& cursor) const;
    /// A JSON object without the body size, as the lobby's request envelope carries it.
    std::string ToString() const;
    bool operator==(const MessageHeader&) const = default;
};

inline constexpr MessageHeader MessageHeader::Empty{};

}  // namespace framework
