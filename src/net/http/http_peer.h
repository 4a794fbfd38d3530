#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/messages/peer.h"
#include "net/layer.h"

namespace net {

/// The outer end of a lobby chain: it wraps each message in a JSON envelope, and queues that for the protocol.
class HttpPeer final : public Peer {
public:
    HttpPeer(std::function<std::string()> addressFunc, int port);

    /// Shared by all HTTP peers; empty while there is none. It is a credential: keep it out of logs.
    static std::string& Session();

    std::string Address() const;
    std::string Url() const;
    bool HasSystemMessages() const { return !_systemMessagesData->empty(); }
    bool HasMessages() const { return !_messagesData->empty(); }
    /// Queues the envelopes in these lists from now on; they must outlive the peer's sends.
    void SetOutput(std::vector<std::string>* systemMessages, std::vector<std::string>* messages);

    ETransceiverState State() const override { return _state; }
    void SetState(ETransceiverState state) override;
    void SetReceiver(IReceiver* receiver) override;
    void SetSender(ISender*) override {}
    void Disconnect() override {}
    Task<ApiResponse> Send(EChannel channel, MessageHeader header, std::span<uint8_t> buffer, int bytesToSend) override;
    void Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) override;
    void ReceiveError(MessageHeader header, std::span<const uint8_t> buffer, int offset) override;

    /// Overrides every state that is written.
    std::optional<ETransceiverState> StaticState;

private:
    std::function<std::string()> _addressFunc;
    int _port;
    ETransceiverState _state = ETransceiverState::Disconnected;
    IReceiver* _receiver = nullptr;
    ITransceiver* _transceiver = nullptr;
    std::vector<std::string> _unboundMessages, _unboundSystemMessages;  // until a protocol's client lends its lists
    std::vector<std::string>* _messagesData = &_unboundMessages;
    std::vector<std::string>* _systemMessagesData = &_unboundSystemMessages;
};

}  // namespace net
