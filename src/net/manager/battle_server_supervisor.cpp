#include "net/manager/battle_server_supervisor.h"

#include <cstdio>

#include <poll.h>
#include <unistd.h>

#include "battle/world/game.h"
#include "battle/world/game_world.h"
#include "core/game/state_manager.h"
#include "engine/frame/frame_loop.h"
#include "engine/frame/runtime.h"
#include "engine/frame/time.h"
#include "engine/platform/deployment.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/runtime/environment.h"
#include "gamedata/storage/battle_storage.h"
#include "modes/rules/session_stats_system.h"
#include "net/manager/maps.h"

namespace net {
namespace {

// Seconds since retiring began.
constexpr float kOutAfter = 26;
constexpr float kStopAfter = 38;

constexpr float kMaxServerFrameSeconds = 0.5f;
// Bytes. A longer line is no command and is dropped unread, so that input without line ends cannot fill the memory.
constexpr size_t kLongestCommand = 4096;
constexpr int64_t kStalenessOfLastRecordMs = 5000;

void TellSupervisor(const std::string& line) {
    std::puts(("supervisor:" + line).c_str());
    std::fflush(stdout);
}

/// Appends what waits on the standard input. False at its end.
bool ReadStandardInput(std::string& text) {
    pollfd input{.fd = STDIN_FILENO, .events = POLLIN, .revents = 0};
    if (poll(&input, 1, 0) <= 0) return true;
    char chunk[1024];
    const ssize_t count = read(STDIN_FILENO, chunk, sizeof chunk);
    if (count > 0) text.append(chunk, count);
    return count > 0;
}

}  // namespace

BattleServerLimits& BattleServerLimits::Current() {
    return Service<BattleServerLimits>();
}

BattleServerSupervisor::BattleServerSupervisor() {
    Spawn(ReadStdInCommandAsync());
    Spawn(CheckBattleServerLifeTime());
}

bool BattleServerSupervisor::IsConfigCorrect(const BattleServerStat& stat) {
    // A server started with no public name serves this machine alone; the region test would retire it at its
    // first check and leave local play with no server.
    if (Environment::Current().GetEnv("BATTLE_HOST").value_or("").empty()) return true;
    // The prefixes are deployment settings, "ew1" and "us1" unless set: a host named by its address begins otherwise.
    return stat.BattleHost.starts_with(stat.ServiceCountries == "default"
                                           ? Deployment::Get("HOST_PREFIX_DEFAULT", "ew1")
                                           : Deployment::Get("HOST_PREFIX_REGIONAL", "us1"));
}

std::string BattleServerSupervisor::Key() const {
    return Format("{0}:{1}", _battleServerStat.ExternalPort, _battleServerStat.ServiceCountries);
}

Task<bool> BattleServerSupervisor::WriteRecord() {
    return battle::Game::World()->BattleStorage().SetOneBattleServer(
        Key(), std::make_shared<BattleServerStat>(_battleServerStat));
}

Task<> BattleServerSupervisor::Register() {
    const std::string& mapName = core::Game::StateManager().WorldData.MapName;
    const MapInfo* map = FindMapByScene(mapName);
    if (!map) throw std::runtime_error("The design data has no map " + mapName);

    const Environment& environment = Environment::Current();
    const BattleServerLimits& limits = BattleServerLimits::Current();
    _battleServerStat = {.LastUpdateUTCTicks = Time::UtcMilliseconds(),
                         .Port = limits.BattlePort,
                         .ExternalPort = limits.ExternalBattlePort,
                         .MapId = map->Type().RawUid(),
                         .BattleHost = environment.BattleHost,
                         .HostName = environment.HostName,
                         .HostType = environment.HostType,
                         .Status = std::string(BattleServerStat::StatusActive),
                         .LocalIp = environment.LocalIp,
                         .ServiceCountries = environment.ServiceCountries};
    FrameLoop::SetTargetFrameRate(ActiveBattleFrameRate);
    Time::SetMaxDelta(kMaxServerFrameSeconds);
    Debug::Log("[NetworkManager] - BattleApiInitRoutine: Starting in state: {0}", _battleServerStat.Status);
    Debug::Log("[NetworkManager] - BattleApiInitRoutine: Starting config: {0}", _battleServerStat.ToJson(true));

    Debug::Log("[NetworkManager] - BattleApiInitRoutine: Register Battle Server To Port {0}",
               limits.ExternalBattlePort);
    co_await WriteRecord();
    // Told, and timed, once the record stands: a server whose storage refuses the record fails, and must not have
    // told its supervisor that it is active first.
    _battleServerRunStartTime = Time::Real();
    TellSupervisor("state:" + _battleServerStat.Status);

    co_await Delay(1);
    if (const auto stored = battle::Game::World()->BattleStorage().GetOneBattleServer(Key()))
        _battleServerStat = *stored;
    Debug::Log("[NetworkManager] - BattleApiInitRoutine: Registration Success: Port {0}", limits.ExternalBattlePort);
}

Task<> BattleServerSupervisor::CheckBattleServerLifeTime() {
    Debug::Log("[NetworkManager] - CheckBattleServerLifeTime");
    while (true) {
        co_await Delay(BattleServerStat::BattleInfoUpdatePeriod);
        // Not before the registration either: an empty record fails the region test, which would retire the
        // server before it ever served.
        if (!battle::Game::World() || !_battleServerRunStartTime) continue;
        try {
            co_await CheckOnce();
        } catch (const std::exception& error) {
            Debug::LogException(error);
        }
        if (_battleServerStat.Status == BattleServerStat::StatusStopped) break;
    }
    Debug::Log("[NetworkManager] - Update: Quit After All Sessions Ended");
    Application::Quit();
}

Task<> BattleServerSupervisor::CheckOnce() {
    const Handle<GameWorld> world = battle::Game::World();
    const SessionStatsSystem& stats =
        *world->ServerEntityManager().RequireWorld().GetExistingSystem<SessionStatsSystem>();
    _battleServerStat.LastUpdateUTCTicks = Time::UtcMilliseconds();
    _battleServerStat.PlayingSessions = stats.SessionsCount();
    _battleServerStat.PlayingUsers = stats.PlayersCount();

    const bool isCorrect = IsConfigCorrect(_battleServerStat);
    if (!isCorrect) {
        Debug::LogError("[NetworkManager] - CheckBattleServerLifeTime: Incorrect Config: {0}",
                        _battleServerStat.ToJson(true));
    }
    const BattleServerLimits& limits = BattleServerLimits::Current();
    const bool isOld = Time::Real() - *_battleServerRunStartTime > limits.BattleMinutesLimit * 60.0;
    if (_outRequested || !isCorrect || isOld || stats.SessionsFinished() >= limits.BattleSessionsLimit) {
        Retire(world->LastSessionEnd());
    }
    TellSupervisor(Format("users:{0}:sessions:{1}", stats.PlayersCount(), stats.SessionsCount()));
    if (!isCorrect) co_return;
    Debug::Log("[NetworkManager] - CheckBattleServerLifeTime: Set Battle Data to Redis: {0}",
               _battleServerStat.ToJson());
    co_await WriteRecord();
}

void BattleServerSupervisor::Retire(DateTime lastSessionEnd) {
    if (!_outStartTime) {
        _outStartTime = Time::Real();
        return TellSupervisor("state:out");
    }
    const float retiring = Time::Real() - *_outStartTime;
    if (retiring <= kOutAfter) return;
    const bool mayStop = retiring > kStopAfter;
    const uint16_t sessions = _battleServerStat.PlayingSessions;
    Debug::Log("[NetworkManager] - Update: Shutting Down. Status {0} Sessions Count: {1} TimeLeft: {2} ",
               mayStop ? "TRY_QUIT" : "OUT", sessions,
               static_cast<int64_t>((lastSessionEnd - DateTime::UtcNow()).TotalSeconds()));
    const bool isIdle = sessions == 0 || lastSessionEnd < DateTime::UtcNow();
    _battleServerStat.Status = mayStop && isIdle ? BattleServerStat::StatusStopped : BattleServerStat::StatusOut;
}

void BattleServerSupervisor::WriteLastRecord() {
    // Nothing before the registration: the record would be an empty one under a key that no server has.
    if (!battle::Game::World() || !_battleServerRunStartTime) return;
    _battleServerStat.LastUpdateUTCTicks = Time::UtcMilliseconds() - kStalenessOfLastRecordMs;
    _battleServerStat.PlayingSessions = 0;
    _battleServerStat.PlayingUsers = 0;
    _battleServerStat.Status = BattleServerStat::StatusStopped;
    Spawn(WriteRecord());
}

Task<> BattleServerSupervisor::ReadStdInCommandAsync() {
    Debug::Log("[NetworkManager] - ReadStdInCommandAsync Routine Started");
    Debug::Log("[NetworkManager] - ReadStdInCommandAsync: Start Listen Command");
    std::string unread;
    // Polled each frame rather than read on a thread of its own: a thread blocked in a read of a silent input could
    // never be stopped, and would hold the server up when it quits.
    while (true) {
        const bool isOpen = ReadStandardInput(unread);
        for (size_t end = unread.find('\n'); end != std::string::npos; end = unread.find('\n')) {
            RunCommand(unread.substr(0, end));
            unread.erase(0, end + 1);
            Debug::Log("[NetworkManager] - ReadStdInCommandAsync: Start Listen Command");
        }
        if (unread.size() > kLongestCommand) unread.clear();
        co_await DelayUnscaled(isOpen ? 0 : 1);
    }
}

void BattleServerSupervisor::RunCommand(const std::string& line) {
    // The input is polled from the frame loop, so a command is always handled on the main thread.
    Debug::Log("[NetworkManager] - ReadStdInCommandAsync: Command Received: {0} on main Thread: {1}", line, true);
    Debug::Log("[NetworkManager] - ReadStdInCommandAsync: Switched to main thread: {0}", true);
    if (line == "help") {
        // A warning, as a server logs nothing less unless told to: help logged lower would never be seen.
        EngineLog::Warning(
            "[NetworkManager]|\\/\n\nAvailable Commands:\nstate:active - make battle activeexit - soft exit after end "
            "all sessions\n"
            "terminate - quit now\n");
    } else if (line == "exit") {
        TellSupervisor("exit");
        Debug::Log("[NetworkManager] - ReadStdInCommandAsync: Exit");
        _outRequested = true;
        TellSupervisor("state:out");
    } else if (line == "terminate") {
        TellSupervisor("terminate");
        Debug::Log("[NetworkManager] - ReadStdInCommandAsync: Terminate");
        Application::Quit();
    }
}

}  // namespace net
