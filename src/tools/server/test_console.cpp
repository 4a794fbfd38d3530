#include "tools/server/test_console.h"

#include <algorithm>
#include <cstdio>

#include "battle/world/entities_world.h"
#include "battle/world/game.h"
#include "battle/world/game_world.h"
#include "core/game/state_manager.h"
#include "engine/platform/deployment.h"
#include "engine/random.h"
#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "modes/session/game_mode_data.h"

namespace tools {
namespace {

// A session's bots need mob ids, which name sessions up to 254 alone: a session above them fails at its first bot, so
// the ramp takes the lowest free id up to 254 and stops there.
constexpr uint16_t kLastSessionId = 254;
constexpr int kRampBatches = 10;
constexpr int kSessionsPerBatch = 100;
constexpr float kSecondsBeforeRamp = 5;
constexpr float kSecondsPerBatch = 30;
constexpr float kSecondsPerTopUp = 5;

void PrintLine(const std::string& line) {
    std::puts(line.c_str());
    std::fflush(stdout);
}

// A server's load reports no stage past the map's, so the world's readiness stands for the finished load.
bool IsWorldLoaded() {
    return core::Game::IsAlive() && battle::Game::World() && battle::Game::World()->ReadyToConnection();
}

/// That of the first running session, or else the arena's first match.
BattleMatchSetting SettingForNewSession() {
    const auto sessions = EntitiesWorld::EnumerateSessions(false);
    if (!sessions.empty() && sessions.front().second->Settings().Duration() > 0)
        return sessions.front().second->Settings();
    return {core::Game::Info().Matches().MultiplayerGroup()[0].Type(), 0, EMapAppearance::Day};
}

}  // namespace

// The panel's row of session buttons (CreateNewSessionButtons) is laid out by its scene, which calls CreateNewSessions
// with each button's count: screens are data here, never built in code.
void TestConsole::Describe(TypeBuilder<TestConsole>& type) {
    type.Field("ShowStats", &TestConsole::ShowStats)
        .Field("SpawnSessions", &TestConsole::SpawnSessions)
        .Field("LogLevel", &TestConsole::LogLevel)
        .Bindable("FpsText", [](const TestConsole& console) { return Format("FPS: {0:N0}", console._fps); })
        .Bindable("SessionsText",
                  [](const TestConsole& console) { return Format("Sessions count: {0}", console._sessions); })
        .Bindable("LoggerState", &EngineLog::Enabled, &EngineLog::SetEnabled)
        .Callable("CreateNewSessions", &TestConsole::CreateNewSessions);
}

void TestConsole::InstallFromSettings() {
    if (!Deployment::GetBool("TEST_CONSOLE")) return;
    Object& object = Object::Create("TestConsole", nullptr, false);
    auto& console = object.Add<TestConsole>();
    console.SpawnSessions = Deployment::GetBool("TEST_CONSOLE_SPAWN_SESSIONS");
    console.KeepSessions = Deployment::GetInt("TEST_CONSOLE_KEEP_SESSIONS");
    console.LogLevel = ParseAs<LogLevels>(Deployment::Get("TEST_CONSOLE_LOG_LEVEL", "Errors"));
    object.SetActive(true);
}

void TestConsole::CreateNewSession() const {
    uint16_t id = 1;
    while (id <= kLastSessionId && EntitiesWorld::SessionExists(id)) ++id;
    if (id > kLastSessionId) return;
    const auto matchSession = static_cast<uint32_t>(Random::Range(INT32_MIN, INT32_MAX));
    const int level = Random::Range(1, 100);
    const int tier = Random::Range(1, 7);
    battle::Game::World()->SpawnServerSession(matchSession, id, EntityType::None, level, tier, 1,
                                              SettingForNewSession(), {}, {});
}

void TestConsole::CreateNewSessions(int count) const {
    for (int i = 0; i < count; ++i) CreateNewSession();
}

void TestConsole::SetLogging() const {
    // The switch and the filter, so that the panel's switch still works; a --log option outranks both.
    if (LogLevel != LogLevels::All && LogLevel != LogLevels::Errors) return EngineLog::SetEnabled(false);
    EngineLog::SetEnabled(true);
    EngineLog::SetFilter(LogLevel == LogLevels::All ? ELogSeverity::Info : ELogSeverity::Error);
}

void TestConsole::Start() {
    if (!Owner().Parent() && !Scenes::IsKeptAcrossLoads(Owner())) Scenes::KeepAcrossLoads(Owner());
}

void TestConsole::OnEnable() {
    if (ShowStats) StartRoutine(PrintStatistics());
    if (SpawnSessions) StartRoutine(RampUp());
}

Task<> TestConsole::PrintStatistics() {
    for (double tick = Time::UnscaledPrecise() + 1;; tick += 1) {
        co_await WaitUntil([&] { return Time::UnscaledPrecise() >= tick; });
        _sessions = EntitiesWorld::EnumerateSessions(false).size();
        _fps = static_cast<float>(std::exchange(_frameCount, 0));
        if (IsWorldLoaded()) SetLogging();
        PrintLine(Format("FPS: {0:N0}, sessions: {1}", _fps, _sessions));
    }
}

Task<> TestConsole::RampUp() {
    while (!IsWorldLoaded()) co_await Delay(1);
    SetLogging();
    co_await Delay(kSecondsBeforeRamp);
    // A number to keep caps the ramp, and the ramp then goes on for as long as the server runs, more often, so that
    // the sessions that end are soon replaced.
    for (int batch = 0; batch < kRampBatches || KeepSessions > 0; ++batch) {
        const float wait = batch < kRampBatches ? kSecondsPerBatch : kSecondsPerTopUp;
        int count = kSessionsPerBatch;
        if (KeepSessions > 0) {
            const auto running = static_cast<int>(EntitiesWorld::EnumerateSessions(false).size());
            count = std::min(count, KeepSessions - running);
        }
        if (count > 0) {
            PrintLine(Format("+ {0} sessions, then wait for {1} sec", count, wait));
            CreateNewSessions(count);
        }
        co_await Delay(wait);
    }
}

}  // namespace tools
