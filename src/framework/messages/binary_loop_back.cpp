#include "framework/messages/binary_loop_back.h"

#include <algorithm>

#include "engine/frame/runtime.h"
#include "engine/frame/time.h"
#include "framework/log/debug.h"

namespace framework {
namespace {

/// The type of the lobby APIs' status reply, whose first byte names the request that it answers.
constexpr uint8_t kStatusReply = 0;

struct DeliveredRequest {
    uint8_t Id = CurrentMessage::kNone;
};

constexpr int kShortestDelay = 1;  // frames
constexpr int kLongestDelay = 6;   // frames

int StoredSize(int messageSize) {
    constexpr int kBoundary = 8;
    return (messageSize + kBoundary - 1) / kBoundary * kBoundary;
}

}  // namespace

uint8_t CurrentMessage::Get() {
    return Service<DeliveredRequest>().Id;
}

void CurrentMessage::Set(uint8_t requestId) {
    Service<DeliveredRequest>().Id = requestId;
}

BinaryLoopBack::BinaryLoopBack(int delayInFrames) : _delay(std::clamp(delayInFrames, kShortestDelay, kLongestDelay)) {}

Task<ApiResponse> BinaryLoopBack::Send(EChannel, MessageHeader, std::span<uint8_t> buffer, int bytesToSend) {
    // Delivery steps by the stored headers, so one that is wrong would garble every message behind it.
    if (MessageHeader::FromBuffer(buffer).SizeWithHeader() != bytesToSend || bytesToSend > std::ssize(buffer)) {
        throw SerializationError("[BinaryLoopBack] - Send: the header does not match the message");
    }
    SwapData& area = AreaIn(1);  // every message is due next frame, whatever the delay kept
    if (bytesToSend > std::ssize(area.Buffer) - area.WriteOffset) {
        throw std::length_error("[BinaryLoopBack] - Send: too many messages in one frame");
    }
    std::copy_n(buffer.begin(), bytesToSend, area.Buffer.begin() + area.WriteOffset);
    area.WriteOffset += StoredSize(bytesToSend);
    return Answered();
}

void BinaryLoopBack::ReadMessages() {
    SwapData& area = AreaIn(0);
    while (area.ReadOffset < area.WriteOffset) {
        PublishCurrentRequest(area);
        const int start = area.ReadOffset;
        const auto header = MessageHeader::FromBuffer(area.Buffer, start);
        area.ReadOffset += StoredSize(header.SizeWithHeader());
        // The receiver sees the area only up to this message's end, so that a body read past its end fails rather
        // than reading the next message as its own.
        const auto buffer = std::span(area.Buffer).first(start + header.SizeWithHeader());
        Guarded("BinaryLoopBack", [&] { Linked(Receiver).Receive(header, buffer, start + MessageHeader::SizeHeader); });
    }
    area.WriteOffset = area.ReadOffset = 0;
}

void BinaryLoopBack::Receive(MessageHeader, std::span<const uint8_t>, int) {
    Debug::LogError("[BinaryLoopBack] - Receive: ");
}

void BinaryLoopBack::ReceiveError(MessageHeader, std::span<const uint8_t>, int) {
    Debug::LogError("[BinaryLoopBack] - ReceiveError: ");
}

BinaryLoopBack::SwapData& BinaryLoopBack::AreaIn(int frames) {
    return *_areas[(Time::FrameCount() + frames) % _areas.size()];
}

void BinaryLoopBack::PublishCurrentRequest(const SwapData& area) {
    for (int offset = area.ReadOffset; offset < area.WriteOffset;) {
        const auto header = MessageHeader::FromBuffer(area.Buffer, offset);
        // A status reply without a body names no request; its "first byte" would be the next message's header.
        if (header.MessageType == kStatusReply && header.BodySize > 0) {
            return CurrentMessage::Set(area.Buffer[offset + MessageHeader::SizeHeader]);
        }
        offset += StoredSize(header.SizeWithHeader());
    }
}

}  // namespace framework
