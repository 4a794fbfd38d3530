/*
 * Runs the network manager's receive and send methods from entity systems, one system for each
 * method. A single template takes the update group, the feature and the method as parameters, and
 * the aliases fix the first two for the lobby. The named classes give each pump a type of its own
 * for the bootstrapper to register.
 */
#pragma once

#include "core/entities/async_systems.h"
#include "net/manager/network_manager.h"

namespace net {

/// Pumps one of the network manager's transports once a frame.
template <class InGroup, ECS_SystemFeatures kFeature, void (NetworkManager::*kPump)()>
class NetworkPump : public QuarnComponentSystem {
public:
    using Group = InGroup;
    static constexpr auto Feature = kFeature;

protected:
    void OnUpdateProfiled() override {
        // The manager is looked up again on each update, so no pointer to it can go stale here,
        // and without one the update does nothing.
        if (NetworkManager* network = NetworkManager::Find()) (network->*kPump)();
    }
};

template <void (NetworkManager::*kPump)()>
using LobbyReceive = NetworkPump<Async_ReceiveGroup, ECS_SystemFeatures::Lobby, kPump>;
template <void (NetworkManager::*kPump)()>
using LobbySend = NetworkPump<Async_SendGroup, ECS_SystemFeatures::Lobby, kPump>;

class Network_ProfileReceive final : public LobbyReceive<&NetworkManager::ProfileReceive> {};
class Network_MatchMakerReceive final : public LobbyReceive<&NetworkManager::MatchMakerReceive> {};
class Network_ProfileSend final : public LobbySend<&NetworkManager::ProfileSend> {};
class Network_MatchMakerSend final : public LobbySend<&NetworkManager::MatchMakerSend> {};
class Network_BattleReceive final
    : public NetworkPump<Async_ReceiveGroup, ECS_SystemFeatures::Battle, &NetworkManager::BattleReceive> {};
class Network_BattleSend final
    : public NetworkPump<Async_SendGroup, ECS_SystemFeatures::Battle, &NetworkManager::BattleSend> {
public:
    // A flush before the senders would hold each tick's snapshots and input back until the next tick.
    static SystemOrder Order() { return {.After = {"SessionSyncSystem", "Input_Send"}}; }
};

}  // namespace net
