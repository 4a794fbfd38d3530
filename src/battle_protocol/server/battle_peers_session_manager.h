#pragma once

#include <unordered_map>

#include "battle_protocol/layer.h"
#include "engine/lifetime/handle.h"
#include "framework/messages/peer.h"

namespace battle_protocol {

/// The last link of the battle server's outgoing chain. It hands a message to the peers of the session that its header
/// names, or else to the peer who is being answered. A peer enters a session with the welcome that it is sent.
class BattlePeersSessionManager final : public DefaultTransceiver, public Trackable {
public:
    BattlePeersSessionManager();

    Task<ApiResponse> Send(EChannel channel, MessageHeader header, std::span<uint8_t> buffer, int bytesToSend) override;

private:
    struct SessionPeers {
        void AddPeer(std::shared_ptr<Peer> newPeer);
        void RemovePeer(const std::shared_ptr<Peer>& peer);

        std::vector<std::shared_ptr<Peer>> Peers;  // in the order of joining
    };

    void CreateNetworkSession_OnSessionCreated(uint16_t sid) { _sessions.try_emplace(sid); }
    void DestroyNetworkSession_OnSessionCreated(uint16_t sid);

    std::unordered_map<uint16_t, SessionPeers> _sessions;
    std::vector<std::shared_ptr<Peer>> _peersToRemove;  // scratch of each broadcast, so a send is not re-entrant
};

}  // namespace battle_protocol
