/*
 * Keeps a list of peers for each battle session and routes outgoing messages by it. World events
 * open and close the lists, and a Welcome adds the current peer. Later messages for a known
 * session go to its whole list, after disconnected peers are dropped; the rest go to the current
 * peer alone.
 */
#include "battle_protocol/server/battle_peers_session_manager.h"

#include "battle/world/entities_world.h"
#include "battle_protocol/messages/battle_client_api.h"
#include "framework/log/debug.h"

namespace battle_protocol {
namespace {

constexpr size_t kSessionsRoom = 2000;
constexpr size_t kPeersRoom = 16;

}  // namespace

BattlePeersSessionManager::BattlePeersSessionManager() {
    _sessions.reserve(kSessionsRoom);
    _peersToRemove.reserve(kPeersRoom);
    EntitiesWorld::SessionCreated().Connect(this, &BattlePeersSessionManager::CreateNetworkSession_OnSessionCreated);
    EntitiesWorld::SessionDestroyed().Connect(this, &BattlePeersSessionManager::DestroyNetworkSession_OnSessionCreated);
}

Task<ApiResponse> BattlePeersSessionManager::Send(EChannel channel, MessageHeader header, std::span<uint8_t> buffer,
                                                  int bytesToSend) {
    const auto sessionId = static_cast<uint16_t>(header.ApiData);
    Peer* asker = Peer::Current();
    if (header.MessageType == static_cast<uint8_t>(EBattleClientApiMessage::Welcome)) {
        // Creates the list if the session has none yet. After joining, control falls through to
        // the send below, so only the newcomer gets the Welcome.
        SessionPeers& peers = _sessions[sessionId];
        if (!asker) return Answered();
        peers.AddPeer(asker->shared_from_this());
    } else if (const auto session = _sessions.find(sessionId); session != _sessions.end()) {
        SessionPeers& peers = session->second;
        _peersToRemove.clear();
        // Collected first, because RemovePeer erases from the list being walked. The copies also
        // keep a peer alive until it is disconnected and removed.
        for (const auto& peer : peers.Peers)
            if (peer->State() == ETransceiverState::Disconnected) _peersToRemove.push_back(peer);
        for (const auto& peer : _peersToRemove) {
            peer->Disconnect();  // frees its connection
            peers.RemovePeer(peer);
        }
        _peersToRemove.clear();
        // The results are dropped: the caller is answered without waiting for the sends.
        for (const auto& peer : peers.Peers) static_cast<void>(peer->Send(channel, header, buffer, bytesToSend));
        return Answered();
    }

    if (asker) return asker->Send(channel, header, buffer, bytesToSend);
    Debug::LogError("[BattlePeersSessionManager] - Send: There is nor current peer not session");
    return Answered();
}

void BattlePeersSessionManager::DestroyNetworkSession_OnSessionCreated(uint16_t sid) {
    // Taken out of the map before the peers are cut, so a Send during Disconnect cannot find the
    // list being walked.
    const auto session = _sessions.extract(sid);
    if (!session) return;
    for (const auto& peer : session.mapped().Peers) peer->Disconnect();
}

void BattlePeersSessionManager::SessionPeers::AddPeer(std::shared_ptr<Peer> newPeer) {
    // A peer welcomed twice is listed once, and so gets a broadcast once.
    if (std::ranges::find(Peers, newPeer) == Peers.end()) Peers.push_back(std::move(newPeer));
}

void BattlePeersSessionManager::SessionPeers::RemovePeer(const std::shared_ptr<Peer>& peer) {
    std::erase(Peers, peer);
}

}  // namespace battle_protocol
