#pragma once

#include <map>
#include <optional>
#include <set>

#include "engine/log_throttle.h"
#include "framework/messages/peer.h"
#include "net/layer.h"
#include "net/udp/connect_challenge.h"

struct _ENetEvent;
struct _ENetHost;
struct _ENetPeer;

namespace net {

class ReliableUdpProtocol;

/// One battle connection. It may outlive its protocol, and is then disconnected. The names say what the classes
/// carry rather than which library they wrap, since the one below is ENet.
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
    bool Prove() override;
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
    int _challengesAnswered = 0;
    bool _isProven = false;

    friend class ReliableUdpProtocol;
};

/// The battle's transport, on ENet. It has no thread: it moves only while it is pumped.
/// It and its peer are named, in code and in their log lines, for what they carry, not for a messaging library.
///
/// A connect takes a place on a host only once its sender has answered a challenge from its address (see
/// `ConnectChallenge`), so a connect from a forged address costs the host nothing. The host holds strangers, the
/// connections that have not yet taken a seat, to tight limits: a few per address, a share of all its connections, and
/// a short time; when all their places are taken, the oldest stranger of the address that holds the most gives way to
/// a new one. Proven connections, too, are few per address. So a flood of connects, finished or not, can neither fill
/// the host nor keep a player out. What a connection logs is throttled by its address, and a host's log has a budget of
/// bytes a minute.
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

    /// As a host it listens on `hostPort`. The endpoint binds `localAddress`, an IPv4 address; every interface when it
    /// is empty.
    ReliableUdpProtocol(INetworkConnectionHandler& connectionHandler, uint16_t hostPort, std::string localAddress = {});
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
    /// Whether an address, in ENet's form, may have another connection that plays a seat.
    bool HasRoomForProven(uint32_t address) const;
    /// The port that the endpoint has; 0 without one.
    uint16_t LocalPort() const;
    /// The endpoint: none before the start, after the shutdown, or after a client start that failed.
    _ENetHost* MainPeer() const { return _mainPeer; }

    /// Empty until it is started.
    std::optional<bool> IsHost;

private:
    void InitHost();
    void InitClient();
    void DisconnectAll();
    void HandleEvent(const _ENetEvent& event, bool ignoreMessages);
    void OnConnected(const _ENetEvent& event);
    void OnDisconnected(_ENetPeer& connection);
    void OnData(const _ENetEvent& event);
    /// ENet's look at each datagram before it acts on it. A host answers a connect without a cookie with a challenge,
    /// and makes room for one with a cookie; a client connects again with the cookie of a challenge.
    static int Intercept(_ENetHost* host, _ENetEvent* event);
    bool AdmitsConnect(_ENetHost& host);
    /// Whether the datagram was a challenge, which ENet is not to see.
    bool AnswersChallenge(_ENetHost& host);
    /// Lets go of the strangers who have had their time.
    void DropStaleStrangers();
    /// Lets go of those who gave way to newer strangers while ENet read datagrams.
    void LetGiveWay();
    bool IsStranger(const _ENetPeer& connection) const;
    bool IsGivingWay(const _ENetPeer& connection) const;
    /// Since when, on ENet's clock, a stranger has held its place.
    uint32_t StrangerSince(const _ENetPeer& connection, uint32_t now) const;

    INetworkConnectionHandler& _connectionHandler;
    uint16_t _hostPort;
    std::string _localAddress;
    ConnectChallenge _challenge;
    std::vector<std::pair<_ENetPeer*, uint32_t>> _givingWay;  // with the connect id that they had then
    _ENetHost* _mainPeer = nullptr;
    std::map<_ENetPeer*, std::shared_ptr<ReliableUdpPeer>, std::less<>> _peers;
    std::map<_ENetPeer*, std::pair<uint32_t, uint32_t>> _handshakes;  // connect id and since when, in ms
    std::set<_ENetPeer*, std::less<>> _leaving;  // let go, and delivering what they were sent before they close
    LogThrottle _logThrottle;  // with the budget of the whole log: clients' lines are all written in its scopes
};

}  // namespace net
