/*
 * Runs target practice and the mission. Both take the session's first player on entering the start
 * state and keep their progress in the mode data. Practice refills the field with targets after a
 * delay and ends on a score or a number of fallen targets; the mission places its player once and
 * is then judged by which NPCs died, the shots fired, the player's death and the clock. NPC deaths
 * are read from events of the current frame, so they must be booked once per frame: practice does
 * it while spawning, the mission while checking for the end.
 */
#include "battle/map/map.h"
#include "battle/mobs/npc_data.h"
#include "battle/shooting/hit_events.h"
#include "battle/world/entities_world.h"
#include "core/entities/entity_extensions.h"
#include "engine/random.h"
#include "gamedata/world/mob_info.h"
#include "modes/machine/mode_systems.h"

namespace modes {
namespace {

using EMissionStatus = NpcData::EMissionStatus;

// Call this only once a player is seated, because the first element is read unconditionally.
Entity FirstPlayer(const GameModeData& session) {
    return EntitiesWorld::EnumeratePlayers(session.SessionId())[0];
}

// The result refers into the list. If the list is a temporary, the result must be used within the
// same expression, as SpawnTarget does by dereferencing the drawn group at once.
const auto& DrawOneOf(const auto& list) {
    return list.at(Random::Range(0, static_cast<int>(list.size())));
}

/// Of this frame and this session, in order.
// The server's world holds every session's NPCs: another mission's hostage must not lose this one.
template <class Events>
std::vector<NpcDeathEvent> NpcDeaths(const Events& events, const EntityWorld& world, Entity sessionEntity) {
    // The events may come from the world itself or from a query; the code needs nothing of them
    // but ForEach.
    std::vector<NpcDeathEvent> deaths;
    events.template ForEach<NpcDeathEvent>([&](const NpcDeathEvent& death) {
        // Victims that carry no NpcData are passed over, so a caller may read that component from
        // each victim returned.
        const auto* npc = world.TryGetComponent<NpcData>(death.Victim);
        if (npc && npc->Session == sessionEntity) deaths.push_back(death);
    });
    return deaths;
}

/// Books a death in the mission's counts; true when it loses the mission at once.
bool BookDeath(PveSimpleGameModeData& mission, const NpcData& victim) {
    // A dead hostage, or a main target killed outside the kill zone of a mission that has one,
    // loses at once and leaves the counts untouched.
    switch (victim.Status) {
        case EMissionStatus::Hostage: return true;
        case EMissionStatus::MainTarget:
            if (mission.HasKillZone() && !victim.IsInKillZone()) return true;
            ++mission.MainTargetsKilled;
            break;
        case EMissionStatus::SecondaryTarget: ++mission.SecondaryTargetsKilled; break;
        case EMissionStatus::SideTarget1: mission.SetSideGoal1Completed(true); break;
        case EMissionStatus::SideTarget2: mission.SetSideGoal2Completed(true); break;
        case EMissionStatus::SideTarget3: mission.SetSideGoal3Completed(true); break;
        case EMissionStatus::Neutral: break;
    }
    return false;
}

}  // namespace

GameMode::EState PveShootTargetsGameModeSystem::OnStarting(GameModeData& session, bool firstEnter) {
    if (firstEnter) ModeData().Player = FirstPlayer(session);
    return GameModeSystem::OnStarting(session, firstEnter);
}

void PveShootTargetsGameModeSystem::SpawnMobs(Entity sessionEntity, GameModeData& session) {
    GameModeSystem::SpawnMobs(sessionEntity, session);
    // This comes before the room check, which reads the target list rebuilt here.
    CountTargets(sessionEntity);

    const PveRandomTargetsGameModeData& practice = ModeData();
    const bool hasRoom =
        !practice.Targets.IsFull() && practice.Targets.Count() < MatchExt().MaxSimultaneousTargetsCount;
    // The delay is measured in match time and must be exceeded: with a delay of 2 and a spawn at
    // 10, the next target comes after 12, not at 12.
    if (hasRoom && session.PlayTimeSynced() > practice.LastSpawnTime + MatchExt().SpawnDelay) {
        SpawnTarget(sessionEntity, session);
    }
}

void PveShootTargetsGameModeSystem::CountTargets(Entity sessionEntity) {
    PveRandomTargetsGameModeData& practice = ModeData();
    // Adds this frame's deaths to the running count, so a second call in the same frame would
    // count them twice.
    ByteExtensions::SafeIncrease(practice.TargetCounter, std::ssize(NpcDeaths(World(), World(), sessionEntity)));
    // The list is rebuilt from the living, so fallen or removed targets drop out without a step of
    // their own.
    practice.Targets.Clear();
    World().ForEach<NpcData>([&](Entity entity, const NpcData& npc) {
        if (npc.Session == sessionEntity && npc.Health > 0 && !practice.Targets.IsFull()) practice.Targets.Add(entity);
    });
}

void PveShootTargetsGameModeSystem::SpawnTarget(Entity sessionEntity, const GameModeData& session) {
    const NpcInfo& target = DrawOneOf(MatchExt().TargetTypes).RequiredInfo<NpcInfo>();
    const ShootPointGroup& group =
        *DrawOneOf(Map::Current().GetTeamPoints(MatchExt().SpawnLines, IsTeamLess(session.Mode())));
    const ShootPoint& point = group[Random::Range(0, group.PositionsCount())];
    EntitiesWorld::CreateNpcSpawnEvent(EntityManager(), sessionEntity, point.Position(), point.Rotation(),
                                       target.Health, target.Type(), EMissionStatus::Neutral,
                                       NextTargetIndex(session.SessionId()));
    // Restarts the delay; without it the time test in SpawnMobs would go on passing on the
    // following calls.
    ModeData().LastSpawnTime = session.PlayTimeSynced();
}

// Indices start past the seats and go round: a target numbered 0 would take the first seat's mob id, and one
// numbered like the target that has just fallen would be taken for it by a client.
uint8_t PveShootTargetsGameModeSystem::NextTargetIndex(uint16_t sessionId) {
    uint8_t& index = ModeData().LastTargetIndex;
    do {
        // After 255 the sum wraps to 0 in a byte, and the lower bound lifts it to PlayersCapacity.
        // The loop then skips numbers still held by an NPC, so it relies on one being free.
        index = std::max<uint8_t>(index + 1, PlayerId::PlayersCapacity);
    } while (!EntitiesWorld::GetNpcFromId(MobId(sessionId, index)).IsNull());
    return index;
}

bool PveShootTargetsGameModeSystem::CheckSessionEnd(Entity sessionEntity, GameModeData& session) {
    const PveRandomTargetsGameModeData& practice = ModeData();
    return session.Score.Table.GetMaxScore() >= practice.ScoreToWin ||
           practice.TargetCounter >= practice.TotalTargetsToFinish ||
           GameModeSystem::CheckSessionEnd(sessionEntity, session);
}

void PveSimpleGameModeSystem::OnCreate() {
    GameModeSystem::OnCreate();
    _npcDeaths = GetEntityQuery<NpcDeathEvent>();
}

GameMode::EState PveSimpleGameModeSystem::OnStarting(GameModeData& session, bool firstEnter) {
    // Must be set before SpawnMobs and Judge, which both find the player through this field.
    if (firstEnter) ModeData().Player = FirstPlayer(session);
    return GameModeSystem::OnStarting(session, firstEnter);
}

void PveSimpleGameModeSystem::SpawnMobs(Entity, GameModeData& session) {
    const Entity entity = ModeData().Player;
    auto* player = TryGetComponent<PlayerData>(entity);
    // A player who has died once gets no new mob: this is what makes the mission a single life.
    if (!player || !player->IsRealGamer() || player->TotalDeaths > 0) return;
    // The mob is already there, so a repeated call does nothing.
    if (!EntitiesWorld::GetMobFromId(player->Id).IsNull()) return;

    const ShootPoint& point = (*Map::Current().GetTeamPoints(0, session.SessionId()).at(0))[0];
    SpawnPlayerMob(entity, *player, {point.ShootPosition(), point.YRotation(), point.Id()}, false, false);
    PlayerSpawned(session, *player);
    SyncPlayer(entity, session);
}

bool PveSimpleGameModeSystem::CheckSessionEnd(Entity sessionEntity, GameModeData& session) {
    // The verdict is stored on each check, and RecordMission later copies it into the player's
    // results. The base check is not consulted, which is why Judge watches the clock itself.
    ModeData().BattleResult = Judge(sessionEntity, session);
    return ModeData().BattleResult != EWinState::None;
}

EWinState PveSimpleGameModeSystem::Judge(Entity sessionEntity, const GameModeData& session) {
    PveSimpleGameModeData& mission = ModeData();
    const auto mainTargetsDown = [&] { return mission.MainTargetsKilled >= mission.MainTargetsCount; };
    if (session.Score.Table.GetMaxScore() >= mission.ScoreToWin) return EWinState::Win;
    // Once time is up the main targets alone decide; secondary targets matter only for winning
    // earlier.
    if (session.PlayTimeSynced() > session.Settings().Duration()) {
        return mainTargetsDown() ? EWinState::Win : EWinState::Defeat;
    }

    const std::vector<NpcDeathEvent> deaths = NpcDeaths(_npcDeaths, World(), sessionEntity);
    for (const NpcDeathEvent& death : deaths) {
        if (BookDeath(mission, GetComponent<NpcData>(death.Victim))) return EWinState::Defeat;
    }
    // Tested after the whole frame's deaths are booked and before the player's losses, so a last
    // permitted shot that fells the last target still wins, even if the player dies in that frame.
    if (mainTargetsDown() && mission.SecondaryTargetsKilled >= mission.SecondaryTargetsCount) {
        // The goals can be met without a death in this frame, for example when both required
        // counts are 0; then there is no final kill to record.
        if (!deaths.empty()) {
            mission.WinByKilledTarget = GetComponent<NpcData>(deaths.back().Victim).Id;
            mission.FinalKillPoint = deaths.back().HitPoint;
        }
        return EWinState::Win;
    }

    if (const auto* player = TryGetComponent<PlayerData>(mission.Player)) {
        if (player->TotalShoots >= mission.ShootsToLose) return EWinState::Defeat;
        if (player->TotalDeaths > 0) return EWinState::Defeat;
    }
    return HasTargetFled(sessionEntity) ? EWinState::Defeat : EWinState::None;
}

bool PveSimpleGameModeSystem::HasTargetFled(Entity sessionEntity) const {
    bool hasFled = false;
    World().ForEach<NpcData>([&](const NpcData& npc) {
        hasFled |= npc.Session == sessionEntity && npc.Status == EMissionStatus::MainTarget && npc.IsInFleeZone();
    });
    return hasFled;
}

}  // namespace modes
