/*
 * Reads the battle world on each update and passes it to the clients through the world's
 * ClientApi. One query walks the sessions and another the projectile spawn events, with state sent
 * before shots. During the game loop a session sends its mobs, in two PvE modes its NPCs too, and
 * on sampled frames streaks and counters; in other states it checks the counters on every update.
 * The session's own record follows in either case. Sending streaks and counters also resets their
 * marks on the player, so this system writes to player data as well as reading it.
 */
#include "battle_protocol/server/session_sync_system.h"

#include "battle/map/map.h"
#include "battle/mobs/mob_data.h"
#include "battle/movement/move_data.h"
#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "battle/world/game_world.h"
#include "core/entities/entity_extensions.h"
#include "engine/frame/frame_loop.h"
#include "engine/frame/time.h"

namespace battle_protocol {
namespace {

// Flattens the two components of a mob into the record that goes over the network. Aim, cover and
// movement flags are written out separately, although State already carries the mob's raw state
// value.
NetMobData SnapshotOf(const MobData& mob, const MoveData& move) {
    NetMobData net;
    net.Id = mob.Id();
    net.ShootPointIndex = move.ShootPointId.RawData();
    // SendInput hands the mob the tick of the client's input, and here it goes back out beside the
    // position and state.
    net.InputTick = mob.InputTick();
    net.Position = mob.Position;
    net.State = mob.States.Value();
    net.HP = mob.HitPoints();
    net.Ammo = mob.GetItemInHand.ValueByteLo();
    net.ActivePerk = mob.Stats.ActivePerk();
    net.ActiveDefenceConsumable = mob.Stats.ActiveDefenceConsumable();
    net.DroneTargets = mob.DroneTargets.Value;
    // Pitch comes first, then yaw. SendInput accepts any finite yaw for the body, so the angle is
    // wrapped here before it is packed.
    net.SetRotation({mob.HeadAngle, MathUtils::WrapAngle(mob.BodyAngle)});
    net.SetMoveCooldownTimer(move.MoveCooldownTimer);
    net.SetServerAim(mob.States.IsAim());
    net.SetServerWantsAim(mob.States.IsWantsAim());
    net.SetServerCover(mob.States.IsInCover());
    net.SetServerSeekCover(mob.States.IsSeekingCover());
    net.SetServerMoving(move.IsMoving());
    net.SetVisibility(move.IsVisible());
    net.SetMarkedByDrone(mob.IsMarkedByDrone());
    return net;
}

// Reduces the score boxes to their accumulated values, in the same order, so a client can match a
// count to its goal by index.
template <int N>
StructArray<uint16_t, N> GetAccumulated(const StructArray<BattleScoreBox, N>& counters) {
    StructArray<uint16_t, N> values;
    std::ranges::transform(counters, values.begin(), &BattleScoreBox::AccumulatedValue);
    return values;
}

// The fixed sizes here and below tie each message to the length of its counters: an array of
// another length does not fit the parameter.
StructArray<uint16_t, 18> GetAccumulated18(const StructArray<BattleScoreBox, 18>& counters) {
    return GetAccumulated(counters);
}

StructArray<uint16_t, 16> GetAccumulated16(const StructArray<BattleScoreBox, 16>& counters) {
    return GetAccumulated(counters);
}

// Room reserved up front to spare reallocations, not a limit: the vector grows past it when a
// session has more NPCs.
constexpr size_t kListRoom = 20;

/// Without a limit on the frame rate, every frame is one.
bool IsFirstFrameOfSecond() {
    // Counts frames, not time: at a rate of 15 it holds for frames 0, 15, 30 and so on, and slow
    // frames stretch the interval. Testing the rate first also keeps a zero from reaching the
    // modulo.
    const int rate = FrameLoop::TargetFrameRate();
    return rate <= 0 || Time::FrameCount() % rate == 0;
}

}  // namespace

void SessionSyncSystem::OnCreate() {
    _sendState = GetEntityQuery<GameModeData>();
    _sendShot = GetEntityQuery<ProjectileSpawnEvent>();
}

void SessionSyncSystem::OnUpdateProfiled() {
    const Handle<GameWorld> world = Game::World();
    // Without the world's sender nothing can leave.
    if (!world || !world->ClientApi) return;
    // A shared copy keeps the sender alive through both loops, even if the world lets go of its
    // own meanwhile.
    const std::shared_ptr<IBattleClientApi> clients = world->ClientApi;
    _sendState.ForEach<GameModeData>(
        [&](Entity entity, const GameModeData& game) { SendState(*clients, entity, game); });
    _sendShot.ForEach<ProjectileSpawnEvent>([&](const ProjectileSpawnEvent& shot) { SendShots(*clients, shot); });
}

void SessionSyncSystem::SendState(IBattleClientApi& clients, Entity sessionEntity, const GameModeData& game) const {
    const Handle<GameWorld> world = Game::World();
    // Unless this server hosts the session and the world is ready with a map, nothing of the state
    // leaves, not even the session record.
    if (!game.IsHost || !world || !world->ReadyToConnection() || !world->Map()) return;
    if (game.State() == GameMode::EState::GameLoop) {
        // Guarded apart from the mobs, so a failure over one player's streaks does not cost the
        // clients this tick's positions. Mobs and NPCs share a guard: if sending the mobs throws,
        // the NPCs wait for the next tick.
        if (IsFirstFrameOfSecond()) Guarded(Name(), [&] { SendAchievements(clients, game); });
        Guarded(Name(), [&] {
            SendMobs(clients, game);
            if (game.Mode() == EGameMode::PveShootTargets || game.Mode() == EGameMode::PveSimple) {
                SendNpcs(clients, sessionEntity, game);
            }
        });
    } else {
        // The shot that ends a battle often counts for a goal within the last second: left to the next sampled second,
        // that count would never leave, and the HUD would show unmet a goal that the results count as met.
        Guarded(Name(), [&] { SendCounters(clients, game); });
    }
    // Sent in every state, so the clients also hear of a session that has left the game loop.
    Guarded(Name(), [&] { SendSession(clients, game); });
}

void SessionSyncSystem::SendSession(IBattleClientApi& clients, const GameModeData& game) const {
    clients.SyncGameMode(NetGameModeData(game), game.SessionId());
}

void SessionSyncSystem::SendAchievements(IBattleClientApi& clients, const GameModeData& game) const {
    const uint16_t session = game.SessionId();
    for (const Entity entity : EntitiesWorld::EnumeratePlayers(session)) {
        // A reference is needed here: clearing the streaks on a copy would send the same ones
        // again a second later.
        auto& player = GetComponent<PlayerData>(entity);
        if (player.KillStreaks().Value != 0) {
            clients.TakeKillStreaks(player.Id, player.KillStreaks(), player.GetLastDamageScore(),
                                    player.CurrentKillSeries(), session);
            // Cleared after the send, so streaks whose sending throws are still there for the next
            // sampled second.
            player.ClearKillStreaks();
        }
        SendCounters(clients, player, session);
    }
}

// Outside the game loop this runs on every update, but the flags on the players keep it quiet:
// after the first pass, only a newly raised flag leads to another message.
void SessionSyncSystem::SendCounters(IBattleClientApi& clients, const GameModeData& game) const {
    const uint16_t session = game.SessionId();
    for (const Entity entity : EntitiesWorld::EnumeratePlayers(session)) {
        SendCounters(clients, GetComponent<PlayerData>(entity), session);
    }
}

// Contracts and events have separate flags, so progress in one does not resend the other. Each
// message carries the full set of accumulated values, not the change, and its flag is lowered
// after the send, so a throw leaves it raised for another try.
void SessionSyncSystem::SendCounters(IBattleClientApi& clients, PlayerData& player, uint16_t session) {
    if (player.IsMadeQuestCondition()) {
        clients.TakeContractCounters(player.Id, GetAccumulated18(player.ConditionsCounters), session);
        player.SetIsMadeQuestCondition(false);
    }
    // For a player who is no real gamer nothing is sent, and the flag stays as it is.
    if (player.IsMadeEventCondition() && player.IsRealGamer()) {
        clients.TakeEventCounters(player.Id, GetAccumulated16(player.MatchCounters), session);
        player.SetIsMadeEventCondition(false);
    }
}

void SessionSyncSystem::SendMobs(IBattleClientApi& clients, const GameModeData& game) const {
    // The room is fixed at the player capacity, which relies on a session having no more mobs than
    // that.
    StructList<NetMobData, PlayerId::PlayersCapacity> mobs;
    for (const Entity mob : EntitiesWorld::EnumerateMobs(game.SessionId())) {
        mobs.Add(SnapshotOf(World().GetComponentData<MobData>(mob), World().GetComponentData<MoveData>(mob)));
    }
    // Called for a session without mobs too, so the clients still receive an empty list with the
    // current play time.
    clients.SyncMobs(mobs.InUse(), game.PlayTimeSynced(), game.SessionId());
}

void SessionSyncSystem::SendNpcs(IBattleClientApi& clients, Entity sessionEntity, const GameModeData& game) const {
    std::vector<NetNpcData> npcs;
    npcs.reserve(kListRoom);
    for (const Entity entity : EntitiesWorld::GetNPCsNative(game.SessionId())) {
        const auto& npc = World().GetComponentData<NpcData>(entity);
        // The battle world lists the NPCs of all its sessions.
        if (npc.Session != sessionEntity) continue;
        const auto& place = World().GetComponentData<TransformData>(entity);
        // Filled by position, so the order here has to follow the fields of NetNpcData.
        npcs.push_back({npc.Id, place.Position, place.BodyRotation, npc.Health, static_cast<uint8_t>(npc.State()),
                        World().GetComponentData<EntityType>(entity), npc.Flags});
    }
    // An empty list is sent as well; that is how the clients can learn that the last NPC is gone.
    clients.SyncNpcs(npcs, game.PlayTimeSynced(), game.SessionId());
}

void SessionSyncSystem::SendShots(IBattleClientApi& clients, const ProjectileSpawnEvent& projectile) const {
    // The event holds just the session's entity, which may no longer have its game data; such a
    // shot is dropped, as is one from a session hosted elsewhere.
    const auto* game = World().TryGetComponent<GameModeData>(projectile.Session);
    if (game && game->IsHost) SendShot(clients, *game, projectile);
}

void SessionSyncSystem::SendShot(IBattleClientApi& clients, const GameModeData& game,
                                 const ProjectileSpawnEvent& projectile) const {
    NetShotData shot{.Source = projectile.Source,
                     .Position = projectile.SourceRay.Origin,
                     .Direction = projectile.SourceRay.Direction};
    shot.SetIsFakeShot(projectile.IsFakeShot);
    // Two kinds of bullet share one flag, so the message tells that a shot pierces but not which
    // kind it was.
    shot.SetIsPiercingBullet(projectile.BulletType == EBullet::KillerShotBullet ||
                             projectile.BulletType == EBullet::CoverPiercingBullet);
    // The time is the session's play time at sending, not a time taken from the event.
    clients.SyncShot(shot, game.PlayTimeSynced(), game.SessionId());
}

}  // namespace battle_protocol
