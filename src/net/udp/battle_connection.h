#pragma once

#include <set>

#include "engine/lifetime/signal.h"
#include "framework/messages/peer.h"
#include "net/layer.h"

namespace battle {
class GameWorld;
}
namespace gamedata {
struct BattleConnectData;
}

namespace net {

enum class BattleConnectionStatus : int32_t {
    Unknown = 0,  // the chain is built, but has not connected yet
    Connected = 1,
    Disconnected = 3,
    Default = 255,  // no battle on the network
};

/// The network manager's battle side: the chain between a battle world and the UDP transport. On a client it also
/// connects, and connects again for as long as the battle lasts.
class BattleConnection final : public INetworkConnectionHandler, Pinned {
public:
    ~BattleConnection() override;

    static bool IsBattleOnNet();
    BattleConnectionStatus Status() const { return _battleConnectionStatus; }
    bool IsBattleOnline() const { return _isBattleOnline; }

    /// Lets go of the connection of an earlier battle.
    void DropEarlierBattle();
    /// Starts a new transport, which the previous one, if any, leaves running until the next lobby reset. A host
    /// listens on `port`.
    void StartUpBattleProtocol(bool isHost, uint16_t port);
    /// Links the world to the transport; a client's requests are dropped until its peer connects.
    void CreateBattleStack(GameWorld& world, bool isHost);
    /// One step of the client's connection.
    void UpdateBattleConnection();
    /// Whether the client's connection has come up since the last step, which should then come at once: a server
    /// gives a connection little time to ask for its seat.
    bool AwaitsStep() const;
    void Disconnect();
    void ResetBattle();
    void Receive(bool ignoreMessages);
    void Send();

    void NewServerFound(const std::string& address, int port);

    void Host_NewPeerConnected(const std::shared_ptr<Peer>& peer) override;
    void Client_ConnectionEstablished(const std::shared_ptr<Peer>&) override {}
    void ConnectionBroken(const std::shared_ptr<Peer>& peer) override;

    std::set<std::pair<std::string, int>> AvailableServers;
    Signal<> RemoteRoomsUpdated;

private:
    /// A new reliable-UDP transport, not yet started, whose connections this object handles.
    std::unique_ptr<INetworkProtocol> CreateBattleProtocol(bool isHost, uint16_t port);
    void CreateClientStack();
    void CreateHostStack(GameWorld& world);
    bool ApiStatusUpdateBattle(const BattleConnectData& connectionData);
    void SetDefaultState();
    void DropOutgoing();

    std::unique_ptr<INetworkProtocol> _battleProtocol;
    std::shared_ptr<Peer> _battlePeer;                   // the client's
    std::shared_ptr<ITransceiver> _battleHostConnector;  // the chain's outer link; it keeps the whole chain alive
    BattleConnectionStatus _battleConnectionStatus = BattleConnectionStatus::Default;
    bool _isBattleOnline = false;
};

}  // namespace net
