#include "net/udp/reliable_udp.h"

#include <chrono>
#include <cstring>
#include <thread>

#include <enet/enet.h>

#include "core/game/game.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "services/metrics/stovelog.h"

namespace net {
namespace {

constexpr size_t kMaxHostConnections = 1000;
constexpr size_t kChannelCount = 2;  // so that snapshots do not queue behind a lost reliable message
constexpr uint32_t kHostTimeoutMs = 30'000;
// A client gives a silent server up sooner than the host does. The server hands a silent seat to a bot after 40 s: a
// client that noticed the loss only at 30 s would have a check cycle and a handshake left to rejoin in, and would often
// lose its seat.
constexpr uint32_t kClientTimeoutMs = 10'000;
constexpr int kSocketBufferBytes = 1'000'000;
constexpr int kHostSendBufferBytes = 10'000'000;
constexpr int kLongMessageBytes = 1400;
constexpr int kClientStartTries = 5;
constexpr int kMaxEventsPerPump = 20'000;  // a flood must not keep the frame from ending

// Strangers: the connections that are still in ENet's handshake, or have yet to join a seat.
constexpr size_t kStrangersPerAddress = 8;  // enough for a household behind one router
constexpr size_t kStrangersInAll = 128;     // so that the seats' players always find free connections
// Those that play a seat: a lobby's worth of players behind one router, and far from all of the host's connections.
constexpr size_t kProvenPerAddress = 32;
// A client connects again for each challenge, up to this many times: a host that keeps asking is not ours.
constexpr int kChallengeAnswers = 4;
constexpr uint32_t kHandshakeMs = 3'000;  // a few lost datagrams at the round trip of a bad link
// A client asks for its seat at its next connection check, which comes every few seconds.
constexpr uint32_t kJoinMs = 10'000;
// What all the clients together may make a host write to its log a minute, the count of what was held back included.
constexpr size_t kLogBytesPerMinute = 300;

/// The host that is being pumped on this thread, for ENet's datagram callback.
thread_local ReliableUdpProtocol* tPumped = nullptr;

constexpr uint32_t kApplicationId = ReliableUdpProtocol::kApplicationId;

std::string IpOf(const ENetAddress& address) {
    char text[sizeof "255.255.255.255"] = {};
    enet_address_get_host_ip(&address, text, sizeof text);
    return text;
}

std::string EndPointOf(const ENetPeer& connection) {
    return Format("{0}:{1}", IpOf(connection.address), connection.address.port);
}

bool IsHandshaking(const ENetPeer& connection) {
    return connection.state >= ENET_PEER_STATE_ACKNOWLEDGING_CONNECT &&
           connection.state <= ENET_PEER_STATE_CONNECTION_SUCCEEDED;
}

/// The connect command of a datagram that asks for a new connection. Null for every other datagram, which ENet checks
/// against the connection that it names; `isConnect` says whether it asked.
std::optional<ENetProtocolConnect> ConnectOf(const ENetHost& host, bool& isConnect) {
    enet_uint16 flags = 0;
    isConnect = false;
    if (host.receivedDataLength < sizeof flags) return std::nullopt;
    std::memcpy(&flags, host.receivedData, sizeof flags);
    flags = ENET_NET_TO_HOST_16(flags);
    const auto peerId = flags & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
    isConnect = peerId == ENET_PROTOCOL_MAXIMUM_PEER_ID;
    const size_t headerBytes =
        ((flags & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0 ? sizeof(ENetProtocolHeader) : sizeof flags) +
        (host.checksum ? sizeof(enet_uint32) : 0);
    // The host has no compressor, so ENet would drop a compressed one anyway.
    if (!isConnect || (flags & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) != 0 ||
        host.receivedDataLength < headerBytes + sizeof(ENetProtocolConnect))
        return std::nullopt;
    ENetProtocolConnect connect;
    std::memcpy(&connect, host.receivedData + headerBytes, sizeof connect);
    if ((connect.header.command & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT) return std::nullopt;
    return connect;
}

bool HasDatagrams(const ENetHost& endpoint) {
    enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
    return enet_socket_wait(endpoint.socket, &condition, 0) == 0 && (condition & ENET_SOCKET_WAIT_RECEIVE) != 0;
}

ENetHost* CreateEndpoint(const std::string& localAddress, uint16_t port, size_t connections, int sendBufferBytes) {
    // ENet speaks IPv4 alone: there is no dual-stack socket to ask it for.
    ENetAddress address{ENET_HOST_ANY, port};
    if (!localAddress.empty() && enet_address_set_host_ip(&address, localAddress.c_str()) != 0)
        throw std::runtime_error(Format("Cannot listen on {0}: it is no IPv4 address", localAddress));
    ENetHost* endpoint = enet_host_create(&address, connections, kChannelCount, 0, 0);
    if (!endpoint) return nullptr;
    // Without a checksum ENet takes any datagram from a connection's address that names its peer and session, as about
    // one random datagram in 30,000 does, and acts on what it seems to say: junk could cut the connection or throttle
    // it. ENet seeds the checksum with the connection's id, which a sender off the path does not know.
    endpoint->checksum = enet_crc32;
    endpoint->mtu = ENET_PROTOCOL_MINIMUM_MTU;  // 576: ENet raises anything smaller, such as 500, to it
    endpoint->maximumPacketSize = MessageHeader::kBufferBytes;
    enet_socket_set_option(endpoint->socket, ENET_SOCKOPT_RCVBUF, kSocketBufferBytes);
    enet_socket_set_option(endpoint->socket, ENET_SOCKOPT_SNDBUF, sendBufferBytes);
    return endpoint;
}

}  // namespace

ReliableUdpPeer::ReliableUdpPeer(ReliableUdpProtocol& protocol, ENetPeer& connection)
    : _protocol(protocol), _connection(&connection), _endPoint(EndPointOf(connection)) {
    const uint32_t timeout = protocol.IsHost == true ? kHostTimeoutMs : kClientTimeoutMs;
    enet_peer_timeout(&connection, 0, timeout, timeout);
}

bool ReliableUdpPeer::Prove() {
    if (!_isProven && _connection && _protocol.HasRoomForProven(_connection->address.host)) _isProven = true;
    return _isProven;
}

void ReliableUdpPeer::SetConnected() {
    _connectedAt = enet_time_get();
    // ENet would drop snapshots whenever the round trip lengthens, which it does with every long frame.
    enet_peer_throttle_configure(_connection, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
    _state = ETransceiverState::Connected;
    Debug::Log("[ReliableUdpPeer] - SetConnected: {0} : {1}", _endPoint, EnumName(_state));
}

void ReliableUdpPeer::Release() {
    _connection = nullptr;
    _state = ETransceiverState::Disconnected;
}

void ReliableUdpPeer::Disconnect() {
    if (_connection) _protocol.LetGo(*_connection);
}

std::string ReliableUdpPeer::ToString() const {
    return Format("{0} {1}:{2}", "ReliableUdpPeer", _endPoint, EnumName(_state));
}

Task<ApiResponse> ReliableUdpPeer::Send(EChannel channel, MessageHeader header, std::span<uint8_t> buffer,
                                        int bytesToSend) {
    if (bytesToSend > kLongMessageBytes) {
        Debug::LogError(
            "[ReliableUdpPeer]-[Send] message is very long: {0} msgId:{1}, channel {2}, consider optimize it",
            bytesToSend, header.MessageType, EnumName(channel));
    }
    const auto fail = [&](std::string_view result) {
        Debug::LogError("[ReliableUdpPeer] - Send: Error {0} message {1}, size {2}, channel {3}", result,
                        header.MessageType, bytesToSend, EnumName(channel));
        return Answered();
    };
    if (!_connection) return fail("FailedNotConnected");

    const auto delivery =
        channel == EChannel::Reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
    ENetPacket* packet = enet_packet_create(buffer.data(), bytesToSend, delivery);
    if (packet && enet_peer_send(_connection, static_cast<uint8_t>(channel), packet) == 0) return Answered();
    enet_packet_destroy(packet);
    Stovelog::Increment("droppedUdpMsg");
    return fail("Dropped");
}

void ReliableUdpPeer::Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) {
    const Delivery delivery(this);
    Guarded("ReliableUdpPeer", [&] { Linked(_receiver).Receive(header, buffer, offset); });
}

ReliableUdpProtocol::ReliableUdpProtocol(INetworkConnectionHandler& connectionHandler, uint16_t hostPort,
                                         std::string localAddress)
    : _connectionHandler(connectionHandler),
      _hostPort(hostPort),
      _localAddress(std::move(localAddress)),
      _logThrottle(LogThrottle::Limits{.BytesPerInterval = kLogBytesPerMinute}) {
    enet_initialize();
    Debug::LogNetwork("[ReliableUdpProtocol] - Created");
}

ReliableUdpProtocol::~ReliableUdpProtocol() {
    Shutdown();
}

void ReliableUdpProtocol::Start(bool isHost) {
    Debug::Log(isHost ? "[ReliableUdpProtocol] - StartHost" : "[ReliableUdpProtocol] - StartClient");
    if (IsHost == isHost) return;
    Shutdown();
    Debug::LogNetwork("[ReliableUdpProtocol] - Init: {0}", isHost);
    IsHost = isHost;
    isHost ? InitHost() : InitClient();
}

void ReliableUdpProtocol::InitHost() {
    _mainPeer = CreateEndpoint(_localAddress, _hostPort, kMaxHostConnections, kHostSendBufferBytes);
    if (!_mainPeer) throw std::runtime_error(Format("Cannot listen on UDP port {0}: is it in use?", _hostPort));
    _mainPeer->intercept = &ReliableUdpProtocol::Intercept;
    Debug::Log("[ReliableUdpProtocol] - Init Host Done: on port {0}", LocalPort());
}

void ReliableUdpProtocol::InitClient() {
    for (int attempt = 0; attempt < kClientStartTries; ++attempt) {
        Debug::Log("[ReliableUdpProtocol] - Starting Client Net Peer: {0}", attempt);
        _mainPeer = CreateEndpoint(_localAddress, ENET_PORT_ANY, 1, kSocketBufferBytes);
        if (_mainPeer) {
            _mainPeer->intercept = &ReliableUdpProtocol::Intercept;
            return Debug::Log("[ReliableUdpProtocol] - Init Client Done: on port {0}", LocalPort());
        }
        // ENet throws nothing: what failed is the creation of its endpoint.
        Debug::LogError(Modules::Network,
                        "[ReliableUdpProtocol] - Init: Exception {0} starting ReliableUdp peer, probably network is "
                        "disabled on device",
                        "enet_host_create");
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
}

uint16_t ReliableUdpProtocol::LocalPort() const {
    return _mainPeer ? _mainPeer->address.port : 0;
}

void ReliableUdpProtocol::Shutdown() {
    if (!_mainPeer) return;
    DisconnectAll();
    enet_host_destroy(std::exchange(_mainPeer, nullptr));
    _leaving.clear();
}

void ReliableUdpProtocol::DisconnectAll() {
    while (!_peers.empty()) DisconnectPeer(*_peers.begin()->first);
}

int ReliableUdpProtocol::Intercept(ENetHost* host, ENetEvent* /*event*/) {
    constexpr int kDropped = 1, kPassed = 0;
    if (!tPumped || host != tPumped->_mainPeer) return kPassed;
    if (tPumped->IsHost == true) return tPumped->AdmitsConnect(*host) ? kPassed : kDropped;
    return tPumped->AnswersChallenge(*host) ? kDropped : kPassed;
}

bool ReliableUdpProtocol::AdmitsConnect(ENetHost& host) {
    bool isConnect = false;
    const std::optional<ENetProtocolConnect> connect = ConnectOf(host, isConnect);
    if (!isConnect) return true;
    if (!connect) return false;  // garbled, or from another program
    const ENetAddress& from = host.receivedAddress;
    const uint32_t now = enet_time_get();
    if (!_challenge.Checks(ENET_NET_TO_HOST_32(connect->data), from.host, from.port, now)) {
        // A first connect carries the application id, and one with a cookie of an earlier window is asked again. The
        // answer is shorter than the connect, so a forged address gets less from the host than its forger sent.
        const ConnectChallenge::Datagram challenge =
            ConnectChallenge::Write({_challenge.CookieFor(from.host, from.port, now), connect->connectID});
        ENetBuffer buffer{.data = const_cast<uint8_t*>(challenge.data()), .dataLength = challenge.size()};
        enet_socket_send(host.socket, &from, &buffer, 1);
        return false;
    }
    struct Strangers {
        size_t Count = 0;
        const ENetPeer* Oldest = nullptr;
        uint32_t Since = 0;
    };
    std::map<uint32_t, Strangers> byAddress;
    size_t all = 0, fromThere = 0;
    for (const ENetPeer* peer = host.peers; peer < host.peers + host.peerCount; ++peer) {
        if (!IsStranger(*peer) || IsGivingWay(*peer)) continue;
        if (peer->address.host == from.host) {
            // ENet answers the repeat of a connect that it holds without another connection.
            if (peer->address.port == from.port && peer->connectID == connect->connectID) return true;
            ++fromThere;
        }
        Strangers& there = byAddress[peer->address.host];
        const uint32_t since = StrangerSince(*peer, now);
        if (!there.Oldest || static_cast<int32_t>(since - there.Since) < 0) there.Oldest = peer, there.Since = since;
        ++there.Count;
        ++all;
    }
    // An address that holds its share waits for its strangers to join or go: its own churn would cost a handshake
    // each.
    if (fromThere >= kStrangersPerAddress) return false;
    const Strangers* givesWay = nullptr;
    if (all >= kStrangersInAll) {
        for (const auto& [address, there] : byAddress) {
            if (!givesWay || there.Count > givesWay->Count ||
                (there.Count == givesWay->Count && static_cast<int32_t>(there.Since - givesWay->Since) < 0))
                givesWay = &there;
        }
    }
    // It goes once ENet has read this batch of datagrams: a connection is not to be cut while ENet reads.
    if (givesWay && givesWay->Oldest) {
        ENetPeer* const oldest = host.peers + (givesWay->Oldest - host.peers);
        _givingWay.emplace_back(oldest, oldest->connectID);
    }
    return true;
}

bool ReliableUdpProtocol::AnswersChallenge(ENetHost& host) {
    const std::optional<ConnectChallenge::Challenge> challenge =
        ConnectChallenge::Read({host.receivedData, host.receivedDataLength});
    if (!challenge) return false;
    const ENetAddress from = host.receivedAddress;
    for (ENetPeer* connection = host.peers; connection < host.peers + host.peerCount; ++connection) {
        if (connection->state != ENET_PEER_STATE_CONNECTING || connection->connectID != challenge->ConnectId ||
            connection->address.host != from.host || connection->address.port != from.port)
            continue;
        const auto own = _peers.find(connection);
        if (own == _peers.end() || own->second->_challengesAnswered++ >= kChallengeAnswers) return true;
        // What ENet has queued for the connection is only the connect, which goes again with the cookie.
        enet_peer_reset(connection);
        ENetPeer* const again = enet_host_connect(&host, &from, kChannelCount, challenge->Cookie);
        if (!again) return true;
        enet_peer_timeout(again, 0, kClientTimeoutMs, kClientTimeoutMs);
        if (again != connection) {
            auto entry = _peers.extract(connection);
            entry.key() = again;
            entry.mapped()->_connection = again;
            _peers.insert(std::move(entry));
        }
        return true;
    }
    return true;  // a challenge for no connect of this client's
}

bool ReliableUdpProtocol::IsStranger(const ENetPeer& connection) const {
    if (IsHandshaking(connection)) return true;
    if (connection.state != ENET_PEER_STATE_CONNECTED) return false;
    const auto found = _peers.find(&connection);
    return found == _peers.end() || !found->second->IsProven();
}

bool ReliableUdpProtocol::IsGivingWay(const ENetPeer& connection) const {
    return std::ranges::any_of(_givingWay, [&](const auto& entry) {
        return entry.first == &connection && entry.second == connection.connectID;
    });
}

uint32_t ReliableUdpProtocol::StrangerSince(const ENetPeer& connection, uint32_t now) const {
    if (const auto peer = _peers.find(&connection); peer != _peers.end()) return peer->second->_connectedAt;
    const auto handshake = _handshakes.find(const_cast<ENetPeer*>(&connection));
    return handshake != _handshakes.end() && handshake->second.first == connection.connectID ? handshake->second.second
                                                                                             : now;
}

bool ReliableUdpProtocol::HasRoomForProven(uint32_t address) const {
    const auto isFromThere = [&](const auto& entry) {
        return entry.second->IsProven() && entry.first->address.host == address;
    };
    return static_cast<size_t>(std::ranges::count_if(_peers, isFromThere)) < kProvenPerAddress;
}

void ReliableUdpProtocol::LetGiveWay() {
    for (const auto& [connection, connectId] : std::exchange(_givingWay, {})) {
        if (connection->connectID != connectId || !IsStranger(*connection)) continue;
        // Said, since its sender has answered from its address: it may think itself connected already.
        _handshakes.erase(connection);
        DisconnectPeer(*connection);
    }
}

void ReliableUdpProtocol::DropStaleStrangers() {
    const uint32_t now = enet_time_get();
    for (ENetPeer* connection = _mainPeer->peers; connection < _mainPeer->peers + _mainPeer->peerCount; ++connection) {
        if (!IsHandshaking(*connection)) {
            _handshakes.erase(connection);
            continue;
        }
        auto [entry, isNew] = _handshakes.try_emplace(connection, connection->connectID, now);
        auto& [connectId, since] = entry->second;
        if (connectId != connection->connectID) {
            entry->second = {connection->connectID, now};
        } else if (now - since > kHandshakeMs) {
            enet_peer_reset(connection);  // silently: the other side never finished
            _handshakes.erase(entry);
        }
    }
    std::vector<ENetPeer*> late;
    for (const auto& [connection, peer] : _peers) {
        if (!peer->IsProven() && now - peer->_connectedAt > kJoinMs) late.push_back(connection);
    }
    for (ENetPeer* connection : late) {
        const LogThrottle::Scope from(_logThrottle, IpOf(connection->address));
        Debug::LogWarning("[ReliableUdpProtocol] - {0} did not join a seat in time", EndPointOf(*connection));
        DisconnectPeer(*connection);
    }
}

void ReliableUdpProtocol::DisconnectPeer(ENetPeer& connection) {
    const auto entry = _peers.extract(&connection);
    if (entry) entry.mapped()->Release();
    _leaving.erase(&connection);
    enet_host_flush(_mainPeer);
    // ENet's disconnect carries a number, not a reason text: 0 for every reason.
    enet_peer_disconnect_now(&connection, 0);
}

void ReliableUdpProtocol::LetGo(ENetPeer& connection) {
    if (IsHost != true) return DisconnectPeer(connection);
    // Cut at once, the connection would take with it the last messages that have not yet been acknowledged, and those
    // that have arrived but that the other side has not yet read: a battle's results, say.
    const auto entry = _peers.extract(&connection);
    if (entry) entry.mapped()->Release();
    _leaving.insert(&connection);
    enet_peer_disconnect_later(&connection, 0);
}

std::string ReliableUdpProtocol::ResolveHost(const std::string& host) {
    ENetAddress address{};
    return enet_address_set_host(&address, host.c_str()) == 0 ? IpOf(address) : std::string(kFailResolve);
}

std::shared_ptr<Peer> ReliableUdpProtocol::CreatePeer(std::function<std::string()> address, int port) {
    const std::string host = address();
    Debug::LogNetwork("[ReliableUdpProtocol] - CreatePeer: {0}", host);
    const std::string ip = ResolveHost(host);
    if (ip == kFailResolve) {
        core::Game::LogError(core::Game::LocalizerFunc("Common/Dict/FailResolve"));
        return nullptr;
    }
    if (!_mainPeer || IsHost != false) return nullptr;
    DisconnectAll();

    ENetAddress target{.host = 0, .port = static_cast<uint16_t>(port)};
    enet_address_set_host_ip(&target, ip.c_str());
    ENetPeer* connection = enet_host_connect(_mainPeer, &target, kChannelCount, kApplicationId);
    if (!connection) return nullptr;
    const auto peer = _peers[connection] = std::make_shared<ReliableUdpPeer>(*this, *connection);
    Debug::Log("[ReliableUdpProtocol] - CreatePeer: Send Connect {0} -> ip: {1}:{2}", peer->ToString(), ip, port);
    peer->SetState(ETransceiverState::Connecting);
    return peer;
}

void ReliableUdpProtocol::ProcessOutgoingEvents() {
    // ENet has no thread of its own to send with: what the frame queued leaves here.
    if (_mainPeer) enet_host_flush(_mainPeer);
}

void ReliableUdpProtocol::ProcessIncomingEvents(bool ignoreMessages) {
    if (!_mainPeer) return;
    ReliableUdpProtocol* const outer = std::exchange(tPumped, this);
    ENetEvent event;
    for (int count = 0; count < kMaxEventsPerPump && _mainPeer; ++count) {
        const int serviced = enet_host_service(_mainPeer, &event, 0);
        // The event may be of one that gave way, which is then told of before it goes.
        if (serviced > 0) HandleEvent(event, ignoreMessages);
        LetGiveWay();
        // ENet also stops at an empty or oversized datagram, which anybody can send.
        if (serviced <= 0 && !(_mainPeer && HasDatagrams(*_mainPeer))) break;
    }
    tPumped = outer;
    if (_mainPeer && IsHost == true) DropStaleStrangers();
    _logThrottle.Flush();
}

void ReliableUdpProtocol::HandleEvent(const ENetEvent& event, bool ignoreMessages) {
    const std::unique_ptr<ENetPacket, void (*)(ENetPacket*)> packet(event.packet, enet_packet_destroy);
    const LogThrottle::Scope from(_logThrottle, IpOf(event.peer->address));
    // A lost connection counts even in a frame that ignores messages: ENet gives its slot to the next connection, whose
    // messages would otherwise reach the lost one's peer.
    if (event.type == ENET_EVENT_TYPE_DISCONNECT) OnDisconnected(*event.peer);
    if (ignoreMessages) return;
    if (event.type == ENET_EVENT_TYPE_CONNECT) OnConnected(event);
    if (event.type == ENET_EVENT_TYPE_RECEIVE) OnData(event);
}

void ReliableUdpProtocol::OnConnected(const ENetEvent& event) {
    _leaving.erase(event.peer);  // the slot is another connection's now
    if (const auto own = _peers.find(event.peer); own != _peers.end()) {
        own->second->SetConnected();
        return _connectionHandler.Client_ConnectionEstablished(own->second);
    }
    // A client accepts no connections, which ENet cannot be told: one that came in unasked would hold the only slot
    // that the client's own connect needs.
    if (IsHost != true) return enet_peer_disconnect_now(event.peer, 0);
    // The host's look at the connect let it in only with the cookie of a challenge.
    const auto peer = _peers[event.peer] = std::make_shared<ReliableUdpPeer>(*this, *event.peer);
    peer->SetConnected();
    _connectionHandler.Host_NewPeerConnected(peer);
}

void ReliableUdpProtocol::OnDisconnected(ENetPeer& connection) {
    if (_leaving.erase(&connection) != 0) return;  // it was let go
    const auto entry = _peers.extract(&connection);
    if (!entry) {
        return Debug::LogError(
            "[ReliableUdpProtocol] - ProcessIncomingEvents: disconnected unregistered connection: {0}",
            EndPointOf(connection));
    }
    entry.mapped()->Release();
    _connectionHandler.ConnectionBroken(entry.mapped());
}

void ReliableUdpProtocol::OnData(const ENetEvent& event) {
    const auto entry = _peers.find(event.peer);
    if (entry == _peers.end()) {
        if (_leaving.contains(event.peer)) return;  // what a client says while it is let go goes unheard
        return Debug::LogError(
            "[ReliableUdpProtocol] - ProcessIncomingEvents: Has data from unregistered connection: {0}",
            EndPointOf(*event.peer));
    }
    const std::shared_ptr<ReliableUdpPeer> peer = entry->second;  // the delivery may disconnect it
    const std::span<const uint8_t> message(event.packet->data, event.packet->dataLength);
    if (const auto header = MessageHeader::TryFromMessage(message))
        peer->Receive(*header, message, MessageHeader::SizeHeader);
}

}  // namespace net
