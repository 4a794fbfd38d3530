/*
 * Drives a battle session through its states, one step at a time, and does the work of each:
 * reset, first seat, play, storing of results and removal. Step calls DoState, which hands over to
 * one Do method, and that combines the shared work with the mode's hook and yields the next state.
 * Progress is kept in the session's GameModeData, where StateFirstEnter marks the first step in a
 * state. Init has to run before stepping, because the states use the result manager and game world
 * it stores.
 */
#include "modes/machine/base_game_mode_system.h"

#include "battle/bots/bot_data.h"
#include "battle/map/map.h"
#include "battle/mobs/mob_data.h"
#include "battle/movement/move_data.h"
#include "battle/world/entities_world.h"
#include "battle/world/game_world.h"
#include "battle_protocol/messages/battle_client_api.h"
#include "core/entities/entity_extensions.h"
#include "core/game/state_manager.h"
#include "engine/frame/time.h"
#include "engine/random.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/matches/matches_section.h"
#include "modes/results/match_result_manager.h"
#include "modes/rules/score_systems.h"
#include "services/analytics/analytics.h"

namespace modes {
namespace {

constexpr float kWaitForHumansSeconds = 5;  // before bots take the free seats
constexpr float kLingerSeconds = 1;         // in Done, for the last snapshots to reach the clients
constexpr int kOnboardingEndedStep = 100;

uint8_t DrawFirstTeam(ETeamSpawnIn spawnIn) {
    switch (spawnIn) {
        case ETeamSpawnIn::Red: return 0;
        case ETeamSpawnIn::Blue: return 1;
        // The integer range leaves out its upper bound, so this draws 0 or 1.
        default: return Random::Range(0, 2);
    }
}

void StoreHitHistory(const GameModeData& session) {
    Museum& museum = Map::Current().Museum();
    for (const Entity mob : EntitiesWorld::EnumerateMobs(session.SessionId())) {
        museum.StoreMob(GetComponent<MobData>(mob), GetComponent<MoveData>(mob), session.PlayTimeSynced());
    }
}

}  // namespace

std::vector<BaseGameModeSystem*> BaseGameModeSystem::AllOf(const EntityWorld& world) {
    std::vector<BaseGameModeSystem*> modeSystems;
    // The cast below picks out the mode systems from whatever else the group holds. A world
    // without the group gives an empty list.
    const auto* group = world.GetExistingSystem<GameModeGroup>();
    if (!group) return modeSystems;
    for (ComponentSystem* system : group->Systems()) {
        if (auto* mode = dynamic_cast<BaseGameModeSystem*>(system)) modeSystems.push_back(mode);
    }
    return modeSystems;
}

const std::shared_ptr<IBattleClientApi>& BaseGameModeSystem::_clientApi() const {
    return _gameWorld->ClientApi;
}

void BaseGameModeSystem::Init(GameWorld& gameWorld) {
    _gameWorld = gameWorld;
    _matchResults = gameWorld.MatchResultManager();
}

void BaseGameModeSystem::Step(Entity sessionEntity, GameModeData& session) {
    session.UpdatePlayTime(Time::UnscaledDelta());
    const EState current = session.State();
    const EState next = DoState(sessionEntity, session);
    // States are compared by their order in the enum. Staying in a state is allowed; a hook that
    // returns an earlier one throws here, before the session's state is changed.
    if (next < current) {
        throw std::logic_error(
            Format("[BaseGameModeSystem]-[Update] new mode state {0} is lesser than old state {1} in system {2}",
                   EnumName(next), EnumName(current), Name()));
    }
    // True for exactly one step after a rise. When Starting returns GameLoop, the first loop step
    // sees true; if that step returns GameLoop again, the second sees false.
    session.StateFirstEnter = next > current;
    session.SetState(next);
}

GameMode::EState BaseGameModeSystem::DoState(Entity sessionEntity, GameModeData& session) {
    const bool firstEnter = session.StateFirstEnter;
    switch (session.State()) {
        // The machine does not leave None by itself, so a session moves on only once its state is
        // set from elsewhere.
        case EState::None: return EState::None;
        case EState::Init: return DoInit(session, firstEnter);
        case EState::Starting: return DoStarting(session, firstEnter);
        case EState::GameLoop: return DoLoop(sessionEntity, session, firstEnter);
        case EState::Ending: return DoEnding(sessionEntity, session, firstEnter);
        case EState::Done: DoDone(session, firstEnter); return EState::Done;
    }
    throw std::out_of_range("");
}

GameMode::EState BaseGameModeSystem::DoInit(GameModeData& session, bool firstEnter) {
    // OnInit may hold the session in Init for several steps, so the reset is limited to the first;
    // repeating it would wipe the score and results each time.
    if (firstEnter) {
        session.Score.Reset(session.SessionId());
        // Both score systems belong to the world rather than the session and may be absent from
        // it, so each is enabled only if found.
        if (auto* system = World().GetExistingSystem<GM_DistributeScoresOfKiller>()) system->SetEnabled(true);
        if (auto* system = World().GetExistingSystem<GM_DistributeDamageScoresOfMob>()) system->SetEnabled(true);
        _matchResults->ClearMatchResults(session);
    }
    return OnInit(session, firstEnter);
}

GameMode::EState BaseGameModeSystem::DoStarting(GameModeData& session, bool firstEnter) {
    if (firstEnter) {
        // Drawn once per session, before its first seat is made. Only that one seat is created
        // here; the others come from joining humans or from FillSeats, and the name set is still
        // empty.
        session.TeamRnd = DrawFirstTeam(_matchInfo->TeamToSpawnIn());
        NickNameGenerator::NameSet names;
        SpawnPlayer(session, EntityManager(), false, true, names);
    }
    return OnStarting(session, firstEnter);
}

// Spawning, leavers, seats and the mode's own hook all come before the end check, so a score or a
// finish from this step can end the match in the same step.
GameMode::EState BaseGameModeSystem::DoLoop(Entity sessionEntity, GameModeData& session, bool firstEnter) {
    SpawnMobs(sessionEntity, session);
    StoreDisconnectedPlayers(sessionEntity, session);
    if (session.PlayTimeSynced() > kWaitForHumansSeconds) FillSeats(session);
    // The session's flag limits this to one run, in the first loop step after the entry time-out.
    if (NeedRebalance(session.Mode()) && !session.BotsRebalanced() &&
        session.PlayTimeSynced() > Game::Info().Matches().EnterMatchTimeOut()) {
        RebalanceMobs(session);
    }
    StoreHitHistory(session);
    OnLoop(session, firstEnter);
    return CheckSessionEnd(sessionEntity, session) ? EState::Ending : EState::GameLoop;
}

void BaseGameModeSystem::StoreDisconnectedPlayers(Entity sessionEntity, GameModeData& session) {
    for (const Entity entity : EntitiesWorld::EnumeratePlayers(session.SessionId())) {
        const auto& player = GetComponent<PlayerData>(entity);
        // A real player's seat that has a bot counts as disconnected. Seats already marked as
        // leavers are passed over, so their result is not stored again on later steps.
        if (!player.IsRealGamer() || !player.HasBot() || player.IsLeaver()) continue;
        Debug::Log("[GM_Session]-[GameLoop] Disconnected player is marked as leaver");
        _matchResults->Spawn(
            _matchResults->StoreLeaverPlayer(EntityManager(), entity, sessionEntity, session, _clientApi()));
    }
}

void BaseGameModeSystem::FillSeats(GameModeData& session) {
    const BattleMatchSetting& setting = session.Settings();
    const int seats = GetPlayerCount(setting.Players());
    // DoLoop calls this on every step after the wait, so a full match leaves at once.
    if (session.SpawnedPlayersCount >= seats) return;

    NickNameGenerator::NameSet names;
    for (const Entity player : EntitiesWorld::EnumeratePlayers(session.SessionId())) {
        names.insert(GetComponent<PlayerData>(player).NameString());
    }
    // A value of -1 sets no limit. Otherwise only seats below it get true for this argument: with
    // 4, seats 0 to 3 do and seat 4 onwards do not, though their seats are still made.
    const int botsAmount = Game::StateManager().BotsAmount;
    // From the seats already made, not from seat 1: humans who joined first made seats of their own, and filling all
    // the others again would seat more players than the match has.
    for (int seat = session.SpawnedPlayersCount; seat < seats; ++seat) {
        SpawnPlayer(session, EntityManager(), IsEasySeat(setting, seat), botsAmount == -1 || seat < botsAmount, names);
    }
}

void BaseGameModeSystem::RebalanceMobs(GameModeData& session) {
    session.SetBotsRebalanced(true);  // first, so that a failure is not repeated
    RebalanceBots(session, EntityManager(), [&](Entity seat) { SyncPlayer(seat, session); });
}

void BaseGameModeSystem::SyncPlayer(Entity playerEntity, const GameModeData& session) {
    if (const auto& clients = _clientApi()) {
        clients->SyncPlayer(NetPlayerData(EntityManager(), playerEntity), session.SessionId());
    }
}

// A score ends the match only in the two scored modes, and reaching the target exactly is enough.
// Time must be exceeded: with a duration of 300, play goes on at 300 and ends on the first step
// past it. Modes that override this can call it for the time limit.
bool BaseGameModeSystem::CheckSessionEnd(Entity, GameModeData& session) {
    const uint16_t winScore = session.Settings().WinScore();
    if (session.Mode() == EGameMode::ScoredDeathMatch && session.Score.Table.GetMaxScore() >= winScore) return true;
    if (session.Mode() == EGameMode::ScoredTeamDeathMatch && session.Score.GetMaxTeamScore() >= winScore) return true;
    return session.PlayTimeSynced() > session.Settings().Duration();
}

void BaseGameModeSystem::FinishPlayer(Entity playerEntity, Entity sessionEntity, GameModeData& session) {
    Guarded(Name(), [&] {
        _matchResults->Spawn(
            _matchResults->StoreFinishedPlayer(EntityManager(), playerEntity, sessionEntity, session, _clientApi()));
    });
}

GameMode::EState BaseGameModeSystem::DoEnding(Entity sessionEntity, GameModeData& session, bool firstEnter) {
    // Runs on every step of Ending and, on the first, before any remaining results are stored, so
    // what a mode changes in the session is in place by then. The first step always stays in
    // Ending; waiting starts with the second.
    OnEnding(session, firstEnter);
    if (!firstEnter) return EndingWait(session);
    EndingFirstEnter(sessionEntity, session);
    return EState::Ending;
}

void BaseGameModeSystem::EndingFirstEnter(Entity sessionEntity, GameModeData& session) {
    const double began = Time::RealPrecise();
    const EntitiesWorld::Seats players = EntitiesWorld::EnumeratePlayers(session.SessionId());

    Debug::Log("[BaseGameModeSystem] - EndingFirstEnter: Disable Bots");
    // Bots are switched off in a pass of their own, before the first result is stored. Seats
    // without a bot are skipped.
    for (const Entity player : players) {
        const Entity bot = GetComponent<PlayerData>(player).BotEntity;
        if (!bot.IsNull()) Guarded(Name(), [&] { GetComponent<BotData>(bot).AI.SetStateTo_Off(); });
    }
    if (session.MatchId() == MatchResultManager::kOnboardingMatch) Analytics::Preload(kOnboardingEndedStep);

    Debug::Log("[BaseGameModeSystem] - EndingFirstEnter: Store finished players");
    for (const Entity player : players) {
        const auto& record = GetComponent<PlayerData>(player);
        // Finishers and leavers were handed to the result manager during play, so storing them
        // again here would double their results.
        if (!record.IsFinisher() && !record.IsLeaver()) FinishPlayer(player, sessionEntity, session);
    }
    // Comes after the loop above because it reads the session's match results, which that loop
    // adds to.
    Guarded(Name(),
            [&] { MatchResultManager::AnalyticsBattleStats(session, _matchResults->GetMatchResults(session)); });

    Debug::Log("[GM_Session] - EndingFirstEnter: Spend Time: {0} msec", (Time::RealPrecise() - began) * 1000);
}

GameMode::EState BaseGameModeSystem::EndingWait(const GameModeData& session) {
    // Checked again on each step, and the session remains in Ending until all its stores are
    // complete. The results are cleared only after that, and Done follows in the same step.
    if (!_matchResults->IsAllStoreCompleted(session)) {
        Debug::Log("[GM_Session] - EndingWait: waiting for battle result store for session {0}...",
                   session.SessionId());
        return EState::Ending;
    }
    _matchResults->ClearMatchResults(session);
    Debug::Log(
        "[GM_Session] - EndingWait: all session result saved, sended session results to clients and finish battle "
        "session {0}",
        session.SessionId());
    return EState::Done;
}

void BaseGameModeSystem::DoDone(const GameModeData& session, bool firstEnter) {
    // Step keeps coming here while the session exists, so without this guard the count would rise
    // and a removal would be scheduled on every step.
    if (!firstEnter) return;
    ++SessionsFinished;
    // Owned by this system: in the next world the same id names another battle.
    Game::Timeline().AddAction({this, [id = session.SessionId()] { EntitiesWorld::DestroySession(id); }},
                               kLingerSeconds);
}

}  // namespace modes
