#pragma once

#include <vector>

#include "engine/lifetime/signal.h"
#include "framework/messages/links.h"
#include "framework/serialization/json_serializer.h"
#include "net/layer.h"

namespace net {

/// Opens a session with the profile service, and holds requests back until that is done. The connect message is
/// written with a `TSerializer`.
template <class TSerializer = JsonSerializer>
class AClientHandshake : public DefaultTransceiver {
public:
    explicit AClientHandshake(ITransceiver& peer) { Sender = &peer; }

    ETransceiverState State() const override;
    /// `Connecting` sends the connect message.
    void SetState(ETransceiverState state) override;
    Task<ApiResponse> Send(EChannel channel, MessageHeader header, std::span<uint8_t> buffer, int bytesToSend) override;
    void Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) override;
    void ReceiveError(MessageHeader header, std::span<const uint8_t> buffer, int offset) override;

    /// Forgets the requests that wait, so that an abandoned one cannot run at some later connect.
    void DropHeldMessages() { _messageBuffer.clear(); }

    /// The service does not accept this version of the client, or of its design data.
    Signal<MessageHeader, std::span<const uint8_t>, int> VersionRefused;

protected:
    virtual void WriteConnect(ISerializer& /*serializer*/) {}

private:
    static constexpr size_t kConnectBufferBytes = 2048;

    struct Message {
        EChannel ChannelKind;
        MessageHeader Header;
        Bytes Data;
    };

    void Connect();
    void MoveTo(ETransceiverState state);
    /// A request to hold back, with its own copy of the first `bytesToSend` bytes.
    static Message GetMessage(EChannel channel, MessageHeader header, std::span<const uint8_t> buffer, int bytesToSend);
    void FlushMessages();

    mutable ETransceiverState _state = ETransceiverState::Disconnected;  // a read notices that the link has dropped
    Bytes _buffer = Bytes(kConnectBufferBytes);                          // the connect message
    TSerializer _serializer;
    std::vector<Message> _messageBuffer;
};

extern template class AClientHandshake<JsonSerializer>;

/// Sends the last connect message again when the service answers that the session is not ready yet.
class ConnectRepeater final : public DefaultTransceiver, public Trackable {
public:
    Task<ApiResponse> Send(EChannel channel, MessageHeader header, std::span<uint8_t> buffer, int bytesToSend) override;
    void Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) override;

private:
    void ResendConnect();

    Bytes _buffer;  // the kept connect
    int _bytesToSend = 0;
};

}  // namespace net
