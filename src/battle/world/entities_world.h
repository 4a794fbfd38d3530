#pragma once

#include "battle/world/spawn_events.h"
#include "core/entities/safe_entity_manager.h"
#include "engine/lifetime/signal.h"
#include "framework/containers/struct_buffers.h"
#include "modes/session/game_mode.h"

namespace gamedata {
class DroneConsumableSettings;
}

namespace modes {
class GameModeData;
}

namespace battle {

class MobData;
class PlayerData;

/// The registry of the two battle worlds, their sessions and the sessions' seats, and what each entity is made of.
/// Session 0 is the client's own battle, in the world "BattleClient"; sessions 1 to 254 live in "BattleServer".
/// A look-up of what is not there gives the null entity, the null id or null.
class EntitiesWorld {
public:
    /// In seat order.
    using Seats = StructList<Entity, PlayerId::PlayersCapacity>;
    /// Room for a seat's mob and an older one of the same seat that is still about.
    static constexpr int MobsCapacity = 2 * PlayerId::PlayersCapacity;
    using Mobs = StructList<Entity, MobsCapacity>;

    // What the entities are made of that systems create themselves.
    static const Archetype& MobKillEvent();
    static const Archetype& MobDeathEvent();
    static const Archetype& NpcDeathEvent();
    static const Archetype& ProjectileSpawnEvent();
    static const Archetype& NpcArchetype();

    /// Creates an entity of `event` and `EventTag`.
    template <class Event>
    static Entity Raise(const SafeEntityManager& manager, const Event& event) {
        static const Archetype kinds = ArchetypeOf<Event, EventTag>();
        const Entity entity = manager.CreateEntity(kinds);
        manager.SetComponentData(entity, event);
        return entity;
    }

    // Worlds

    static EntityWorld& CreateBattleWorld(bool isClientWorld);
    /// Ends its sessions too. Does nothing for null or for a world that is destroyed already.
    static void DestroyBattleWorld(EntityWorld* world);
    static bool IsClientWorld(const EntityWorld& world);
    static SafeEntityManager GetEntityManager(uint16_t sessionId);

    // Sessions

    static Entity CreateSession(const SafeEntityManager& manager, const GameModeData& data);
    /// With all that belongs to it: players, bots, mobs, NPCs, the server's bullets, hit boxes and hit history.
    static void DestroySession(uint16_t sessionId);
    static bool SessionExists(uint16_t sessionId);
    static Entity GetGameSessionEntity(uint16_t sessionId);
    /// An empty record for a session that does not exist.
    static const GameModeData& GetGameSession(uint16_t sessionId);
    /// The live record, to read or change.
    static GameModeData* TryGetGameSession(uint16_t sessionId);
    static void SetGameSession(const GameModeData& data);
    static std::vector<std::pair<Entity, GameModeData*>> EnumerateSessions(bool includeLocal);
    static Signal<uint16_t>& SessionCreated();
    static Signal<uint16_t>& SessionDestroyed();

    // Creation and destruction

    /// On the server: takes the session's first free seat.
    static Entity CreatePlayer(const SafeEntityManager& manager, uint16_t sessionId,
                               const std::function<PlayerData(PlayerId)>& init);
    /// On the client: takes the seat that the server has announced.
    static Entity CreatePlayer(const SafeEntityManager& manager, PlayerId id, const PlayerData& data);
    /// Throws when all seats are taken.
    static PlayerId FindFreeId(uint16_t sessionId);
    static Entity CreateMob(const SafeEntityManager& manager, MobId id);
    static Entity CreateBot(const SafeEntityManager& manager, uint8_t botIndex, PlayerData& owner);
    static Entity CreateDrone(const SafeEntityManager& manager, PlayerId owner,
                              const DroneConsumableSettings& settings);
    static void CreateMobSpawnEvent(const SafeEntityManager& manager, MobId id, uint8_t teamId, MobViewSkinData skin,
                                    WeaponItem weapon, const GameMode::SpawnPoint& spawnPoint,
                                    const StatsAccum::Base& stats, bool isSpawn1stPersonView, bool isBot, bool isStand,
                                    bool rightInPosition);
    static Entity CreateNpcSpawnEvent(const SafeEntityManager& manager, Entity session, Vec3 position, Quat rotation,
                                      uint16_t health, EntityType type, NpcData::EMissionStatus status, uint8_t id);
    /// With its bot and its mob.
    static void DestroyPlayer(const SafeEntityManager& manager, Entity player);
    static void DestroyMob(const SafeEntityManager& manager, MobId id);
    static void DestroyMob(const SafeEntityManager& manager, Entity mob);
    static void DestroyBot(const SafeEntityManager& manager, PlayerData& player);

    // Look-ups by id. An id names its world, so these work anywhere.

    static Entity GetPlayerFromId(PlayerId id);
    static Entity GetPlayerFromId(MobId id);
    static Entity GetMobFromId(MobId id);
    static Entity GetNpcFromId(MobId id);
    /// A seat's mob or an NPC.
    static Entity GetActorFromId(MobId id);
    /// The live record of a seat's player or mob.
    static PlayerData* TryGetPlayerData(PlayerId id);
    static PlayerData* TryGetPlayerData(MobId id);
    static MobData* TryGetMobData(MobId id);
    static PlayerId GetHostId(PlayerId id);
    static Seats EnumeratePlayers(uint16_t sessionId);
    /// Every mob of the session in the world's order, which is the order they were made in; nothing when there is no
    /// such session.
    static Mobs EnumerateMobs(uint16_t sessionId);
    /// The NPCs of all sessions in that session's world.
    static std::vector<Entity> GetNPCsNative(uint16_t sessionId);

    // Look-ups by entity: in the running system's world, and outside any system in the client's.

    static Entity GetMobFromPlayer(Entity player);
    static Entity GetPlayerFromMob(Entity mob);
    static MobId GetIdFromMob(Entity mob);
    static PlayerId GetIdFromPlayer(Entity player);
    static PlayerId GetIdFromPlayer(Entity player, const SafeEntityManager& manager);
};

}  // namespace battle
