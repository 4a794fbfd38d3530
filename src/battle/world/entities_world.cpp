/*
 * Keeps, in one shared table, which entities make up each session of the two battle worlds, and
 * creates and destroys them so that table and worlds agree. A session's id picks both its world
 * and its slot; a player's or mob's id then picks a seat in that slot, so a look-up by such an id
 * is an array read followed by a component read in the right world. NPCs have no seat and are
 * found by a search. A session has to exist before its contents can be listed, and its teardown
 * takes players, leftovers, slot and session entity in that order.
 */
#include "battle/world/entities_world.h"

#include "battle/bots/bot_data.h"
#include "battle/buffs/active_perks_data.h"
#include "battle/buffs/consumables_data.h"
#include "battle/buffs/drone_data.h"
#include "battle/map/map.h"
#include "battle/mobs/input_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/mobs/use_class_data.h"
#include "battle/movement/move_data.h"
#include "battle/movement/navmesh_move_data.h"
#include "battle/players/player_data.h"
#include "battle/shooting/hit_events.h"
#include "battle/world/game_world.h"
#include "core/entities/bootstrapper.h"
#include "core/entities/entity_extensions.h"
#include "framework/containers/enumerable.h"
#include "framework/log/debug.h"
#include "gamedata/gear/consumable_info.h"
#include "modes/session/game_mode_data.h"
#include "modes/session/mode_components.h"

namespace battle {
namespace {

// What one seat holds. Either entity can be null without the other: a player may have no mob yet,
// and teardown clears the player before the mob.
struct PlayerEntity {
    Entity Player;
    Entity Mob;
};

// Seats are indexed by the player number inside an id, so an occupant keeps its place while its
// neighbours come and go.
struct SessionSlot {
    Entity Session;
    std::array<PlayerEntity, PlayerId::PlayersCapacity> Seats;
};

// The tables hold entity handles, while the components live in the worlds. A slot therefore means
// nothing once its world is gone and has to be blanked before that.
struct Registry {
    /// Session 0 is the client's, every other session the server's.
    SafeEntityManager& WorldOf(uint16_t sessionId) { return _worlds[std::min<uint16_t>(sessionId, 1)]; }

