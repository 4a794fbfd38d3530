// Stores the server's snapshots, and applies them to the client's mobs, NPCs and bullets.

#include "battle/buffs/active_perks_data.h"
#include "battle/buffs/consumables_data.h"
#include "battle/map/map.h"
#include "battle/mobs/input_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/movement/move_data.h"
#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "battle/world/game_world.h"
#include "battle_protocol/client/client_update_system.h"
#include "core/entities/entity_extensions.h"
#include "engine/frame/time.h"
#include "framework/log/debug.h"
#include "gamedata/matches/match_info.h"
#include "gamedata/weapons/weapon_info.h"

namespace battle_protocol {
namespace {

// Measured between arrivals of mob snapshots, in the world's elapsed time.
constexpr double kDisconnectGapSeconds = 5;
constexpr float kWaitForDeathMessage = 0.5f;  // seconds; the message knows the killer, a snapshot does not
// A `DiedAt` below this counts as not set.
constexpr float kNeverDied = 0.001f;
constexpr float kRemoteTracerMetres = 10;

ShootPointId PointOf(const NetMobData& netMob) {
    return ShootPointId::FromRawData(netMob.ShootPointIndex);
}

MobStates StatesOf(const NetMobData& netMob) {
    MobStates states;
    states.SetValue(netMob.State);
    return states;
}

// `x` is the head's angle and `y` the body's.
void TakeAngles(MobData& mob, const NetMobData& netMob) {
    mob.HeadAngle = netMob.Rotation().x;
    mob.BodyAngle = netMob.Rotation().y;
}

// The snapshot gives only the id and the place; team, skin, weapon and stats come from the
// player's data. A mob whose player is not known yet is skipped, and a later snapshot tries again.
void SpawnSyncedMob(const SafeEntityManager& manager, const NetMobData& netMob) {
    const PlayerData* owner = EntitiesWorld::TryGetPlayerData(netMob.Id);
    if (!owner) return;
    const StatsAccum::Base stats = owner->Stats.GetUpgradedStats();
    Debug::Log("[{0}] - {1}: Spawn synced mob {2} at {3} for {4}, hp {5}/{6}", "ClientUpdateSystem", "UpdateMob",
               netMob.Id, PointOf(netMob), owner->Nickname(), netMob.HP, stats.Health + stats.Armor);
    EntitiesWorld::CreateMobSpawnEvent(manager, netMob.Id, owner->TeamId, owner->Skin, owner->CurrentWeapon(),
                                       {netMob.Position, netMob.Rotation().y, PointOf(netMob)}, stats, owner->IsLocal(),
                                       !owner->IsRealGamer(), false, false);
}

// Runs when an applied snapshot shows a living client mob with no hit points. First seen at 30.0,
// the death is only noted; at 30.3 nothing happens; from 30.5 on, the event is raised without a
// killer.
void NoticeDeath(const SafeEntityManager& manager, MobData& mob, float playTime) {
    if (mob.DiedAt < kNeverDied) {
        mob.DiedAt = playTime;
    } else if (playTime - mob.DiedAt >= kWaitForDeathMessage) {
        EntitiesWorld::Raise(manager, MobDeathEvent{.Victim = mob.Id()});
    }
}

// The mob is set straight to what the snapshot says, with no walking of its own, unlike in
// `UpdateLocalMob`.
void UpdateRemoteMob(MobData& mob, MoveData& move, const NetMobData& netMob) {
    mob.Position = netMob.Position;
    TakeAngles(mob, netMob);
    mob.Stats.SetActivePerk(netMob.ActivePerk);
    // Catches the change from no consumable to a medkit, which starts the medkit once. It must
    // come before the new value is stored below, or the change could not be seen.
    if (mob.Stats.ActiveDefenceConsumable() == BuffKind::None && netMob.ActiveDefenceConsumable == BuffKind::Medkit) {
        GetComponent<ConsumablesData>(mob.Player).MedikitState.Start();
    }
    mob.Stats.SetActiveDefenceConsumable(netMob.ActiveDefenceConsumable);
    // Goes before the states are replaced whole, while the mob still holds its old cover flag.
    mob.States.Internal_SetIsInCover(StatesOf(netMob).IsInCover(), mob);  // for its cooldown
    mob.States = StatesOf(netMob);
    mob.GetItemInHand.SetValueByteLo(netMob.Ammo);
    mob.UpdateTick(netMob.InputTick);
    move.ShootPointId = PointOf(netMob);
    move.SetIsVisible(netMob.Visibility());
}

ProjectileSpawnEvent MakeRemoteClientShoot(const GameModeData& session, Entity source, const MobData& mob) {
    const auto& weapon = mob.GetItemInHand.Type().RequiredInfo<ShootTypeInfo>();
    ProjectileSpawnEvent spawn(source, mob);
    spawn.K_DamageOnZeroSpeed = weapon.K_DamageOnZeroSpeed;
    // A match without ballistics gets a factor of 0, although the wind itself is still filled in.
    spawn.KWindSail = session.MatchId().RequiredInfo<MatchInfo>().EnableBallistic() ? weapon.K_WindSail : 0;
    spawn.Wind = session.CurrentWind();
    return spawn;
}

// No weapon is looked up for an NPC, so the damage factor is a plain 1 and the wind fields are
// left as constructed.
ProjectileSpawnEvent MakeRemoteNpcClientShoot(Entity source, const NpcData& npc) {
    ProjectileSpawnEvent spawn(source, npc, 0);
    spawn.K_DamageOnZeroSpeed = 1;
    return spawn;
}

}  // namespace

void ClientUpdateSystem::SyncMobs(std::span<const NetMobData> mobs, float syncedPlayTime) {
    if (!HasSession()) return;
    MobSnapshot snapshot;
    // Gives every seat an id, even one that the server left out. If records come for seats 0 and
    // 2, seat 1 reads as its own mob with no hit points, which `UpdateMob` treats as dead or
    // absent.
    for (size_t seat = 0; seat < snapshot.size(); ++seat) snapshot[seat].Id = MobId(MobId::ClientSessionId, seat);
    // `at` throws on a seat out of range, and does so before the push, so the history is left
    // unchanged.
    for (const NetMobData& mob : mobs) snapshot.at(mob.Id.Mob()) = mob;
    // Entries stand in order of arrival, so `Newest` is the last received and not necessarily the
    // latest in play time.
    _history.Push(syncedPlayTime) = snapshot;

    const double now = World().ElapsedTime();
    // `exchange` stores this arrival and returns the one before: 10.0 followed by 15.5 is a gap of
    // 5.5 and sets the flag, which stays until `UpdateClient` has run through.
    if (now - std::exchange(_lastSyncMobsTime, now) > kDisconnectGapSeconds) _wasDisconnect = true;
}

void ClientUpdateSystem::SyncNpcs(std::span<const NetNpcData> npcs, float syncedPlayTime) {
    // `assign` fills the vector of the entry taken over, reusing its memory where it is large
    // enough.
    if (HasSession()) _history2.Push(syncedPlayTime).assign(npcs.begin(), npcs.end());
}

void ClientUpdateSystem::SyncGameMode(const NetGameModeData& mode) {
    if (!HasSession()) return;
    _latestServerGameMode = mode;
    // `UpdateClient` takes the record only in the frame noted here, so an old one is not applied
    // again.
    _serverGameModeFrame = Time::FrameCount();
}

void ClientUpdateSystem::SyncShot(const NetShotData& shot, float time) {
    if (HasSession()) _shotsHistory.Push(time) = shot;
}

// With input sent at 12.00, its echo at 12.10 and a frame of 0.016, the latency is 0.084. It never
// falls below one frame, and echoes for other players are ignored.
void ClientUpdateSystem::SyncInputNetLatency(battle::PlayerId playerId, float realTimeOfInput) {
    if (!HasSession() || playerId != _playerId) return;
    const float frame = Time::UnscaledDelta();
    _netLatency = std::max(frame, Time::Real() - realTimeOfInput - frame);
}

void ClientUpdateSystem::OnUpdateProfiled() {
    World().ForEach<GameModeData>([this](GameModeData& session) { UpdateClient(session); });
}

void ClientUpdateSystem::UpdateClient(GameModeData& session) {
    // Until a first snapshot arrives, the play time does not advance here either.
    if (!HasSession() || session.IsHost || !Game::World() || (_history.IsEmpty() && _history2.IsEmpty())) return;

    const bool isSlowed = IsConcentrating();
    // While slowed, the server's play time is not taken, as it would pull the replay forward to
    // the present. The first mode message applied after the slowdown brings the session back in
    // step.
    if (!isSlowed && _serverGameModeFrame == Time::FrameCount()) {
        session.SyncFrom(_latestServerGameMode, _playerId, true);
    } else {
        session.UpdatePlayTime(World().DeltaTime());
    }
    // Tested only now, because `SyncFrom` may have changed the state.
    if (session.State() != GameMode::EState::GameLoop) return;

    isSlowed ? ApplySlowed(session) : ApplyNewest(session);
    // Snapshots come unreliably and out of order: one sent early but received last must not lower the mark, or a
    // snapshot older than the one shown would be applied after it and take the mobs back.
    if (!_history.IsEmpty()) _latestSnapshotTime = std::max(_latestSnapshotTime, _history.Newest().Time);
    // Cleared after the snapshots are applied, since `UpdateLocalMob` reads it. The early returns
    // above leave it set for a later frame.
    _wasDisconnect = false;
}

bool ClientUpdateSystem::IsConcentrating() const {
    const auto* perks = World().TryGetComponent<ActivePerksData>(_player);
    const ActivePerkData* perk = perks ? perks->TryGetActivePerk() : nullptr;
    return perk && perk->Kind == BuffKind::Active_Concentration && perk->Buff.IsActive();
}

// Snapshots in between are skipped: if 10.0 and 10.1 both came since the last frame, only 10.1 is
// applied.
void ClientUpdateSystem::ApplyNewest(const GameModeData& session) {
    if (!_history.IsEmpty() && _history.Newest().Time > _latestSnapshotTime) {
        for (const NetMobData& netMob : _history.Newest().Data) UpdateMob(session, netMob);
    }
    // The mark follows the mob snapshots and is raised in `UpdateClient`, after both tests. Raised
    // between them, it would shut out an NPC snapshot of the same time.
    if (!_history2.IsEmpty() && _history2.Newest().Time > _latestSnapshotTime) {
        for (const NetNpcData& netNpc : _history2.Newest().Data) UpdateNpc(netNpc);
    }
    ReplayShotsBefore(kInfinity, session);
}

void ClientUpdateSystem::ApplySlowed(const GameModeData& session) {
    // Goes back from the newest to the first snapshot before the play time, and stops there. With
    // 20.3, 20.2 and 20.1 stored and a play time of 20.25, it takes 20.2; at 20.28 it finds 20.2
    // again and, as the mark is already 20.2, applies nothing.
    for (size_t age = 0; age < _history.Count(); ++age) {
        const auto& past = _history[age];
        if (past.Time >= session.PlayTimeSynced()) continue;
        if (past.Time > std::exchange(_latestSnapshotSlowTime, past.Time)) {
            for (const NetMobData& netMob : past.Data) {
                if (netMob.Id != MobId(_playerId)) UpdateMob(session, netMob);
            }
        }
        break;
    }
    // The local mob is left out of the replay above and follows the newest snapshot, so it stays
    // in the present while the others lag.
    if (!_history.IsEmpty() && _history.Newest().Time > _latestSnapshotTime) {
        UpdateMob(session, _history.Newest().Data[_playerId.Player()]);
    }
    // Uses the same slowed time as the mobs, so that shots are fired when their shooters are shown
    // at that moment.
    ReplayShotsBefore(session.PlayTimeSynced(), session);
}

void ClientUpdateSystem::UpdateMob(const GameModeData& session, const NetMobData& netMob) {
    const Entity entity = EntitiesWorld::GetMobFromId(netMob.Id);
    auto* mob = World().TryGetComponent<MobData>(entity);
    if (!mob) {
        // With no hit points there is nothing to spawn, so a dead mob that has been removed stays
        // away.
        if (netMob.HP != 0) SpawnSyncedMob(EntityManager(), netMob);
        return;
    }
    // Nothing else is taken from such a record, so the mob keeps its last pose.
    if (netMob.HP == 0) return NoticeDeath(EntityManager(), *mob, session.PlayTimeSynced());

    auto& move = GetComponent<MoveData>(entity);
    if (netMob.Id == MobId(_playerId)) {
        UpdateLocalMob(entity, *mob, move, netMob);
    } else {
        UpdateRemoteMob(*mob, move, netMob);
    }
    mob->SetHitPoints(netMob.HP);
    mob->SetIsMarkedByDrone(netMob.MarkedByDrone());
    mob->DroneTargets = {netMob.DroneTargets};
    move.MoveCooldownTimer = netMob.MoveCooldownTimer();
}

// The local mob walks and looks by itself; the server only says where to.
void ClientUpdateSystem::UpdateLocalMob(Entity entity, MobData& mob, MoveData& move, const NetMobData& netMob) {
    const ShootPointId point = PointOf(netMob);
    // After a gap the mob is put on the map's own position for the point, with no walk from where
    // it stood before.
    if (_wasDisconnect) {
        mob.Position = Map::Current().GetShootPoint(point)->Position();
        move.ShootPointId = point;
        TakeAngles(mob, netMob);
    } else if (move.ShootPointId != point) {
        Debug::Log("[{0}] - {1}: Moving client mob to {2}", "ClientUpdateSystem", "UpdateMob", point);
        move.MoveTo(entity, point, mob.Stats.MoveCooldown(), mob.States.IsInCover());
    }
    move.SetIsServerMoving(netMob.ServerMoving());

    GetComponent<InputData>(entity).SetServerReloading(StatesOf(netMob).UseState() == Mob::EUseState::Reload);
    if (mob.IsActual(netMob.InputTick)) {  // else the server has yet to see the last shot
        mob.UpdateTick(netMob.InputTick);
        // Ammo from an older tick would give back the round just fired.
        mob.GetItemInHand.SetValueByteLo(netMob.Ammo);
    }
    // Flags are set one by one, where a remote mob has its states replaced whole, so the rest stay
    // the client's own.
    mob.States.SetIsWantsAim(netMob.ServerWantsAim());
    mob.States.Internal_SetIsAim(netMob.ServerAim());
    mob.States.SetIsSeekingCover(netMob.ServerSeekCover());
    mob.States.Internal_SetIsInCover(netMob.ServerCover(), mob);
}

// A known NPC is overwritten in place, and an unknown one is spawned. One that is missing from the
// snapshot is left as it is, unlike a mob missing from its own.
void ClientUpdateSystem::UpdateNpc(const NetNpcData& netNpc) {
    const Entity entity = EntitiesWorld::GetNpcFromId(netNpc.Id);
    if (auto* npc = World().TryGetComponent<NpcData>(entity)) {
        npc->Health = netNpc.Health;
        npc->SetState(static_cast<NpcData::EState>(netNpc.State));
        auto& place = GetComponent<TransformData>(entity);
        place.Position = netNpc.Position;
        place.BodyRotation = netNpc.Rotation;
    } else if (netNpc.Health > 0 && !netNpc.Id.HasPlayer()) {
        // Not for a record that trails the NPC's death and removal, nor for an id of a seat's mob, which is never
        // found as an NPC: either would spawn one more NPC with every snapshot.
        EntitiesWorld::CreateNpcSpawnEvent(EntityManager(), _localSession, netNpc.Position,
                                           Euler(0, netNpc.Rotation, 0), netNpc.Health, netNpc.Type,
                                           NpcData::EMissionStatus::Neutral, netNpc.Id.Mob());
    }
}

// With shots at 5.0, 5.2 and 5.4 and a `time` of 5.3, the first two are fired and the third waits.
// A shot at exactly `time` waits too.
void ClientUpdateSystem::ReplayShotsBefore(float time, const GameModeData& session) {
    while (!_shotsHistory.IsEmpty() && _shotsHistory.Oldest().Time < time) {
        // Copied before the pop, after which a push may overwrite the entry.
        const NetShotData shot = _shotsHistory.Oldest().Data;
        _shotsHistory.PopOldest();
        UpdateShot(session, shot);
    }
}

void ClientUpdateSystem::UpdateShot(const GameModeData& session, const NetShotData& shot) {
    const Entity source = EntitiesWorld::GetActorFromId(shot.Source);
    // The shot has already left the history, so without its shooter it is dropped for good.
    if (source.IsNull()) return;
    // No bullet is made here for the local player; its input is told that the server has fired.
    if (shot.Source == MobId(_playerId)) return GetComponent<InputData>(source).SetServerMakeShoot(true);

    std::optional<ProjectileSpawnEvent> fired;
    if (const auto* mob = World().TryGetComponent<MobData>(source)) {
        fired = MakeRemoteClientShoot(session, source, *mob);
    } else if (const auto* npc = World().TryGetComponent<NpcData>(source)) {
        fired = MakeRemoteNpcClientShoot(source, *npc);
    } else {
        return;
    }
    ProjectileSpawnEvent& spawn = *fired;
    spawn.SourceRay = {shot.Position, Normalized(shot.Direction)};
    spawn.LerpDist = kRemoteTracerMetres;
    // Set for all shots made here, those of human players included.
    spawn.IsBot = true;
    spawn.IsFakeShot = shot.IsFakeShot();
    // The client's play time, which lags behind the server's while slowed.
    spawn.SpawnTime = session.PlayTimeSynced();
    spawn.BulletType = shot.IsPiercingBullet() ? EBullet::CoverPiercingBullet : EBullet::Bullet;
    Debug::LogCombat("[ShootUseClass] spawn bullet from {0}", shot.Source);
    Game::World()->Factory.Projectile.Create(EntityManager(), _localSession, spawn);
}

}  // namespace battle_protocol
