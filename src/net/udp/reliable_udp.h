#pragma once

#include <map>
#include <optional>
#include <set>

#include "engine/log_throttle.h"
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
    void SetProven() override { _isProven = true; }
    bool IsProven() const { return _isProven; }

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
    uint32_t _connectedAt = 0;  // on ENet's clock, in ms
    bool _isProven = false;

    friend class ReliableUdpProtocol;
};

/// The battle's transport, on ENet. It has no thread: it moves only while it is pumped.
///
/// A host holds strangers, the connections that have not yet shown whose seat they take, to tight limits: a few per
/// address, a share of all its connections, and a short time. So a flood of connects, finished or not, can neither
/// fill the host nor keep a player out. What a connection logs is throttled by its address.
class ReliableUdpProtocol final : public INetworkProtocol, Pinned {
public:
    static constexpr std::string_view kFailResolve = "fail_resolve";
    /// What a connect carries: the FNV-1a hash of the application identifier, which both sides must share. It is no
    /// secret.
    static constexpr uint32_t kApplicationId = [] {
        uint32_t hash = 2'166'136'261;
        for (const char letter : std::string_view("m.i.r.l._b.w._l.n.l.")) hash = (hash ^ letter) * 16'777'619;
        return hash;
    }();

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

    /// At once: whatever the connection has yet to deliver is lost.
    void DisconnectPeer(_ENetPeer& connection);
    /// A host lets the connection go once the other side has what it was sent; a client drops it at once, since its
    /// only connection is needed for the next.
    void LetGo(_ENetPeer& connection);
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
    /// ENet's look at each datagram before it acts on it: a connect that would make one stranger too many is dropped.
    static int Intercept(_ENetHost* host, _ENetEvent* event);
    bool AdmitsConnect(const _ENetHost& host) const;
    /// Lets go of the strangers who have had their time.
    void DropStaleStrangers();
    bool IsStranger(const _ENetPeer& connection) const;

    INetworkConnectionHandler& _connectionHandler;
    uint16_t _hostPort;
    _ENetHost* _mainPeer = nullptr;
    std::map<_ENetPeer*, std::shared_ptr<ReliableUdpPeer>, std::less<>> _peers;
    std::map<_ENetPeer*, std::pair<uint32_t, uint32_t>> _handshakes;  // connect id and since when, in ms
    std::set<_ENetPeer*, std::less<>> _leaving;  // let go, and delivering what they were sent before they close
    LogThrottle _logThrottle;
};

}  // namespace net
