/*
 * Links the two chains from the peer inward and switches the game between them and the local host.
 * The constructor also connects the resenders to the lobby world's AsyncReceive system, so that
 * world must exist first. A finished chain gets the game's requests only after UseNetworkProfile
 * or UseNetworkMatchMaker is called with true.
 */
#include "net/http/lobby_chains.h"

#include "core/entities/async_systems.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "net/game/game.h"
#include "net/manager/network_manager_settings.h"

namespace net {
namespace {

using LocalHost = lobby_service::Game;

constexpr int kLobbyPort = 80;

void Link(IReceiver& inner, ISender& outer) {
    inner.SetSender(&outer);
    outer.SetReceiver(&inner);
}

}  // namespace

LobbyChains::LobbyChains()
    : _profileResender(_netProfileMessageStack, [this] { return &Game::ProfileApi() == &_netProfileApi; }),
      _profileReplies(nullptr, &Game::ProfileDistributor()),
      _matchMakerResender(_netMatchMakerMessageStack, [this] { return &Game::MatchMakerApi() == &_netMatchMakerApi; }),
      _matchMakerReplies(nullptr, &Game::MatchMakerCache()) {
    CreateClientProfileStack();
    CreateClientMatchMakerStack();
    LocalHost::LobbyWorld().GetExistingSystem<AsyncReceive>()->Receivers().Connect(
        this, &LobbyChains::ProcessUnrespondedMessages);
}

LobbyChains::~LobbyChains() {
    // The game refers to API members of this object, so it goes back to the local host before they
    // are destroyed.
    if (!LocalHost::HasLocalHost()) return;
    UseNetworkProfile(false);
    UseNetworkMatchMaker(false);
}

void LobbyChains::CreateClientProfileStack() {
    // Start comes first, since CreatePeer returns null until the protocol is started as a client.
    // The protocol's client keeps the peer alive after the temporary pointer is gone.
    _profileProtocol.Start(false);
    Link(_repeater, *_profileProtocol.CreatePeer(NetworkManagerSettings::ProfileServerHost, kLobbyPort));
    Link(_profileHandshake, _repeater);
    Link(_profileResender, _profileHandshake);
    Link(_profileReplies, _profileResender);
    Debug::Log("[{0}] - CreateClientProfileStack, ip {1}, port {2} ", "NetworkManager",
               NetworkManagerSettings::ProfileServerHost(), kLobbyPort);
    Debug::Log("[NetworkManager] - StartUpLobbyProtocols: Profile Protocol Started");
}

void LobbyChains::CreateClientMatchMakerStack() {
    _matchMakerProtocol.Start(false);
    auto& peer = static_cast<HttpPeer&>(
        *_matchMakerProtocol.CreatePeer(NetworkManagerSettings::MatchMakerServerHost, kLobbyPort));
    // No handshake in this chain brings the peer to Connected, and ordinary messages are posted
    // only in that state. The field alone changes nothing until SetState writes it.
    peer.StaticState = ETransceiverState::Connected;
    peer.SetState(ETransceiverState::Connected);
    Link(_matchMakerResender, peer);
    Link(_matchMakerReplies, _matchMakerResender);
    Debug::Log("[NetworkManager] - StartUpLobbyProtocols: Match Maker Protocol Started");
}

void LobbyChains::ProcessUnrespondedMessages() {
    _profileResender.ProcessUnrespondedMessages();
    _matchMakerResender.ProcessUnrespondedMessages();
}

void LobbyChains::UseNetworkProfile(bool use) {
    if (use) return LocalHost::SetProfileApi(_netProfileApi, _netProfileMessageStack);
    LocalHost::ResetProfileApi();
    // Messages still held were meant for the service, which the game has just left.
    _profileHandshake.DropHeldMessages();
}

void LobbyChains::UseNetworkMatchMaker(bool use) {
    if (use) return LocalHost::SetMatchMakerApi(_netMatchMakerApi, _netMatchMakerMessageStack);
    LocalHost::ResetMatchMakerApi();
}

}  // namespace net
