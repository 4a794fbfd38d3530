#pragma once

// A message travels from one transcoder to another through a chain of links. Links do not own their neighbours.

#include "engine/tasks/task.h"
#include "framework/messages/api_response.h"
#include "framework/messages/message_header.h"

namespace framework {

enum class EChannel : uint8_t { Reliable, Unreliable };
enum class ETransceiverState : uint8_t { Disconnected, Connecting, Connected };

/// An answer that is there at once.
Task<ApiResponse> Answered(ApiResponse response = {});

class IReceiver;

/// The outgoing side of a link.
class ISender {
public:
    virtual ~ISender() = default;

    /// `buffer` starts with the header. The next send overwrites it, so take what you need before you return.
    virtual Task<ApiResponse> Send(EChannel channel, MessageHeader header, std::span<uint8_t> buffer,
                                   int bytesToSend) = 0;
    virtual void SetReceiver(IReceiver* receiver) = 0;
};

/// The incoming side of a link.
class IReceiver {
public:
    virtual ~IReceiver() = default;

    /// The body starts at `offset`. The buffer is valid only during the call.
    virtual void Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) = 0;
    /// The message with this header was not delivered or not answered. The buffer may be empty.
    virtual void ReceiveError(MessageHeader header, std::span<const uint8_t> buffer, int offset) = 0;
    virtual void SetSender(ISender* sender) = 0;
};

/// A link in both directions.
class ITransceiver : public ISender, public IReceiver {
public:
    virtual ETransceiverState State() const = 0;
    virtual void SetState(ETransceiverState state) = 0;
};

/// Forwards everything; the base of links that act on some messages. Forwarding to a missing neighbour throws.
class DefaultTransceiver : public ITransceiver {
public:
    /// The sender's state when it has one, else `Connected`.
    ETransceiverState State() const override;
    void SetState(ETransceiverState state) override;

    Task<ApiResponse> Send(EChannel channel, MessageHeader header, std::span<uint8_t> buffer, int bytesToSend) override;
    void Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) override;
    void ReceiveError(MessageHeader header, std::span<const uint8_t> buffer, int offset) override;
    void SetSender(ISender* sender) override { Sender = sender; }
    void SetReceiver(IReceiver* receiver) override { Receiver = receiver; }

    ISender* Sender = nullptr;
    IReceiver* Receiver = nullptr;
};

/// The link next to the battle transport. Battle messages travel uncompressed, so it changes nothing.
class Lz4MessageCompressionTransceiver final : public DefaultTransceiver {};

/// Drops every message and answers `Ok`.
class NullSender final : public ISender {
public:
    static NullSender* Instance();

    Task<ApiResponse> Send(EChannel, MessageHeader, std::span<uint8_t>, int) override { return Answered(); }
    void SetReceiver(IReceiver*) override {}
};

/// The neighbour of a link; throws when the chain ends there.
template <class Link>
Link& Linked(Link* link) {
    if (!link) throw std::logic_error("The message chain is not connected");
    return *link;
}

}  // namespace framework
