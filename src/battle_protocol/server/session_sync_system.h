#pragma once

#include "battle_protocol/messages/battle_client_api.h"
#include "core/entities/async_systems.h"

namespace battle {
class PlayerData;
struct ProjectileSpawnEvent;
}  // namespace battle

namespace battle_protocol {

/// Sends every session's state and shots to its clients each tick, and the players' streaks and goals once a second
/// and once more as the battle ends.
class SessionSyncSystem final : public QuarnComponentSystem {
public:
    using Group = Async_SendGroup;
    static constexpr auto Feature = ECS_SystemFeatures::BattleServer;

protected:
    void OnCreate() override;
    void OnUpdateProfiled() override;

private:
    void SendState(IBattleClientApi& clients, Entity sessionEntity, const GameModeData& game) const;
    void SendAchievements(IBattleClientApi& clients, const GameModeData& game) const;
    /// The goals and contracts that have moved since they were last sent: of every player, or of one.
    void SendCounters(IBattleClientApi& clients, const GameModeData& game) const;
    static void SendCounters(IBattleClientApi& clients, PlayerData& player, uint16_t session);
    void SendMobs(IBattleClientApi& clients, const GameModeData& game) const;
    void SendNpcs(IBattleClientApi& clients, Entity sessionEntity, const GameModeData& game) const;
    void SendSession(IBattleClientApi& clients, const GameModeData& game) const;
    void SendShots(IBattleClientApi& clients, const ProjectileSpawnEvent& projectile) const;
    void SendShot(IBattleClientApi& clients, const GameModeData& game, const ProjectileSpawnEvent& projectile) const;

    EntityQuery _sendState;  // the battle sessions
    EntityQuery _sendShot;   // the tick's projectile spawn events
};

}  // namespace battle_protocol
