/*
 * Runs the servers' supervisor and a second client as child processes, and signs the test's own
 * client in to those servers. `Start` forks the supervisor and reads its output through a pipe,
 * which yields the process ids and the word that all is ready. Passwords, the secret and the
 * players' settings come from files in the data folder passed to the supervisor, so they can be
 * read only once it has written them. `BootOnline` then loads those settings, launches, and steps
 * frames until the client is signed in.
 */
#include "support/client_boot/online_game.h"

#include <csignal>
#include <filesystem>

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "boot/screens/boot_view.h"
#include "engine/platform/deployment.h"
#include "engine/platform/folders.h"
#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "net/manager/network_manager.h"
#include "support/engine/web_server_stub.h"

namespace boot {

Servers::Servers(bool playersOnboard, Settings settings, int lobbies)
    : _playersOnboard(playersOnboard), _settings(std::move(settings)), _lobbies(lobbies) {
    // A port found free may be taken by another test before the servers listen on it (and the hosts behind a
    // balancer take the ports after the lobby's), so a start that cannot listen tries again on other ports.
    constexpr int kTries = 3;
    for (int attempt = 1;; ++attempt) {
        _lobbyPort = FindFreePort();
        // Nothing listens yet on the ports already picked, so a later pick could name one of them
        // again. Each loop draws until its port differs from those before it.
        do {
            _redisPort = FindFreePort();
        } while (_redisPort == _lobbyPort);
        do {
            _limitsPort = FindFreePort();
        } while (_limitsPort == _lobbyPort || _limitsPort == _redisPort);
        try {
            Start();
            return;
        } catch (const std::runtime_error&) {
            // When a constructor throws, the destructor does not run, so even the last failed try
            // has to be stopped here before the exception goes on.
            Stop();
            _processes.clear();
            if (attempt == kTries) throw;
        }
    }
}

void Servers::Kill(const std::string& program) const {
    kill(_processes.at(program), SIGKILL);
}

RedisAddress Servers::Redis() const {
    return {
        .Host = "127.0.0.1", .Port = _redisPort, .Password = Trim(Files::ReadText(_folder.PathOf("redis-password")))};
}

RedisAddress Servers::LimitsRedis() const {
    RedisAddress address = Redis();
    address.Port = _limitsPort;
    return address;
}

std::string Servers::ResultsSecret() const {
    return Trim(Files::ReadText(_folder.PathOf("secret")));
}

void Servers::ForgetCertificate() const {
    std::filesystem::remove(_folder.PathOf("lobby.pem"));
}

std::string Servers::Url() const {
    return Format("https://127.0.0.1:{0}", _lobbyPort);
}

std::string Servers::HostUrl(int number) const {
    // The hosts take the ports right after the balancer's: with the lobby at 40000, host 2 answers
    // at 40002.
    return Format("http://127.0.0.1:{0}", _lobbyPort + number);
}

void Servers::Start() {
    const std::string script = Folders::Program() + "/../../../scripts/supervise";
    const std::string lobbyPort = std::to_string(_lobbyPort);
    const std::string redisPort = std::to_string(_redisPort);
    const std::string limitsPort = std::to_string(_limitsPort);
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("No process could be started");
    _supervisor = fork();
    if (_supervisor < 0) throw std::runtime_error("No process could be started");
    if (_supervisor == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test that crashes leaves no server behind
        setenv("FRESH_PROFILES_SKIP_ONBOARDING", _playersOnboard ? "false" : "true", 1);
        // These overwrite what is set, so a setting of the test wins over the line above.
        // `LOBBY_WORKERS` below does not overwrite, so a value from the settings or the
        // environment stays.
        for (const auto& [key, value] : _settings) setenv(key.c_str(), value.c_str(), 1);
        setenv("LOBBY_WORKERS", "2", 0);  // a worker for each core would crowd a machine that runs tests side by side
        dup2(ends[1], STDOUT_FILENO);
        const std::string lobbies = std::to_string(_lobbies);
        execl(script.c_str(), script.c_str(), "--bin", Folders::Program().c_str(), "--data", _folder.Path().c_str(),
              "--port", lobbyPort.c_str(), "--redis-port", redisPort.c_str(), "--limits-port", limitsPort.c_str(),
              "--battle-port", lobbyPort.c_str(), "--maps", "practice", "cuba", "hotel", "airport", "--lobbies",
              lobbies.c_str(), nullptr);
        // Reached only when `execl` fails. `_exit` ends the child without the exit handlers and
        // unflushed output that it copied from the test.
        _exit(EXIT_FAILURE);
    }
    // While the parent held the writing end too, the loop below would never see the end of the
    // output and would hang if the supervisor died early.
    close(ends[1]);
    _output = fdopen(ends[0], "r");

    // A line such as "lobby: started as process 4321" stores 4321 under "lobby"; a later line for
    // the same name replaces it. Output that ends before "Ready" leads to the throw.
    for (char buffer[512]; std::fgets(buffer, sizeof buffer, _output);) {
        constexpr std::string_view kStarted = ": started as process ";
        const std::string line = buffer;
        if (line.starts_with("Ready")) return;
        if (const size_t at = line.find(kStarted); at != line.npos) {
            _processes[line.substr(0, at)] = std::stoi(line.substr(at + kStarted.size()));
        }
    }
    throw std::runtime_error("The servers did not start");
}

// `_output` marks a running supervisor. Clearing it lets the destructor follow an explicit `Stop`
// without signalling a process that has already been waited for. The pipe stays open until the
// supervisor has ended, as it may still print while it shuts down.
void Servers::Stop() {
    if (!_output) return;
    kill(_supervisor, SIGTERM);
    waitpid(_supervisor, nullptr, 0);
    std::fclose(std::exchange(_output, nullptr));
}

ClientProcess::ClientProcess(const Servers& servers, const std::string& scenario) {
    const std::string program = Folders::Program() + "/brasswhistle";
    const std::string script = _folder.PathOf("scenario.txt");
    const std::string log = _folder.PathOf("log.txt");
    const std::string save = _folder.PathOf("save");
    const std::string settings = servers.PlayerSettings();
    Files::WriteText(script, scenario);
    _process = fork();
    if (_process < 0) throw std::runtime_error("No process could be started");
    if (_process == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The client's log goes to stderr, so this file is what `Says` searches and what the
        // destructor prints.
        if (std::freopen(log.c_str(), "w", stderr) == nullptr) _exit(EXIT_FAILURE);
        // OpenAL Soft's null driver plays to no device, so the client needs no sound hardware.
        setenv("ALSOFT_DRIVERS", "null", 1);
        execl(program.c_str(), program.c_str(), "--headless", "--window", "1280x720", "--log", "info", "--save-dir",
              save.c_str(), "--settings", settings.c_str(), "--scenario", script.c_str(), nullptr);
        _exit(EXIT_FAILURE);
    }
}

ClientProcess::~ClientProcess() {
    kill(_process, SIGTERM);
    // After the wait the log is complete, and the client no longer uses the folder that is removed
    // after this body.
    waitpid(_process, nullptr, 0);
    // Its folder goes with it, and what it did is the first thing to read of a test that failed beside it.
    if (::testing::Test::HasFailure()) {
        const std::string log = Files::TryReadText(_folder.PathOf("log.txt")).value_or("");
        std::fprintf(stderr, "The other client's log:\n%s\n", log.c_str());
    }
}

bool ClientProcess::Says(std::string_view text) const {
    // A log that the child has not created yet reads as empty, so the answer is false rather than
    // an error.
    return Files::TryReadText(_folder.PathOf("log.txt")).value_or("").find(text) != std::string::npos;
}

void OnlineGame::BootOnline() {
    const auto isComplete = [] {
        const BootView* view = Scenes::Find<BootView>();
        return view && !view->IsGameLoad();
    };
    Deployment::Load(Hosts.PlayerSettings());
    Launch();
    // Either the guest dialog comes or the boot completes without it; the second check keeps the
    // clicks from a dialog that is not there.
    if (PlayUntil([&] { return isComplete() || IsShown("Guest"); }) && !isComplete()) {
        Click("Agree");
        Click("Guest");
    }
    if (!PlayUntil([&] { return isComplete() && IsOnline(); })) throw std::runtime_error("The client did not sign in");
}

EMessageStatus OnlineGame::StatusOf(Task<ApiResponse> request) {
    // The result is read only from a finished request; one that outlasts the wait is reported as
    // `TimeOut`.
    return PlayUntil([&] { return request.IsDone(); }) ? request.Result().Status : EMessageStatus::TimeOut;
}

bool OnlineGame::IsOnline() {
    return NetworkManager::Find() && NetworkManager::Find()->IsOnline();
}

}  // namespace boot
