#pragma once

#include <map>
#include <optional>

#include "framework/messages/peer.h"
#include "net/layer.h"

struct _ENetEvent;
struct _ENetHost;
struct _ENetPeer;

namespace net {

class ReliableUdpProtocol;

/// One battle connection. It may outlive its protocol, and is then disconnected.
class ReliableUdpPeer final : public Peer {
public:
    ReliableUdpPeer(ReliableUdpProtocol& protocol, _ENetPeer& connection);

    ETransceiverState State() const override { return _state; }
    void SetState(ETransceiverState state) override { _state = state; }
    void SetReceiver(IReceiver* receiver) override { _receiver = receiver; }
    void SetSender(ISender*) override {}
    Task<ApiResponse> Send(EChannel channel, MessageHeader header, std::span<uint8_t> buffer, int bytesToSend) override;
    void Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) override;
    void ReceiveError(MessageHeader, std::span<const uint8_t>, int) override {}
    void Disconnect() override;

    void SetConnected();
    /// The connection is gone, and its slot may soon be another's.
    void Release();
    std::string ToString() const;

private:
    ReliableUdpProtocol& _protocol;
    _ENetPeer* _connection;  // while it is set, the protocol lives
    std::string _endPoint;
    IReceiver* _receiver = nullptr;
    ETransceiverState _state = ETransceiverState::Disconnected;
};

/// The battle's transport, on ENet. It has no thread: it moves only while it is pumped.
class ReliableUdpProtocol final : public INetworkProtocol, Pinned {
public:
    static constexpr std::string_view kFailResolve = "fail_resolve";

    /// As a host it listens on `hostPort`.
    ReliableUdpProtocol(INetworkConnectionHandler& connectionHandler, uint16_t hostPort);
    ~ReliableUdpProtocol() override;

    /// The host's IPv4 address, or `kFailResolve`.
    static std::string ResolveHost(const std::string& host);

    /// Throws when a host cannot have its port.
    void Start(bool isHost) override;
    void Shutdown() override;
    void ProcessIncomingEvents(bool ignoreMessages) override;
    void ProcessOutgoingEvents() override;
    std::shared_ptr<Peer> CreatePeer(std::function<std::string()> address, int port) override;

    void DisconnectPeer(_ENetPeer& connection);
    /// The port that the endpoint has; 0 without one.
    uint16_t LocalPort() const;

    /// Empty until it is started.
    std::optional<bool> IsHost;

private:
    void InitHost();
    void InitClient();
    void DisconnectAll();
    void OnConnected(const _ENetEvent& event);
    void OnDisconnected(_ENetPeer& connection);
    void OnData(const _ENetEvent& event);

    INetworkConnectionHandler& _connectionHandler;
    uint16_t _hostPort;
    _ENetHost* _mainPeer = nullptr;
    std::map<_ENetPeer*, std::shared_ptr<ReliableUdpPeer>> _peers;
};

}  // namespace net
