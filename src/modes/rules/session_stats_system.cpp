/*
 * Takes a census of the sessions on this server and sends it out as metrics. OnUpdateProfiled runs
 * the cycle: it clears the totals, lets Loop add each session to _serverStats, sums the finished
 * sessions from the game mode systems, then calls SendServerStats. The totals are rebuilt from
 * zero each time, so they describe the moment of the count and need no correction when a session
 * ends.
 */
#include "modes/rules/session_stats_system.h"

#include "battle/world/entities_world.h"
#include "core/entities/entity_extensions.h"
#include "modes/machine/base_game_mode_system.h"
#include "services/metrics/stovelog.h"

namespace modes {
namespace {

constexpr float kCountPeriodSeconds = 1;

// A mode in the last group adds to no mode counter, though Loop has already put its session in the
// total. With no default label, a compiler can warn of an enumerator that has no case; a value
// outside the list throws.
void CountMode(SessionStatsSystem::ServerStats& stats, EGameMode mode) {
    switch (mode) {
        case EGameMode::DeathMatch: ++stats.DmCount; return;
        case EGameMode::TeamDeathMatch: ++stats.TdmCount; return;
        case EGameMode::Duel: ++stats.DuelCount; return;
        case EGameMode::ScoredDeathMatch: ++stats.ScoredDmCount; return;
        case EGameMode::ScoredTeamDeathMatch: ++stats.ScoredTdmCount; return;
        case EGameMode::DeathMatchLastStand: ++stats.DmLastStandCount; return;
        case EGameMode::TeamDeathMatchLastStand: ++stats.TdmLastStandCount; return;
        case EGameMode::PveMobWaves:
        case EGameMode::PveShootTargets:
        case EGameMode::PveSimple:
        case EGameMode::RoyalSandbox: return;
    }
    throw std::out_of_range(Format("Unknown game mode {0}", mode));
}

}  // namespace

void SessionStatsSystem::OnUpdateProfiled() {
    if (UnscaledTime() - _lastUpdateTime <= kCountPeriodSeconds) return;
    // Stamped before the work, so a count that throws is tried again after a full period and not
    // on the next update.
    _lastUpdateTime = UnscaledTime();
    _serverStats = {};
    _sessionsFinished = 0;
    World().ForEach<GameModeData>([this](const GameModeData& session) { Loop(session); });
    for (const auto* mode : BaseGameModeSystem::AllOf(World())) _sessionsFinished += mode->SessionsFinished;
    SendServerStats();
}

void SessionStatsSystem::Loop(const GameModeData& session) {
    ServerStats& stats = _serverStats;
    ++stats.SessionsCount;
    CountMode(stats, session.Mode());
    for (const Entity player : EntitiesWorld::EnumeratePlayers(session.SessionId())) {
        ++(GetComponent<PlayerData>(player).IsRealGamer() ? stats.LiveplayersCount : stats.BotsCount);
    }
    // The position in this array is the map's number: 1 raises CubaCount, while 3 or more is past
    // the end and raises none.
    const std::array byMap{&stats.PoligonsCount, &stats.CubaCount, &stats.HotelCount};
    if (const size_t map = session.MapId().ElementLo(); map < byMap.size()) ++*byMap[map];
}

void SessionStatsSystem::SendServerStats() const {
    const ServerStats& stats = _serverStats;
    const std::pair<std::string_view, int32_t> gauges[] = {
        {"sessions", stats.SessionsCount},
        {"trainings", stats.TrainingsCount},
        {"dms", stats.DmCount},
        {"tdms", stats.TdmCount},
        {"scored-dms", stats.ScoredDmCount},
        {"dms-laststand", stats.DmLastStandCount},
        {"scored-tdms", stats.ScoredTdmCount},
        {"liveplayers", stats.LiveplayersCount},
        {"bots", stats.BotsCount},
        {"easysessions", stats.EasyDifficultyCount},
        {"medsessions", stats.MediumDifficultyCount},
        {"hardsessions", stats.HardDifficultyCount},
        {"poligons", stats.PoligonsCount},
        {"cubas", stats.CubaCount},
        {"hotels", stats.HotelCount},
    };
    for (const auto& [name, value] : gauges) Stovelog::Value(name, static_cast<float>(value));
}

}  // namespace modes