    std::array<SafeEntityManager, 2> _worlds;  // the client's, then the server's
    // Every session that a player id names; those above the last that a mob id names can hold no mobs.
    std::array<SessionSlot, PlayerId::SessionsCapacity> Sessions;
    // The mobs of each session that a mob id names, in the order the world lists the owners of `MobData`: only
    // `CreateMob` gives an entity one, it goes only with its entity, and the world keeps its owners in the order they
    // got it. Kept at creation and at destruction, so that a read is a copy and checks nothing.
    std::array<EntitiesWorld::Mobs, MobId::SessionsCapacity> Mobs;
    Signal<uint16_t> SessionCreated;
    Signal<uint16_t> SessionDestroyed;
};

Registry& Tables() {
    return Service<Registry>();
}

/// An empty slot for an id beyond the table.
const SessionSlot& ReadSlot(uint16_t sessionId) {
    // Reads of an id beyond the table share this one slot of null entities instead of indexing
    // past the array. It is const because a write here would show up under every such id.
    static const SessionSlot none;
    return sessionId < PlayerId::SessionsCapacity ? Tables().Sessions[sessionId] : none;
}

PlayerEntity ReadSeat(PlayerId id) {
    // Ids come off the wire unchecked; one below the first session reads as a session beyond the table.
    return id.IsNull() ? PlayerEntity{} : ReadSlot(id.SessionId()).Seats[id.Player()];
}

// An id without a player, such as an NPC's, has no seat and reads as an empty one.
PlayerEntity ReadSeat(MobId id) {
    return id.HasPlayer() ? ReadSlot(id.SessionId()).Seats[id.Mob()] : PlayerEntity{};
}

// For writing, so it has no empty slot to fall back on: a session beyond the table throws from
// `at`. Check the id for null before coming here.
PlayerEntity& Seat(PlayerId id) {
    return Tables().Sessions.at(id.SessionId()).Seats[id.Player()];
}

// Gathers one of the two seat members, chosen by the template argument, and skips seats where it
// is null. Positions in the result are not seat numbers: with seats 0 and 2 taken, seat 2's entity
// comes out at index 1. The result is a copy, so callers may destroy what they walk over.
template <Entity PlayerEntity::* member>
EntitiesWorld::Seats Collect(uint16_t sessionId) {
    EntitiesWorld::Seats found;
    if (!EntitiesWorld::SessionExists(sessionId)) return found;
    const auto filter = [](const PlayerEntity& seat) { return !(seat.*member).IsNull(); };
    const auto map = [](const PlayerEntity& seat) { return seat.*member; };
    FilteredArrayEnumerator<PlayerEntity, Entity, decltype(filter), decltype(map)> seats(ReadSlot(sessionId).Seats,
                                                                                         filter, map);
    while (seats.MoveNext()) found.Add(seats.Current());
    return found;
}

// Tells whether a listed handle still stands for a mob of this session. The handle may be dead, or
// may by now name an entity of another kind or session.
bool IsMobOf(const EntityWorld& world, Entity entity, uint16_t sessionId) {
    const auto* data = world.TryGetComponent<MobData>(entity);
    return data && !data->Id().IsNull() && data->Id().SessionId() == sessionId;
}

/// Takes a mob out of its session's list, before its entity goes.
void Unlist(const SafeEntityManager& manager, Entity mob) {
    // The session is known only through the mob's own record, which is why this has to run before
    // the entity is destroyed.
    const auto* data = manager.TryGetComponent<MobData>(mob);
    if (!data || data->Id().IsNull() || data->Id().SessionId() >= MobId::SessionsCapacity) return;
    EntitiesWorld::Mobs& listed = Tables().Mobs[data->Id().SessionId()];
    const auto entry = std::ranges::find(listed.InUse(), mob);
    if (entry != listed.InUse().end()) listed.RemoveAt(static_cast<int>(entry - listed.InUse().begin()));
}

// Builds the archetype at the first call for a given set of components and hands out the same
// object from then on, so the reference may be kept.
template <class... Components>
const Archetype& MadeOf() {
    static const Archetype kinds = ArchetypeOf<Components...>();
    return kinds;
}

// `owner` names the id field that ties a `T` to its session, for instance `NpcData::Id` or
// `ProjectileData::Source`. Entities with a null owner belong to no session and stay.
template <class T>
void DestroyAllOfSession(EntityWorld& world, uint16_t sessionId, MobId T::* owner) {
    world.ForEach<T>([&](Entity entity, const T& data) {
        if (!(data.*owner).IsNull() && (data.*owner).SessionId() == sessionId) world.DestroyEntity(entity);
    });
}

/// The next battle under this id must meet nothing of the last.
void DestroyLeftovers(const SafeEntityManager& manager, uint16_t sessionId) {
    // A mob whose seat went to a newer one has no player to go with, and its list would name it to the next battle.
    for (const Entity mob : EntitiesWorld::EnumerateMobs(sessionId)) manager.DestroyEntity(mob);
    // Must come after the loop above, which reads the list, and both must come while the session
    // still exists, as `EnumerateMobs` returns nothing afterwards. Mob ids reach fewer sessions
    // than player ids, hence the bound.
    if (sessionId < MobId::SessionsCapacity) Tables().Mobs[sessionId].Clear();
    EntityWorld& world = *manager.World();
    DestroyAllOfSession(world, sessionId, &NpcData::Id);
    // The client's bullets end with their views.
    if (sessionId != PlayerId::ClientSessionId) DestroyAllOfSession(world, sessionId, &ProjectileData::Source);
    // A session can end when there is no game world or no map, and then there is no physics or
    // museum to clear.
    if (const auto gameWorld = Game::World(); gameWorld && gameWorld->Map()) {
        gameWorld->Map()->Physics().ClearSession(sessionId);
        gameWorld->Map()->Museum().ClearSession(sessionId);
    }
}

}  // namespace

PlayerId PlayerId::GetHostId(PlayerId id) {
    return EntitiesWorld::GetHostId(id);
}

// Inside the class the bare event name means this method, so the type needs its namespace. The
// same goes for the three methods below.
const Archetype& EntitiesWorld::MobKillEvent() {
    return MadeOf<battle::MobKillEvent, EventTag>();
}

const Archetype& EntitiesWorld::MobDeathEvent() {
    return MadeOf<battle::MobDeathEvent, EventTag>();
}

const Archetype& EntitiesWorld::NpcDeathEvent() {
    return MadeOf<battle::NpcDeathEvent, EventTag>();
}

const Archetype& EntitiesWorld::ProjectileSpawnEvent() {
    return MadeOf<battle::ProjectileSpawnEvent, EventTag>();
}

const Archetype& EntitiesWorld::NpcArchetype() {
    return MadeOf<NpcData, TransformData, NavmeshMoveData, EntityType>();
}

// Puts the new world in the table at once, so that session ids lead to it from here on. An earlier
// world of the same side should have gone through `DestroyBattleWorld` first, as its entry is
// overwritten.
EntityWorld& EntitiesWorld::CreateBattleWorld(bool isClientWorld) {
    EntityWorld& world = isClientWorld
                             ? ECSBootstrapper::Create("BattleClient", true, ECS_SystemFeatures::BattleClient)
                             : ECSBootstrapper::Create("BattleServer", false, ECS_SystemFeatures::BattleServer);
    Tables()._worlds[isClientWorld ? 0 : 1] = SafeEntityManager(world);
    Debug::Log("[Game] - Awake: World {0} created", world.Name());
    return world;
}

void EntitiesWorld::DestroyBattleWorld(EntityWorld* world) {
    if (!world || !world->IsCreated()) return;
    Debug::Log("[EntitiesWorld] - DestroyBattleWorld: Destroy world {0}", world->Name());
    // A seat left in the tables would name some entity of the next world.
    for (uint16_t id = 0; id < PlayerId::SessionsCapacity; ++id) {
        // Sessions have to end while the table still names the world, because `DestroySession`
        // finds its manager there. For the client's world only id 0 matches, for the server's
        // every id from 1 up; ids without a session return at once.
        if (Tables().WorldOf(id).World() == world) DestroySession(id);
    }
    for (SafeEntityManager& entry : Tables()._worlds) {
        if (entry.World() == world) entry = {};
    }
    world->Dispose();
}

bool EntitiesWorld::IsClientWorld(const EntityWorld& world) {
    return Tables()._worlds[0].World() == &world;
}

// Works for a session that does not exist yet, which is how a caller gets the manager to create
// one with. The choice needs only the id: 0 gives the client's world, 7 the server's.
SafeEntityManager EntitiesWorld::GetEntityManager(uint16_t sessionId) {
    return Tables().WorldOf(sessionId);
}

// The record's own session id chooses the slot, and `manager` must be that of the world the id
// belongs to: later look-ups ask that world, and a session made in the other would not be found.
// End an earlier session of the same id first, since the slot is overwritten.
Entity EntitiesWorld::CreateSession(const SafeEntityManager& manager, const GameModeData& data) {
    SessionSlot& slot = Tables().Sessions.at(data.SessionId());
    const Entity session = manager.CreateEntity(MadeOf<GameModeData>());
    manager.SetComponentData(session, data);
    slot.Session = session;
    // Comes after the slot is filled, so that a listener can already look the session up.
    SessionCreated().FireGuarded(data.SessionId());
    return session;
}

// Safe order matters here: players go first, each with its bot and mob, then whatever the seats no
// longer name. A second call for the same id finds no session and does nothing.
void EntitiesWorld::DestroySession(uint16_t sessionId) {
    if (!SessionExists(sessionId)) return;
    const SafeEntityManager manager = GetEntityManager(sessionId);
    for (const Entity player : EnumeratePlayers(sessionId)) DestroyPlayer(manager, player);
    const Entity session = Tables().Sessions[sessionId].Session;
    // The practice data sits on the session entity, so it has to clean up while that entity is
    // still there.
    if (const auto* practice = manager.TryGetComponent<PveRandomTargetsGameModeData>(session)) practice->Clean(manager);
    DestroyLeftovers(manager, sessionId);
    // Blanked before the entity goes, so that by the time listeners hear of the end the id reads
    // as free and can be used for a new session.
    Tables().Sessions[sessionId] = {};
    manager.DestroyEntity(session);
    SessionDestroyed().FireGuarded(sessionId);
}

// Asks the world as well as the slot, so a handle left over from a world that has ended does not
// count as a session.
bool EntitiesWorld::SessionExists(uint16_t sessionId) {
    return Tables().WorldOf(sessionId).Exists(GetGameSessionEntity(sessionId));
}

Entity EntitiesWorld::GetGameSessionEntity(uint16_t sessionId) {
    return ReadSlot(sessionId).Session;
}

// The fallback is one shared empty record, so callers need no null check but cannot tell a missing
// session from an empty one. Use `TryGetGameSession` where that matters.
const GameModeData& EntitiesWorld::GetGameSession(uint16_t sessionId) {
    static const GameModeData none;
    const GameModeData* data = TryGetGameSession(sessionId);
    return data ? *data : none;
}

GameModeData* EntitiesWorld::TryGetGameSession(uint16_t sessionId) {
    return Tables().WorldOf(sessionId).TryGetComponent<GameModeData>(GetGameSessionEntity(sessionId));
}

// The id inside `data` picks the target, so a record with a changed id lands in another session.
// Without a live session the data is dropped silently.
void EntitiesWorld::SetGameSession(const GameModeData& data) {
    if (GameModeData* live = TryGetGameSession(data.SessionId())) *live = data;
}

// The list is a snapshot, but its pointers lead to the live records, so changes take effect at
// once and a pointer must not be used after its session has ended.
std::vector<std::pair<Entity, GameModeData*>> EntitiesWorld::EnumerateSessions(bool includeLocal) {
    std::vector<std::pair<Entity, GameModeData*>> sessions;
    const auto& slots = Tables().Sessions;
    for (uint16_t id = includeLocal ? 0 : 1; id < slots.size(); ++id) {
        if (slots[id].Session.IsNull()) continue;
        if (GameModeData* data = TryGetGameSession(id)) sessions.emplace_back(slots[id].Session, data);
    }
    return sessions;
}

Signal<uint16_t>& EntitiesWorld::SessionCreated() {
    return Tables().SessionCreated;
}

Signal<uint16_t>& EntitiesWorld::SessionDestroyed() {
    return Tables().SessionDestroyed;
}

// `init` runs before the seat is taken: if it throws, the seat stays free. It must not seat a
// player itself, or the id it was given would be occupied by the time it returns.
Entity EntitiesWorld::CreatePlayer(const SafeEntityManager& manager, uint16_t sessionId,
                                   const std::function<PlayerData(PlayerId)>& init) {
    const PlayerId id = FindFreeId(sessionId);
    return CreatePlayer(manager, id, init(id));
}

// `data.Id` has to equal `id`, because `DestroyPlayer` reads the id back from the record to free
// the seat.
Entity EntitiesWorld::CreatePlayer(const SafeEntityManager& manager, PlayerId id, const PlayerData& data) {
    if (id.IsNull()) throw std::invalid_argument("id is null");
    PlayerEntity& seat = Seat(id);
    // Checked before the entity is created, so a refused player leaves nothing behind in the
    // world.
    if (!seat.Player.IsNull()) throw std::logic_error(Format("{0} already occupied, sync is broken", id));
    seat.Player = manager.CreateEntity(MadeOf<PlayerData, ConsumablesData, ActivePerksData>());
    manager.SetComponentData(seat.Player, data);
    return seat.Player;
}

// Takes the lowest seat without a player: with 0, 1 and 3 taken it gives 2. It reserves nothing,
// so a second call before the player is created returns the same id.
PlayerId EntitiesWorld::FindFreeId(uint16_t sessionId) {
    for (int seat = 0; seat < PlayerId::PlayersCapacity; ++seat) {
        const PlayerId id(sessionId, seat);
        if (Seat(id).Player.IsNull()) return id;
    }
    throw std::logic_error(Format("No free player entity slot in session {0}", sessionId));
}

// Seats the mob and adds it to its session's list. The caller then has to fill in `MobData`: a
// listed mob whose record does not give an id of this session is dropped from the list when the
// next mob is created.
Entity EntitiesWorld::CreateMob(const SafeEntityManager& manager, MobId id) {
    if (id.IsNull()) throw std::invalid_argument("owner player is null");
    EntitiesWorld::Mobs& listed = Tables().Mobs.at(id.SessionId());
    const Entity mob = manager.CreateEntity(MadeOf<EntityType, MobData, InputData, MoveData, UseClassData>());
    // An older mob of the seat loses its place here but stays alive and listed until it is
    // destroyed as an entity.
    if (id.HasPlayer()) Seat(PlayerId(id)).Mob = mob;
    // A world ended without its sessions leaves entries behind, and the next world hands out their entities again.
    Mobs live;
    // Rebuilds the list in its old order without dead entries: A, B, C with B gone, plus a new D,
    // becomes A, C, D. The new mob is skipped in case its handle equals a stale entry, which would
    // list it twice.
    for (const Entity entry : listed) {
        if (entry != mob && IsMobOf(*manager.World(), entry, id.SessionId())) live.Add(entry);
    }
    // A mob made in the other world is not one of this session's.
    if (manager.World() == Tables().WorldOf(id.SessionId()).World()) live.Add(mob);
    listed = live;
    return mob;
}

// Copies the owner's id and level into the bot, so both must be set by now. `owner` should be the
// live record, as `DestroyPlayer` finds the bot through it.
Entity EntitiesWorld::CreateBot(const SafeEntityManager& manager, uint8_t botIndex, PlayerData& owner) {
    owner.BotEntity = manager.CreateEntity(MadeOf<BotData>());
    manager.SetComponentData(owner.BotEntity, BotData::CreateNew(botIndex, owner.Id, owner.Level));
    return owner.BotEntity;
}

Entity EntitiesWorld::CreateDrone(const SafeEntityManager& manager, PlayerId owner,
                                  const DroneConsumableSettings& settings) {
    const Entity drone = manager.CreateEntity(MadeOf<DroneData>());
    manager.SetComponentData(drone, DroneData(owner, settings.MaxTargetsCount, settings.MinSearchTime,
                                              settings.MaxSearchTime, settings.Timers.BaseLevel.ActiveTime));
    return drone;
}

void EntitiesWorld::CreateMobSpawnEvent(const SafeEntityManager& manager, MobId id, uint8_t teamId,
                                        MobViewSkinData skin, WeaponItem weapon, const GameMode::SpawnPoint& spawnPoint,
                                        const StatsAccum::Base& stats, bool isSpawn1stPersonView, bool isBot,
                                        bool isStand, bool rightInPosition) {
    Debug::Log("[EntitiesWorld] - CreateMobSpawnEvent: player {0}, point {1}, pos {2}, hp {3}", id, spawnPoint.Id,
               spawnPoint.Position, stats.Armor + stats.Health);
    // Filled by position, in an order that differs from the parameters': `isStand` comes before
    // `isBot`, and the view flag after the skin. Swapped flags would still compile.
    Raise(manager, MobSpawnEvent{id, spawnPoint.Position, spawnPoint.yRotation, weapon, spawnPoint.Id, teamId, stats,
                                 isStand, isBot, skin, isSpawn1stPersonView, rightInPosition});
}

Entity EntitiesWorld::CreateNpcSpawnEvent(const SafeEntityManager& manager, Entity session, Vec3 position,
                                          Quat rotation, uint16_t health, EntityType type,
                                          NpcData::EMissionStatus status, uint8_t id) {
#ifndef NDEBUG  // a line for development builds only
    Debug::Log("[EntitiesWorld] - CreateNpcSpawnEvent: type {0}, position {1}, session {2}", type, position,
               manager.GetComponentData<GameModeData>(session).SessionId());
#endif
    return Raise(manager, NpcSpawnEvent{id, session, position, rotation, health, type, status, {}});
}

void EntitiesWorld::DestroyPlayer(const SafeEntityManager& manager, Entity player) {
    if (player.IsNull()) return;
    const PlayerId id = GetIdFromPlayer(player, manager);
    // The id is read from the player's record above, so the seat is freed before the entity and
    // its record go.
    if (!id.IsNull()) Seat(id).Player = {};
    if (const auto* data = manager.TryGetComponent<PlayerData>(player); data && !data->BotEntity.IsNull()) {
        manager.DestroyEntity(data->BotEntity);
    }
    manager.DestroyEntity(player);
    // A player without its record has no mob to name, and the throw would stop the teardown of its session halfway.
    if (!id.IsNull()) DestroyMob(manager, MobId(id));
}

// Destroys the mob that the seat names now; an older one of the same seat stays. An NPC's id finds
// no seat and does nothing.
void EntitiesWorld::DestroyMob(const SafeEntityManager& manager, MobId id) {
    const Entity mob = GetMobFromId(id);
    if (mob.IsNull()) return;
    Seat(PlayerId(id)).Mob = {};
    Unlist(manager, mob);
    manager.DestroyEntity(mob);
}

void EntitiesWorld::DestroyMob(const SafeEntityManager& manager, Entity mob) {
    // An old mob of a seat that has a newer one leaves the seat to the newer.
    if (const auto* data = manager.TryGetComponent<MobData>(mob); data && GetMobFromId(data->Id()) == mob) {
        Seat(PlayerId(data->Id())).Mob = {};
    }
    Unlist(manager, mob);
    manager.DestroyEntity(mob);
}

// Clears the field as it reads it, so a later `DestroyPlayer` does not destroy the bot again.
void EntitiesWorld::DestroyBot(const SafeEntityManager& manager, PlayerData& player) {
    manager.DestroyEntity(std::exchange(player.BotEntity, {}));
}

Entity EntitiesWorld::GetPlayerFromId(PlayerId id) {
    return ReadSeat(id).Player;
}

Entity EntitiesWorld::GetPlayerFromId(MobId id) {
    return ReadSeat(id).Player;
}

Entity EntitiesWorld::GetMobFromId(MobId id) {
    return ReadSeat(id).Mob;
}

// Walks the NPCs of the whole world, so the cost grows with the other sessions too. Comparing the
// full id, session included, keeps out their NPCs.
Entity EntitiesWorld::GetNpcFromId(MobId id) {
    if (id.IsNull() || id.HasPlayer()) return {};
    const SafeEntityManager& manager = Tables().WorldOf(id.SessionId());
    for (const Entity npc : GetNPCsNative(id.SessionId())) {
        if (manager.GetComponentData<NpcData>(npc).Id == id) return npc;
    }
    return {};
}

Entity EntitiesWorld::GetActorFromId(MobId id) {
    return id.HasPlayer() ? GetMobFromId(id) : GetNpcFromId(id);
}

PlayerData* EntitiesWorld::TryGetPlayerData(PlayerId id) {
    return id.IsNull() ? nullptr : Tables().WorldOf(id.SessionId()).TryGetComponent<PlayerData>(GetPlayerFromId(id));
}

PlayerData* EntitiesWorld::TryGetPlayerData(MobId id) {
    return id.IsNull() ? nullptr : Tables().WorldOf(id.SessionId()).TryGetComponent<PlayerData>(GetPlayerFromId(id));
}

MobData* EntitiesWorld::TryGetMobData(MobId id) {
    return id.IsNull() ? nullptr : Tables().WorldOf(id.SessionId()).TryGetComponent<MobData>(GetMobFromId(id));
}

// Keeps the seat and swaps the session: seat 5 of local session 0, whose record names server
// session 12, becomes seat 5 of session 12.
PlayerId EntitiesWorld::GetHostId(PlayerId id) {
    return {GetGameSession(id.SessionId()).ServerSessionId(), id.Player()};
}

EntitiesWorld::Seats EntitiesWorld::EnumeratePlayers(uint16_t sessionId) {
    return Collect<&PlayerEntity::Player>(sessionId);
}

EntitiesWorld::Mobs EntitiesWorld::EnumerateMobs(uint16_t sessionId) {
    // Sessions past the last that a mob id names hold no mobs.
    if (sessionId >= MobId::SessionsCapacity || !SessionExists(sessionId)) return {};
    return Tables().Mobs[sessionId];
}

// Callers that want one session's NPCs must compare `NpcData::Id` themselves, as `GetNpcFromId`
// does.
std::vector<Entity> EntitiesWorld::GetNPCsNative(uint16_t sessionId) {
    if (!SessionExists(sessionId)) return {};
    return Tables().WorldOf(sessionId).World()->Select(MadeOf<NpcData>());
}

// Goes through the seat, so it gives the player's newest mob.
Entity EntitiesWorld::GetMobFromPlayer(Entity player) {
    return ReadSeat(GetIdFromPlayer(player)).Mob;
}

// Reads the mob's own record instead of the seat, so it also works for an older mob that has lost
// its seat.
Entity EntitiesWorld::GetPlayerFromMob(Entity mob) {
    const auto* data = TryGetComponent<MobData>(mob);
    return data ? data->Player : Entity::Null;
}

MobId EntitiesWorld::GetIdFromMob(Entity mob) {
    const auto* data = TryGetComponent<MobData>(mob);
    return data ? data->Id() : MobId::Null;
}

PlayerId EntitiesWorld::GetIdFromPlayer(Entity player) {
    return GetIdFromPlayer(player, CurrentEntityManager());
}

// For callers that already hold the right manager, such as `DestroyPlayer`, which may run while
// another world is current.
PlayerId EntitiesWorld::GetIdFromPlayer(Entity player, const SafeEntityManager& manager) {
    const auto* data = manager.TryGetComponent<PlayerData>(player);
    return data ? data->Id : PlayerId::Null;
}

}  // namespace battle
