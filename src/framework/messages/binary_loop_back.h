#pragma once

#include "framework/messages/links.h"

namespace framework {

/// The id of the request whose replies are being delivered. Transports set it; main thread only.
struct CurrentMessage {
    static constexpr uint8_t kNone = UINT8_MAX;

    static uint8_t Get();
    static void Set(uint8_t requestId);
};

/// A one-way link inside the process: what is sent in one frame is delivered, in order, in the next.
class BinaryLoopBack final : public ISender, public IReceiver {
public:
    /// The delay is kept, clamped to 1..6, for its callers to read; delivery is next frame whatever it says.
    explicit BinaryLoopBack(int delayInFrames = 1);
    BinaryLoopBack(const BinaryLoopBack&) = delete;
    BinaryLoopBack& operator=(const BinaryLoopBack&) = delete;

    /// Throws when the messages of one frame pass 64 KiB.
    Task<ApiResponse> Send(EChannel channel, MessageHeader header, std::span<uint8_t> buffer, int bytesToSend) override;
    /// Call once a frame. The messages of a missed frame arrive seven frames late.
    void ReadMessages();
    void SetReceiver(IReceiver* receiver) override { Receiver = receiver; }
    [[nodiscard]] int Delay() const { return _delay; }

    void Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) override;
    void ReceiveError(MessageHeader header, std::span<const uint8_t> buffer, int offset) override;
    void SetSender(ISender*) override {}

    IReceiver* Receiver = nullptr;

private:
    /// The messages due in one frame, each on an 8-byte boundary.
    struct SwapData {
        Bytes Buffer = Bytes(MessageHeader::kBufferBytes);
        int WriteOffset = 0;
        int ReadOffset = 0;
    };

    SwapData& AreaIn(int frames);
    static void PublishCurrentRequest(const SwapData& area);

    SwapData _sd1, _sd2, _sd3, _sd4, _sd5, _sd6, _sd7;
    /// The seven areas in turn, one a frame.
    const std::array<SwapData*, 7> _areas{&_sd1, &_sd2, &_sd3, &_sd4, &_sd5, &_sd6, &_sd7};
    int _delay = 1;  // frames
};

}  // namespace framework
