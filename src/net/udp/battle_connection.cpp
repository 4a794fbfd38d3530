/*
 * Joins a battle world to the UDP transport through a chain of transcoders and a compressing
 * connector. StartUpBattleProtocol comes first and CreateBattleStack second, since the first
 * resets the status that the second sets. On a client, repeated calls of UpdateBattleConnection
 * then drive the connection: one step creates the peer, and a later one finds it connected, makes
 * it the chain's sender and asks to start play. Until then the client's outgoing messages go to
 * NullSender. The chain refers to the peer by raw pointer, so the sender is replaced before the
 * peer is let go.
 */
#include "net/udp/battle_connection.h"

#include <thread>

#include "battle/world/game.h"
#include "battle/world/game_world.h"
#include "battle_protocol/client/battle_client_distributor.h"
#include "battle_protocol/messages/battle_api_transcoder.h"
#include "battle_protocol/messages/battle_client_api_transcoder.h"
#include "battle_protocol/server/battle_api_receiver.h"
#include "battle_protocol/server/battle_peers_session_manager.h"
#include "core/game/state_manager.h"
#include "engine/platform/deployment.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "net/manager/network_manager_settings.h"
#include "net/udp/reliable_udp.h"

namespace net {
namespace {

constexpr std::chrono::milliseconds kReconnectPause{100};  // before a connect that replaces one that hung

// A client's requests leave through Requests and Connector; what arrives passes Connector and
// Replies to reach the distributor. The members point at one another, so a stack must stay where
// it was built.
struct ClientStack {
    ClientStack() {
        Connector.SetSender(NullSender::Instance());
        Connector.SetReceiver(&Replies);
    }

    Lz4MessageCompressionTransceiver Connector;
    BattleApiTranscoder<> Requests{&Connector, nullptr};
    BattleClientApiTranscoder<> Replies{nullptr, &battle::Game::BattleClientDistributor()};
};

// Requests from the peers pass Connector and Requests to reach Handlers; answers go out through
// Replies, Connector and Sessions. As in the client's stack, the links are raw pointers between
// members.
struct HostStack {
    explicit HostStack(MatchResultManager& matchResults) : Handlers(matchResults) {
        // Borrowed, since a member that owned its own stack would keep it for ever.
        Handlers.ClientApi = {std::shared_ptr<void>(), &Replies};
        Sessions.SetReceiver(&Connector);
        Connector.SetSender(&Sessions);
        Connector.SetReceiver(&Requests);
    }

