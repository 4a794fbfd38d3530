#pragma once

#include "battle/world/spawn_events.h"
#include "battle/world/system_groups.h"
#include "battle_protocol/client/snapshot_history.h"
#include "battle_protocol/messages/battle_client_api.h"
#include "core/entities/system.h"

namespace battle {
class MobData;
class MoveData;
class PlayerData;
}  // namespace battle

namespace battle_protocol {

/// Keeps the client's copy of the battle, session 0, in step with the server. Messages are stored as they arrive, and
/// each frame applies the newest snapshot whole. While the local player concentrates, everybody else is replayed from
/// the history at the client's own, slower, play time.
class ClientUpdateSystem final : public QuarnComponentSystem {
public:
    using Group = BehaviourGroup;
    static constexpr auto Feature = ECS_SystemFeatures::BattleClient;

    // The local player; null until the welcome.
    battle::PlayerId PlayerId() const { return _playerId; }
    Entity Player() const { return _player; }
    uint8_t PlayerTeam() const { return _playerTeam; }
    /// Seconds from sending input to its echo.
    float NetLatency() const { return _netLatency; }
    /// An empty record while there is no session.
    const GameModeData& GetLocalGame() const;

    /// Starts the session. A client that comes back to its battle keeps its world.
    void Welcome(uint32_t matchSession, uint16_t battleSession, Guid battleKey, uint8_t level, uint8_t tier,
                 const BattleMatchSetting& variant, Vec3 wind, uint8_t roomId,
                 std::span<const NetPlayerData> allPlayers);
    Entity SpawnClientSession(uint32_t matchSession, uint16_t battleSession, Guid battleKey, uint8_t level,
                              uint8_t tier, const BattleMatchSetting& battleVariant, Vec3 wind);

    // The rest of the server's messages. Before the welcome they do nothing.
    Entity SyncPlayer(const NetPlayerData& netPlayer);
    void TakeKillStreaks(battle::PlayerId player, Int16Flags killStreaks, uint16_t bodyScore, uint8_t killSeries);
    void TakeContractCounters(battle::PlayerId player, const StructArray18<uint16_t>& counters, uint16_t sender);
    void TakeEventCounters(battle::PlayerId player, const StructArray16<uint16_t>& counters, uint16_t sender);
    void SyncMobDeathEvent(const MobDeathEvent& death);
    void SyncNpcDeathEvent(const MobDeathEvent& death);
    /// Mobs are spawned from snapshots.
    void SyncMobSpawnEvent(const MobSpawnEvent&) {}
    void SyncMobs(std::span<const NetMobData> mobs, float syncedPlayTime);
    void SyncNpcs(std::span<const NetNpcData> npcs, float syncedPlayTime);
    void SyncGameMode(const NetGameModeData& mode);
    void SyncShot(const NetShotData& shot, float time);
    void SyncInputNetLatency(battle::PlayerId playerId, float realTimeOfInput);

protected:
    void OnCreate() override;
    void OnUpdateProfiled() override;
    void OnStopRunning() override;

private:
    /// By seat. A mob that the server did not send has no hit points.
    using MobSnapshot = std::array<NetMobData, battle::PlayerId::PlayersCapacity>;

    bool HasSession() const { return !_playerId.IsNull(); }
    Entity SeatPlayer(const NetPlayerData& netPlayer, Entity seat);
    void UpdatePlayer(const NetPlayerData& netPlayer, Entity seat, PlayerData& player);

    void UpdateClient(GameModeData& session);
    bool IsConcentrating() const;
    void ApplyNewest(const GameModeData& session);
    void ApplySlowed(const GameModeData& session);
    void UpdateMob(const GameModeData& session, const NetMobData& netMob);
    void UpdateLocalMob(Entity entity, MobData& mob, MoveData& move, const NetMobData& netMob);
    void UpdateNpc(const NetNpcData& netNpc);
    void ReplayShotsBefore(float time, const GameModeData& session);
    void UpdateShot(const GameModeData& session, const NetShotData& shot);

    SnapshotHistory<MobSnapshot> _history;
    SnapshotHistory<std::vector<NetNpcData>> _history2;
    SnapshotHistory<NetShotData> _shotsHistory;  // not yet replayed
    NetGameModeData _latestServerGameMode;
    int _serverGameModeFrame = -1;  // in which it came
    Entity _localSession;
    battle::PlayerId _playerId;
    Entity _player;
    uint8_t _playerTeam = 0;
    bool _wasDisconnect = false;  // snapshots have just resumed after a gap
    double _lastSyncMobsTime = 0;
    float _latestSnapshotTime = 0;      // of the newest one applied
    float _latestSnapshotSlowTime = 0;  // of the last one replayed
    uint16_t _serverSession = 0;
    // Of the last session, kept after it.
    EntityType _matchId;
    BattleMatchSetting _matchSetting;
    float _netLatency = 0;
};

}  // namespace battle_protocol
