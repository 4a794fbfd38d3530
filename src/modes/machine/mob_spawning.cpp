// Who gets a mob, when, and where.

#include "battle/buffs/consumables_data.h"
#include "battle/map/map.h"
#include "battle/movement/point_occupancy.h"
#include "battle/world/entities_world.h"
#include "core/entities/entity_extensions.h"
#include "engine/random.h"
#include "framework/log/debug.h"
#include "modes/machine/base_game_mode_system.h"

namespace modes {
namespace {

// Measured in synced play time from the session's last spawn, so the limit is shared by all its
// players.
constexpr float kSpawnSpacingSeconds = 0.5f;
constexpr float kAvoidDeathPlaceSeconds = 10;
constexpr int kSpawnPointTries = 20;
constexpr int kAvoidedListRoom = 30;  // the held points and the places of the lately dead

bool IsDueToSpawn(const GameModeData& session, const PlayerData& player) {
    // A player who is out, or whose mob still exists, never gets another one.
    if (player.IsFinisher() || !EntitiesWorld::GetMobFromId(player.Id).IsNull()) return false;
    if (player.IsHumanControlled() && !player.ReadyForSpawn) return false;
    // SpawnPlayerMob sets the wait start to infinity, which makes this difference negative
    // infinity, so no finite delay is reached until the start is set again.
    return session.PlayTimeSynced() - player.SpawnWaitStartTime >= session.GetRespawnDelay(player.SpawnWaitStartTime);
}

// Joins two sources: points that are occupied now, and places where someone who shares the
// player's lines died lately. In teamless modes that means everybody in the session, otherwise
// only the player's own team, the player included.
PointOccupancy::Points PointsToAvoid(const GameModeData& session, const PlayerData& player) {
    auto points = PointOccupancy::Points::Rent(kAvoidedListRoom);
    PointOccupancy::GetOccupiedPoints(player.TeamId, session.SessionId(), true, points);
    for (const Entity entity : EntitiesWorld::EnumeratePlayers(session.SessionId())) {
        const auto& other = GetComponent<PlayerData>(entity);
        const bool sharesLines = IsTeamLess(session.Mode()) || other.TeamId == player.TeamId;
        // A death at 95 s keeps its place avoided at 104 s, but no longer at 105 s.
        const bool diedLately = session.PlayTimeSynced() - other.DeathTime < kAvoidDeathPlaceSeconds;
        if (sharesLines && diedLately && !other.LastShootPoint.IsUndefined()) points.Add(other.LastShootPoint);
    }
    return points;
}

}  // namespace

void BaseGameModeSystem::SpawnMobs(Entity, GameModeData& session) {
    // The bound itself still waits: after a spawn at 10 s nothing happens at 10.5 s, only on the
    // first step past it.
    if (session.PlayTimeSynced() <= session.LastSpawnTime + kSpawnSpacingSeconds) return;
    for (const Entity entity : EntitiesWorld::EnumeratePlayers(session.SessionId())) {
        auto& player = GetComponent<PlayerData>(entity);
        if (!IsDueToSpawn(session, player)) continue;

        const auto point = GetSpawnPoint(session, player);
        // When the first due player finds no point, the whole pass ends and those after wait too.
        // LastSpawnTime is left as it was, so the next step can try again at once.
        if (!point) return;
        Debug::Log("[{0}] - SpawnMobs: spawn mob for player {1}({2}) at {3}:{4}", "BaseGameModeSystem", player,
                   player.Nickname(), point->Id, point->Position);
        session.LastSpawnTime = session.PlayTimeSynced();
        SpawnPlayerMob(entity, player, *point, false, false);
        PlayerSpawned(session, player);
        // Leaving after one spawn makes the enumeration order decide who goes first when several
        // are due. The sync comes last, so clients receive the seat with its new position and
        // cleared readiness.
        return SyncPlayer(entity, session);
    }
}

std::optional<GameMode::SpawnPoint> BaseGameModeSystem::GetSpawnPoint(const GameModeData& session,
                                                                      const PlayerData& player) {
    const bool isTeamLess = IsTeamLess(session.Mode());
    const PointOccupancy::Points avoided = PointsToAvoid(session, player);
    const Map::Groups& groups = Map::Current().GetTeamPoints(player.TeamId, isTeamLess, session.Settings().LinesTeamR(),
                                                             session.Settings().LinesTeamB());
    // Each try draws a random group and then asks for a point in it that is not avoided. An
    // undefined id means this group gave none, and a later draw may hit the same group again.
    // After 20 failures the caller gets nothing, even if an undrawn group had room.
    for (int attempt = 0; attempt < kSpawnPointTries; ++attempt) {
        const ShootPointGroup& group = *groups.at(Random::Range(0, static_cast<int>(groups.size())));
        const ShootPointId id = PointOccupancy::GetRandomShootPoint(avoided, group, isTeamLess);
        if (id.IsUndefined()) continue;
        const ShootPoint& point = group[id.Index()];
        return GameMode::SpawnPoint{point.ShootPosition(), point.YRotation(), id};
    }
    return std::nullopt;
}

void BaseGameModeSystem::SpawnPlayerMob(Entity playerEntity, PlayerData& player, const GameMode::SpawnPoint& point,
                                        bool isStand, bool spawnRightInPoint) {
    Debug::Log("[GM_Session] - SpawnPlayerMob: Player {0} is local {1}", player.Nickname(), player.IsLocal());
    player.SpawnWaitStartTime = kInfinity;  // until the next death
    // Readiness is used up by the spawn, so a human has to become ready again before the next one.
    if (player.IsHumanControlled()) player.ReadyForSpawn = false;
    player.Position = point.Position;
    // Not every seat has this component; where it exists, it is set anew from the player's
    // consumables on each spawn.
    if (auto* consumables = TryGetComponent<ConsumablesData>(playerEntity)) {
        consumables->SetFromConsumables(player.Consumables);
    }
    // The mob is requested through an event after the seat's own fields are updated, so the seat
    // already holds the new position when the event is made.
    EntitiesWorld::CreateMobSpawnEvent(EntityManager(), player.Id, player.TeamId, player.Skin, player.CurrentWeapon(),
                                       point, player.Stats.GetUpgradedStats(), player.IsLocal(), !player.IsRealGamer(),
                                       isStand, spawnRightInPoint);
}

void BaseGameModeSystem::PlayerSpawned(GameModeData& session, const PlayerData& player) {
    session.Score.Table.AddScore(player.Id, 0, 0);
}

}  // namespace modes
