#pragma once

#include <array>
#include <functional>
#include <optional>

#include "engine/lifetime/signal.h"
#include "engine/tasks/task.h"
#include "framework/messages/links.h"
#include "lobby_service/layer.h"

namespace lobby_service {

/// The requests that await their status, in a window of 64 message ids. It outlives the resenders built on it.
class ResendMessagesStack : Pinned {
public:
    static constexpr int MaxMessageSize = MessageHeader::kBufferBytes;
    static constexpr uint32_t kBankSize = 32;
    static constexpr uint32_t kWindowSize = 2 * kBankSize;

    /// Every slot gets its buffer here, so that no send allocates one.
    ResendMessagesStack();

    struct Message {
        bool IsOccupied() const { return BytesToSend != 0; }
        /// Read from the stored copy, whose bytes stay after the slot is freed.
        MessageHeader Header() const {
            return Buffer.size() < MessageHeader::SizeHeader ? MessageHeader::Empty : MessageHeader::FromBuffer(Buffer);
        }
        /// No reply marks a request: it leaves its slot when its status comes.
        static constexpr bool IsResponded() { return false; }
        /// Tells the callback and the task; what they throw is logged.
        void Complete(EMessageStatus status);
        /// Ends the pending task as cancelled, and drops it.
        void CancelTask();
        /// Empties every field but the buffer, which keeps its bytes.
        void Clear();

        /// The tries so far; the top bit of the storage byte is kept.
        uint8_t AttemptsCount() const { return Storage & kAttemptsMask; }
        void SetAttemptsCount(uint8_t count) {
            Storage = static_cast<uint8_t>((Storage & ~kAttemptsMask) | (count & kAttemptsMask));
        }

        Bytes Buffer;  // the request as it was sent, header first; a slot's buffer is made once, of the largest size
        engine::Callback<EMessageStatus> Callback;
        std::optional<CompletionSource<ApiResponse>> TaskSource;
        float SendTime = 0;  // on the scaled clock
        // Wider than 16 bits: a request of the largest size, 65,536 bytes, would otherwise read as a free slot.
        uint32_t BytesToSend = 0;  // 0 for a free slot
        EChannel Channel = EChannel::Reliable;
        uint8_t Storage = 0;

    private:
        static constexpr uint8_t kAttemptsMask = 0x7F;
    };

    /// Null for an id outside the window.
    Message* Find(uint32_t id);
    /// Frees the slot and returns what was in it, with the stored copy's header but not its body.
    Message Take(uint32_t id);
    /// When the window is full, the requests of its older half time out first.
    uint32_t GetNextMessageIndex(const std::function<void(MessageHeader)>& sendTimeout);
    /// Works once for each request, and only in the frame that sent it.
    void SubscribeForLastMessage(Callback<EMessageStatus> callback);
    /// Abandons every pending request: tasks end as cancelled, callbacks are not called.
    void CleanUp();

    /// The error of a write to an id outside the window, which stores nothing.
    void LogNoSlot(uint32_t id) const;
    void SetLastMessageIndex(uint32_t id) { _lastMessageIndex = id; }
    uint32_t CurrentOffset() const { return _currentOffset; }

private:
    // The ids from the current offset on, and the 32 after them; the window moves on by a bank.
    std::array<Message, kBankSize> _msgs1;
    std::array<Message, kBankSize> _msgs2;
    uint32_t _currentOffset = 0;
    uint32_t _nextMsgIndex = 1;  // 0 stands for no id
    uint32_t _lastMessageIndex = 0;
};

/// The link that numbers requests, matches status replies to them, and repeats those that stay unanswered.
class ClientMessageResender final : public DefaultTransceiver {
public:
    /// `act` tells whether this chain's API is still the current one.
    ClientMessageResender(ResendMessagesStack& msgsStack, std::function<bool()> act)
        : _msgsStack(msgsStack), _act(std::move(act)) {}

    Task<ApiResponse> Send(EChannel channel, MessageHeader header, std::span<uint8_t> buffer, int bytesToSend) override;
    void Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) override;
    /// Call once a frame.
    void ProcessUnrespondedMessages();

    /// Whether the body of a status reply asks the client to wait and send again.
    static bool HasWaitStatus(bool isBinary, std::span<const uint8_t> body);
    static EMessageStatus ExtractStatus(bool isBinary, std::span<const uint8_t> body);

private:
    void ScheduleResend(MessageHeader header);
    void ResendOrGiveUp(uint32_t id, ResendMessagesStack::Message& message);

    ResendMessagesStack& _msgsStack;
    std::function<bool()> _act;
};

}  // namespace lobby_service
