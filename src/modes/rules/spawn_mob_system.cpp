/*
 * Creates the entities that spawn events ask for, mobs first and NPCs after them. A mob is
 * prepared in full as MobData, MoveData and UseClassData, then gets its entity, its place in the
 * physics world and, unless it starts in position, a WalkIn task that sends it to its shoot point.
 * An NPC is checked, created through AddExistingNpc and written back into its event.
 */
#include "modes/rules/spawn_mob_system.h"

#include "battle/map/map.h"
#include "battle/mobs/mob_data.h"
#include "battle/mobs/use_class_data.h"
#include "battle/movement/move_data.h"
#include "battle/movement/navmesh_move_data.h"
#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "battle/world/game.h"
#include "core/entities/entity_extensions.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "modes/session/game_mode_data.h"

namespace modes {
namespace {

MobData NewMob(const MobSpawnEvent& spawn, Entity owner) {
    MobData mob(spawn.MobId, owner, EntityType::Hero, spawn.Stats, spawn.Weapon, spawn.IsBot, spawn.IsStand);
    mob.Position = spawn.Position;
    mob.BodyAngle = spawn.Rotation;
    // The constructor has to receive the stats first, as full health is read from them.
    mob.SetHitPoints(mob.Stats.MaxHitPoints());
    mob.TeamId = spawn.TeamId;
    mob.Skin = spawn.Skin;
    if (!spawn.IsStand) mob.AutoSeekCover();
    return mob;
}

// A mob that starts in position stands visibly at its point; one that doesn't begins hidden at
// SpawnPoint and is sent on by WalkIn. The target type and SpawnShootPointId refer to the final
// point in both cases.
MoveData NewMove(const MobSpawnEvent& spawn, const MobData& mob) {
    MoveData move(spawn.RightInPosition ? spawn.PointId : ShootPointId::SpawnPoint);
    move.SetIsVisible(spawn.RightInPosition);
    move.SetTargetType(Map::Current().GetShootPoint(spawn.PointId)->Type());
    move.SpawnShootPointId = spawn.PointId;

    const float playTime = EntitiesWorld::GetGameSession(spawn.MobId.SessionId()).PlayTimeSynced();
    // With a start cooldown of 10 and a play time of 4, the mob waits the remaining 6. At a play
    // time of 12 the result is -2, so its own MoveCooldown applies.
    const float untilFirstMove = Game::Info().BattleInfo().StartMatchMovementCooldown - playTime;
    move.MoveCooldownTimer = untilFirstMove > 0 ? untilFirstMove : mob.Stats.MoveCooldown();
    return move;
}

}  // namespace

void GM_SpawnMob::OnUpdateProfiled() {
    World().ForEach<MobSpawnEvent>([this](const MobSpawnEvent& spawn) { ExecuteSpawnMob(spawn); });
    World().ForEach<NpcSpawnEvent>([this](NpcSpawnEvent& spawn) { ExecuteSpawnNpc(spawn); });
}

void GM_SpawnMob::ExecuteSpawnMob(const MobSpawnEvent& spawn) {
    // A mob that still exists under this id is kept and the event has no effect.
    if (!EntitiesWorld::GetMobFromId(spawn.MobId).IsNull()) return;

    // All that can fail comes before the entity, so that no seat is left with half a mob.
    const Entity owner = EntitiesWorld::GetPlayerFromId(spawn.MobId);
    auto& player = GetComponent<PlayerData>(owner);
    const MobData mob = NewMob(spawn, owner);
    const MoveData move = NewMove(spawn, mob);
    const UseClassData use(spawn.Weapon.Type().RequiredInfo<UsableTypeInfo>().UseClass);
    Debug::LogBattle("[GM_SpawnMob] - ExecuteSpawnMob: {0}, weapon {1}, hp {2}, team {3}, skin {4}, at {5}",
                     spawn.MobId, spawn.Weapon, mob.HitPoints(), spawn.TeamId, spawn.Skin, spawn.PointId);

    const Entity entity = EntitiesWorld::CreateMob(EntityManager(), spawn.MobId);
    SetComponent(entity, EntityType::Hero);
    SetComponent(entity, mob);
    SetComponent(entity, move);
    SetComponent(entity, use);
    player.LastShootPoint = spawn.PointId;
    Map::Current().Physics().AddMob(spawn.MobId, entity, EntityManager(), EntityManager().GetName(owner));
    if (!spawn.RightInPosition) Spawn(WalkIn(entity, spawn.PointId));
}

// Both parameters are copies, because the coroutine goes on after the event's handler has
// returned. The components are looked up after the wait for the same reason: a reference taken a
// frame earlier might no longer be valid.
Task<> GM_SpawnMob::WalkIn(Entity mob, ShootPointId point) {
    co_await NextFrame();
    const EntityScope scope(EntityManager());
    auto& move = GetComponent<MoveData>(mob);  // throws, and so is logged, for a mob gone since
    move.SpawnShootPointId = ShootPointId::Undefined;
    move.MoveTo(mob, point, GetComponent<MobData>(mob).Stats.MoveCooldown(), true);
}

void GM_SpawnMob::ExecuteSpawnNpc(NpcSpawnEvent& spawn) {
    const uint16_t sessionId = GetComponent<GameModeData>(spawn.Session).SessionId();
    const auto& info = spawn.Type.RequiredInfo<NpcInfo>();
    // Tested before the entity is made, so a rejected event leaves no NPC behind.
    if (spawn.Id == 0) throw std::logic_error("Spawning an NPC with id 0 is not implemented");
    const NpcData npc(MobId(sessionId, spawn.Id), spawn.Session, sessionId, spawn.Health, spawn.Status, info);

    const Entity created = AddExistingNpc(npc, {spawn.SpawnPosition, spawn.SpawnRotation}, EntityManager());
    if (created.IsNull()) return Debug::LogError("[GM_SpawnMob]-[ExecuteSpawnNpc] Cannot add new target");
    // Written only on success; this result is why the handler takes the event by non-const
    // reference.
    spawn.SpawnedNpc = created;
    SetComponent(spawn.SpawnedNpc, spawn.Type);
    SetComponent(spawn.SpawnedNpc, NavmeshMoveData(info.WalkSpeed, info.RunSpeed));
    Debug::Log("[GM_SpawnMob] - ExecuteSpawnNpc: is {0}, session {1}, health {2}, position {3}", npc.Id, sessionId,
               spawn.Health, spawn.SpawnPosition);
}

Entity GM_SpawnMob::AddExistingNpc(const NpcData& npc, const TransformData& transform,
                                   const SafeEntityManager& manager) {
    const Entity entity = manager.CreateEntity(EntitiesWorld::NpcArchetype());
    manager.SetComponentData(entity, npc);
    manager.SetComponentData(entity, transform);
    return entity;
}

}  // namespace modes