    BattlePeersSessionManager Sessions;
    Lz4MessageCompressionTransceiver Connector;
    BattleClientApiTranscoder<> Replies{&Connector, nullptr};
    BattleApiReceiver Handlers;
    BattleApiTranscoder<> Requests{nullptr, &Handlers};
};

}  // namespace

BattleConnection::~BattleConnection() {
    // The world or the game may still hold the chain after this object is gone, and its sender
    // must not point at a peer that went with it.
    DropOutgoing();
}

bool BattleConnection::IsBattleOnNet() {
    return !core::Game::StateManager().WorldData.IsOfflineGame();
}

void BattleConnection::DropEarlierBattle() {
    if (!_battlePeer) return;
    Disconnect();
    // Turns the Disconnected status left by the line above into Default, at which
    // UpdateBattleConnection does nothing until a new stack is created.
    SetDefaultState();
    Debug::LogWarning("[NetworkManager] - BattleApiInitRoutine Status: {0}", EnumName(_battleConnectionStatus));
}

void BattleConnection::StartUpBattleProtocol(bool isHost, uint16_t port) {
    Debug::Log("[NetworkManager] - StartUpBattleProtocol: Battle Protocol Starting");
    // The transport it replaces ends with it: left running, it would keep its socket, and a host its port.
    _battleProtocol = CreateBattleProtocol(isHost, port);
    _battleProtocol->Start(isHost);
    Debug::Log("[NetworkManager] - StartUpBattleProtocol: Battle Protocol Started");
    SetDefaultState();
    Debug::Log("[NetworkManager] - StartUpBattleProtocol: Set Default Connection State");
}

void BattleConnection::CreateBattleStack(GameWorld& world, bool isHost) {
    isHost ? CreateHostStack(world) : CreateClientStack();
    _battleConnectionStatus = BattleConnectionStatus::Unknown;
}

std::unique_ptr<INetworkProtocol> BattleConnection::CreateBattleProtocol(bool isHost, uint16_t port) {
    // A client passes no listen address, and its endpoint then binds to any local one.
    return std::make_unique<ReliableUdpProtocol>(*this, port,
                                                 isHost ? Deployment::Get("BATTLE_LISTEN") : std::string());
}

void BattleConnection::CreateClientStack() {
    Debug::Log("[NetworkManager] - CreateBattleStack: Creating Client Stack");
    const auto stack = std::make_shared<ClientStack>();
    // An aliasing pointer: it points at Connector but shares ownership of the whole stack, which
    // therefore lives as long as any such pointer to one of its parts.
    _battleHostConnector = {stack, &stack->Connector};
    battle::Game::SetBattleApi({stack, &stack->Requests});
    Debug::Log("[NetworkManager] - CreateBattleStack: Creating Client Stack -DONE-");
}

void BattleConnection::CreateHostStack(GameWorld& world) {
    Debug::Log("[NetworkManager] - CreateBattleStack: Create Host Stack");
    const auto stack = std::make_shared<HostStack>(world.MatchResultManager());
    _battleHostConnector = {stack, &stack->Connector};
    world.ClientApi = {stack, &stack->Replies};
    // Clears the API that an earlier client stack may have set, since a host answers requests
    // through its own handlers.
    battle::Game::SetBattleApi(nullptr);
}

void BattleConnection::Host_NewPeerConnected(const std::shared_ptr<Peer>& peer) {
    Debug::Log("[NetworkManager] - Host_NewPeerConnected");
    // All of a host's peers deliver into the same connector.
    peer->SetReceiver(_battleHostConnector.get());
}

void BattleConnection::ConnectionBroken(const std::shared_ptr<Peer>& peer) {
    Debug::Log("[{0}] - ConnectionBroken: {1}", "NetworkManager", static_cast<ReliableUdpPeer&>(*peer).ToString());
    // The host's connector sends for all of its peers, so losing one must not silence the rest. A
    // client has only the one peer; its next update step notices the loss and cleans up.
    if (NetworkManagerSettings::StartAsBattleHost()) return;
    Debug::Log("[NetworkManager] - ConnectionBroken: Set null sender");
    DropOutgoing();
}

void BattleConnection::UpdateBattleConnection() {
    const Handle<GameWorld> world = battle::Game::World();
    if (!world || !IsBattleOnNet()) {
        if (_battleConnectionStatus == BattleConnectionStatus::Connected) Disconnect();
        SetDefaultState();
        return Debug::Log("[NetworkManager] - UpdateBattleConnection. Set Default State");
    }
    // Once the results are in, the steps stop here, so a connection that closes after the battle
    // is not made again.
    const bool hasResults = world->ReadyToConnection() && battle::Game::BattleClientDistributor().BattleResults();
    if (_battleConnectionStatus == BattleConnectionStatus::Default || hasResults) {
        return Debug::Log("[NetworkManager] - UpdateBattleConnection Not In Battle. Return.");
    }

    const BattleConnectData& data = core::Game::StateManager().WorldData.StartData;
    // ApiStatusUpdateBattle may call Disconnect, but that leaves _isBattleOnline alone, so
    // wasOnline is still the previous step's answer.
    const bool wasOnline = std::exchange(_isBattleOnline, ApiStatusUpdateBattle(data));
    Debug::Log("[NetworkManager] - UpdateBattleConnection Status: old({0}) new({1})", wasOnline, _isBattleOnline);
    // Acting on changes alone sends the start request once per connection instead of at every
    // step.
    if (_isBattleOnline == wasOnline) return;
    if (wasOnline) return Disconnect();

    _battleConnectionStatus = BattleConnectionStatus::Connected;
    Debug::Log("[NetworkManager] - UpdateBattleConnection Status: {0}, Battle Just Connected",
               EnumName(_battleConnectionStatus));
    // Must come before SendStartPlay, whose message would otherwise go to NullSender.
    _battleHostConnector->SetSender(_battlePeer.get());
    // With the join key, which proves the player: the server seats nobody on a bare public id.
    world->SendStartPlay(data.PublicId, data.SessionId, data.JoinKey);
}

bool BattleConnection::AwaitsStep() const {
    return !_isBattleOnline && _battlePeer && _battlePeer->State() == ETransceiverState::Connected;
}

// Returns true only if the peer is already connected; otherwise it moves the connection on by one
// stage. After a loss, one step clears the dead peer, the next creates a new one, and a step after
// the handshake returns true.
bool BattleConnection::ApiStatusUpdateBattle(const BattleConnectData& connectionData) {
    // ConnectMode also gives ForceOffline when an update is required, so either cause makes the
    // caller disconnect a running battle.
    if (NetworkManagerSettings::ConnectMode() == EConnectMode::ForceOffline) {
        Debug::Log(
            "[NetworkManager]-ApiStatusUpdateBattle return false on NetworkManagerSettings.EConnectMode.ForceOffline");
        return false;
    }
    const ETransceiverState state = _battlePeer ? _battlePeer->State() : ETransceiverState::Disconnected;
    Debug::Log("[NetworkManager] - ApiStatusUpdateBattle: apiState:{0}", EnumName(state));
    if (state == ETransceiverState::Connected) return true;
    if (state == ETransceiverState::Connecting) {
        Debug::Log("[NetworkManager] - ApiStatusUpdateBattle: Connecting Too long start Reconnection");
        // The connect from an earlier step is still unanswered. Emptying the member lets the code
        // below create a fresh peer within this same step.
        std::exchange(_battlePeer, nullptr)->Disconnect();
        Debug::Log("[NetworkManager] - ApiStatusUpdateBattle: Peer Cleared");
        // Blocks the calling thread for the whole pause.
        std::this_thread::sleep_for(kReconnectPause);
    }
    Debug::Log("[NetworkManager]-ApiStatusUpdateBattle: Start connecting: {0}", "Battle");
    if (_battlePeer) {
        Debug::Log(
            "[NetworkManager]-ApiStatusUpdateBattle: Disconnected, but apiHandshake is not null, repeat "
            "Disconnect-Connected");
        Disconnect();
        return false;
    }
    Debug::Log("[NetworkManager]-ApiStatusUpdateBattle: Handshake is null {0}, host {1}:{2}. Creating new Peer...",
               "Battle", connectionData.Host, connectionData.Port);
    if (_battleProtocol)
        _battlePeer = _battleProtocol->CreatePeer([host = connectionData.Host] { return host; }, connectionData.Port);
    // Creation fails when, for example, the host name does not resolve; the member stays null, so
    // the next step tries again.
    if (!_battlePeer) return false;
    Debug::Log("[NetworkManager]-ApiStatusUpdateBattle: Start connecting: {0} Peer Created", "Battle");
    _battlePeer->SetReceiver(_battleHostConnector.get());
    return false;
}

void BattleConnection::Disconnect() {
    _battleConnectionStatus = BattleConnectionStatus::Disconnected;
    Debug::LogWarning("[NetworkManager] - UpdateBattleConnection Status: {0}", EnumName(_battleConnectionStatus));
    Debug::LogWarning("[NetworkManager]-[Disconnect]: Battle Just disconnected");
    DropOutgoing();
    if (_battlePeer) std::exchange(_battlePeer, nullptr)->Disconnect();
}

void BattleConnection::DropOutgoing() {
    if (_battleHostConnector) _battleHostConnector->SetSender(NullSender::Instance());
}

void BattleConnection::SetDefaultState() {
    DropOutgoing();
    _battlePeer.reset();
    _isBattleOnline = false;
    _battleConnectionStatus = BattleConnectionStatus::Default;
}

void BattleConnection::ResetBattle() {
    DropOutgoing();
    if (_battleProtocol) _battleProtocol->Shutdown();
    // Until StartUpBattleProtocol replaces it, this transport has no endpoint: it creates no
    // peers, and pumping it does nothing.
    _battleProtocol = CreateBattleProtocol(false, 0);  // not started
    AvailableServers.clear();
    RemoteRoomsUpdated.Clear();
}

void BattleConnection::NewServerFound(const std::string& address, int port) {
    // The set keeps a server found twice only once, yet the signal fires for each find.
    AvailableServers.emplace(address, port);
    RemoteRoomsUpdated.FireGuarded();
}

void BattleConnection::Receive(bool ignoreMessages) {
    // Even when messages are ignored, a lost connection is still handled and reported to
    // ConnectionBroken.
    if (_battleProtocol) _battleProtocol->ProcessIncomingEvents(ignoreMessages);
}

void BattleConnection::Send() {
    if (_battleProtocol) _battleProtocol->ProcessOutgoingEvents();
}

}  // namespace net
