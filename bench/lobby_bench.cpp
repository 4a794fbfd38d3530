// Starts Redis and lobby hosts on loopback, plays simulated players against them through a round-robin of the hosts,
// as a load balancer would, and prints one line of figures. With --kill-every, a host is killed and started again,
// the last --spared hosts aside, which live through the play (with settings of their own, such as sanitizer options,
// from --spared-env); one that ends by itself is named, counted and started again. SIGINT or SIGTERM ends the play
// early, with the figures of the time played.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include <CLI/CLI.hpp>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/frame/frame_loop.h"
#include "engine/frame/runtime.h"
#include "engine/frame/time.h"
#include "engine/platform/folders.h"
#include "engine/platform/launch_options.h"
#include "engine/register_types.h"
#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "framework/serialization/json_serializer.h"
#include "gamedata/design_data.h"
#include "gamedata/gear/consumable_info.h"
#include "gamedata/records/battle_results.h"
#include "gamedata/runtime/game_core.h"
#include "gamedata/runtime/system_message.h"
#include "gamedata/storage/battle_server_stat.h"
#include "gamedata/storage/redis_client.h"
#include "lobby_host/account_store.h"
#include "lobby_host/run.h"
#include "lobby_service/messages/message_ids.h"
#include "support/lobby_host/game_requests.h"

namespace lobby_host {
namespace {

using Clock = std::chrono::steady_clock;
using Document = nlohmann::json;

constexpr EntityType kTeamMatch{0xC001};
constexpr std::string_view kLoopback = "127.0.0.1";
constexpr std::string_view kSecret = "bench-results-secret";
constexpr int kUnreachedLimit = 1'000'000'000;
constexpr uint16_t kBattlePort = 9;  // named to the players, never reached
constexpr auto kRetryPause = std::chrono::milliseconds(100);
constexpr size_t kMostHosts = 64;
constexpr int64_t kDownMilliseconds = 1000;  // as a balancer's health check would take a host out of the turn
constexpr int kMostTries = 50;  // the game goes on retrying while the player waits; this is its patience here
constexpr auto kStartPatience = std::chrono::seconds(60);
constexpr auto kServerRefresh = std::chrono::seconds(2);
constexpr auto kWatchPause = std::chrono::milliseconds(100);  // between two looks at whether a host still runs

std::atomic<bool> stopAsked = false;  // by SIGINT or SIGTERM

struct Options {
    int Hosts = 1;
    int Players = 200;
    double Seconds = 20;
    double KillEvery = 0;
    int Workers = 0;  // each host's; none says one for each core
    std::string Lobby;
    std::string Logs;   // where the logs of Redis and the hosts stay; none says with the bench's folder, removed
    int FirstPort = 0;  // none picks free ones
    std::string RedisSync = "always";
    int Spared = 0;  // the last hosts, which are never killed, so that what grows in a host over the play shows
    std::vector<std::string> SparedEnvironment;  // KEY=VALUE, for those hosts alone
};

std::string DescribeExit(int status) {
    return WIFSIGNALED(status) ? Format("signal {0}", strsignal(WTERMSIG(status)))
                               : Format("code {0}", WEXITSTATUS(status));
}

uint16_t FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    if (bind(probe, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0) throw std::runtime_error("No free port");
    socklen_t size = sizeof where;
    getsockname(probe, reinterpret_cast<sockaddr*>(&where), &size);
    close(probe);
    return ntohs(where.sin_port);
}

bool IsListening(uint16_t port) {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where{
        .sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    const bool isListening = connect(probe, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0;
    close(probe);
    return isListening;
}

/// A child process that ends with the bench. It has a process group of its own, so that a signal to the bench's
/// group, such as a terminal's Ctrl-C, reaches the bench alone, which then stops in order before its children go.
pid_t Spawn(const std::vector<std::string>& command, const std::vector<std::string>& settings, const std::string& log) {
    const pid_t child = fork();
    if (child != 0) return child;
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (!std::freopen(log.c_str(), "a", stderr) || !std::freopen("/dev/null", "w", stdout)) _exit(EXIT_FAILURE);
    for (const std::string& setting : settings) putenv(strdup(setting.c_str()));
    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    for (const std::string& each : command) arguments.push_back(const_cast<char*>(each.c_str()));
    arguments.push_back(nullptr);
    execvp(arguments[0], arguments.data());
    _exit(EXIT_FAILURE);
}

/// The requests that every player sends, as the game writes them.
struct Requests {
    Requests() {
        Sync = GameRequests::OfProfile([](IProfileApi& api) { return api.SyncProfile(); });
        Timers = GameRequests::OfProfile([](IProfileApi& api) { return api.CheckTimers(); });
        const EntityType pack = FindPack();
        Buy = GameRequests::OfProfile([&](IProfileApi& api) { return api.BuyConsumable(pack); });
        StartMatch = GameRequests::OfMatchMaker([](IMatchMakerApi& api) {
            return api.StartMatch(kTeamMatch, GameRequests::kStandIn, EPrivateMode::Public, {}, 0, {}, {}, {}, {}, {},
                                  {}, 0, std::string(kDefaultCountry));
        });
        BattleResults results;
        results.MatchId = kTeamMatch.RawUid();
        results.PlayerId = 1;
        results.WinState = EWinState::Win;
        Results = QuarnSerializableJsonExtensions::ToJson(results);
        StandInKey = results.BattleKey.ToString();
        MapId = kTeamMatch.RequiredInfo<MatchInfo>().MapId().RawUid();
    }

    /// The first pack on sale, and what it adds of its kind.
    EntityType FindPack() {
        constexpr int kConsumablePacks = 5, kGroups = 16, kElements = 256;
        for (int group = 0; group < kGroups; ++group) {
            for (int element = 0; element < kElements; ++element) {
                const EntityType type(kConsumablePacks, group, element);
                const auto* pack =
                    type.Exists() ? dynamic_cast<const ConsumablePackInfo*>(GameCore::Info().TryGet(type)) : nullptr;
                if (!pack) continue;
                Kind = pack->Consumable.RequiredInfo<ConsumableSettings>().Kind;
                PackCount = pack->Count;
                return type;
            }
        }
        throw std::runtime_error("The design data sells no consumable");
    }

    GameRequests::Request Sync, Timers, Buy, StartMatch;
    std::string Results;
    std::string StandInKey;
    BuffKind Kind{};
    int PackCount = 0;
    uint16_t MapId = 0;
};

std::string Replace(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

struct Figures {
    std::mutex Mutex;
    std::vector<double> Milliseconds;
    std::vector<double> MatchMakerMilliseconds;  // of those, the match maker's
    std::atomic<int64_t> Errors = 0;             // tries that found no host, or a host that could not answer
    std::atomic<int64_t> Unanswered = 0;         // of those, the ones without an answer: no host, or a lost connection
    std::array<std::atomic<int64_t>, kMostHosts> DownUntil{};  // Unix milliseconds, by host

    bool IsDown(size_t host, int64_t now) const { return DownUntil.at(host) > now; }
    void MarkDown(size_t host, int64_t now) { DownUntil.at(host) = now + kDownMilliseconds; }
    std::atomic<int64_t> Failed = 0;   // requests that no try got through
    std::atomic<int64_t> Refused = 0;  // answers that are not what an honest client gets
};

/// One simulated player, who signs in once and then plays rounds until the time is up.
class Player {
public:
    Player(int index, const Requests& requests, std::string runTag) : _index(index), _requests(requests) {
        _device = Format("DeviceId:bench-{0}-{1}", runTag, index);
        _run = Guid::NewGuid().ToString("N");
    }

    bool SignIn(const std::vector<uint16_t>& ports, Figures& figures) {
        const std::optional<Document> answer = Ask(ports, figures, "/profile/x", GameRequests::SignIn(_device));
        if (!answer) return false;
        const auto& first = answer->at(0).at("Data");
        if (!first.contains("session")) return false;
        _session = first.at("session").get<std::string>();
        return true;
    }

    void PlayRound(const std::vector<uint16_t>& ports, Figures& figures) {
        Profile(ports, figures, _requests.Sync);
        Profile(ports, figures, _requests.Timers);
        MatchMaking(ports, figures);
        // A battle's results set the consumables to what the player took out of it, here none.
        if (Results(ports, figures)) {
            ++AcknowledgedResults;
            BuysSinceResults = 0;
            ConsumablesBefore = 0;
        }
        if (Profile(ports, figures, _requests.Buy)) ++BuysSinceResults;
    }

    const std::string& Session() const { return _session; }

    PublicId Id;
    int AcknowledgedResults = 0;
    int BuysSinceResults = 0;  // acknowledged
    uint32_t PlayedBefore = 0;
    int ConsumablesBefore = 0;

private:
    std::string Numbered(const GameRequests::Request& request) {
        return GameRequests::Envelope(request, ++_sid, Id, _run, _session);
    }

    /// Whether the request was done, with a status of 0.
    bool Profile(const std::vector<uint16_t>& ports, Figures& figures, const GameRequests::Request& request) {
        const std::optional<Document> answer = Ask(ports, figures, "/profile/x", Numbered(request));
        return answer && IsDone(*answer, figures);
    }

    void MatchMaking(const std::vector<uint16_t>& ports, Figures& figures) {
        const std::optional<Document> answer = Ask(ports, figures, "/mm/x", Numbered(_requests.StartMatch));
        if (answer) IsDone(*answer, figures);
    }

    bool Results(const std::vector<uint16_t>& ports, Figures& figures) {
        const std::string results = Replace(_requests.Results, _requests.StandInKey, Guid::NewGuid().ToString());
        const std::string body = Format("{{\"Uid\": \"{0}\", \"Data\": {1}}}", Id.Raw(), results);
        return Send(ports, figures, Format("/profile/x/{0}/apply-battle-results", kSecret), body).has_value();
    }

    static bool IsDone(const Document& answer, Figures& figures) {
        // A refusal, such as that of a session, holds no status.
        const bool hasStatus = answer.is_array() && !answer.empty() && answer.back().contains("Data") &&
                               answer.back().at("Data").contains("status");
        if (!hasStatus) ++figures.Refused;
        return hasStatus && answer.back().at("Data").at("status") == 0;
    }

    std::optional<Document> Ask(const std::vector<uint16_t>& ports, Figures& figures, std::string_view path,
                                const std::string& body) {
        const std::optional<std::string> answer = Send(ports, figures, path, body);
        if (!answer) return std::nullopt;
        Document parsed = Document::parse(*answer, nullptr, false);
        if (parsed.is_discarded()) ++figures.Refused;
        return parsed.is_discarded() ? std::nullopt : std::optional(std::move(parsed));
    }

    /// Tries the hosts in turn, as the game tries its one address again, until one answers. Like a balancer, it
    /// passes over a host that lately took no connection.
    std::optional<std::string> Send(const std::vector<uint16_t>& ports, Figures& figures, std::string_view path,
                                    const std::string& body) {
        const auto start = Clock::now();
        for (int attempt = 0; attempt < kMostTries; ++attempt) {
            size_t host = (_index + _turn++) % ports.size();
            const int64_t now = Time::UtcMilliseconds();
            for (size_t skipped = 0; skipped < ports.size() && figures.IsDown(host, now); ++skipped)
                host = (host + 1) % ports.size();
            HttpResult result = PostToLoopback(ports[host], path, body);
            if (result.Status == 200) {
                const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                const std::scoped_lock lock(figures.Mutex);
                figures.Milliseconds.push_back(milliseconds);
                if (path == "/mm/x") figures.MatchMakerMilliseconds.push_back(milliseconds);
                return std::move(result.Body);
            }
            ++figures.Errors;
            if (result.Status == 0) {
                ++figures.Unanswered;
                figures.MarkDown(host, Time::UtcMilliseconds());
            }
            std::this_thread::sleep_for(kRetryPause);
        }
        ++figures.Failed;
        return std::nullopt;
    }

    int _index;
    const Requests& _requests;
    std::string _device;
    std::string _run;
    std::string _session;
    uint32_t _sid = 0;
    size_t _turn = 0;
};

class Bench {
public:
    explicit Bench(Options options) : _options(std::move(options)) {
        _folder = std::filesystem::temp_directory_path() / Format("lobby_bench-{0}", getpid());
        std::filesystem::create_directories(_folder);
        _logs = _options.Logs.empty() ? _folder : std::filesystem::path(_options.Logs);
        std::filesystem::create_directories(_logs);
        _redisPort = _options.FirstPort ? static_cast<uint16_t>(_options.FirstPort) : FreePort();
        for (int i = 0; i < _options.Hosts; ++i) {
            _hostPorts.push_back(_options.FirstPort ? static_cast<uint16_t>(_options.FirstPort + 1 + i) : FreePort());
        }
        _limitsPort = _options.FirstPort ? static_cast<uint16_t>(_options.FirstPort + 1 + _options.Hosts) : FreePort();
    }

    ~Bench() {
        for (const pid_t host : _hosts) kill(host, SIGKILL);
        if (_redis) kill(_redis, SIGKILL);
        if (_limitsRedis) kill(_limitsRedis, SIGKILL);
        while (wait(nullptr) > 0) {
        }
        std::filesystem::remove_all(_folder);
    }

    void Run() {
        // The frame loop's own handlers would act only once this frame is over, which is after the play.
        for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { stopAsked = true; });
        StartRedis();
        RedisClient redis({.Host = std::string(kLoopback), .Port = _redisPort, .Password = _redisPassword});
        std::atomic<bool> isOver = false;
        std::thread server([&] { PretendABattleServer(redis, isOver); });
        for (int i = 0; i < _options.Hosts; ++i) _hosts.push_back(StartHost(i));

        std::vector<Player> players;
        players.reserve(_options.Players);
        for (int i = 0; i < _options.Players; ++i) players.emplace_back(i, _requests, std::to_string(getpid()));
        Figures signIn;
        EachPlayer(players, [&](Player& player) { player.SignIn(_hostPorts, signIn); });
        for (Player& player : players) {
            const auto id = redis.Command({"GET", "session:" + AccountStore::Digest(player.Session())}).Text;
            if (!id) throw std::runtime_error("A player could not sign in");
            player.Id = PublicId(std::stoull(*id));
            const PlayerProfile profile = StoredProfile(redis, player.Id);
            player.PlayedBefore = profile.Stats().MatchPlayed();
            player.ConsumablesBefore = profile.Resources().GetConsumableCount(_requests.Kind);
        }

        Figures figures;
        const auto start = Clock::now();
        const Clock::time_point end =
            start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(_options.Seconds));
        std::atomic<bool> isPlayed = false;
        std::thread killer([&] { KillNowAndThen(end, isPlayed); });
        EachPlayer(players, [&](Player& player) {
            while (Clock::now() < end && !stopAsked) player.PlayRound(_hostPorts, figures);
        });
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        isPlayed = true;
        killer.join();
        isOver = true;
        server.join();

        int64_t lost = 0;
        for (const Player& player : players) {
            const PlayerProfile profile = StoredProfile(redis, player.Id);
            const int64_t played = profile.Stats().MatchPlayed() - player.PlayedBefore;
            const int64_t bought = (profile.Resources().GetConsumableCount(_requests.Kind) - player.ConsumablesBefore) /
                                   std::max(1, _requests.PackCount);
            lost += std::max<int64_t>(0, player.AcknowledgedResults - played);
            lost += std::max<int64_t>(0, player.BuysSinceResults - bought);
        }
        const auto percentile = [](std::vector<double>& milliseconds, int percent) {
            std::ranges::sort(milliseconds);
            const size_t count = milliseconds.size();
            return count ? milliseconds[std::min(count - 1, count * percent / 100)] : 0.0;
        };
        constexpr int kHigh = 99, kMiddle = 50;
        const size_t count = figures.Milliseconds.size();
        std::printf(
            "{\"hosts\": %d, \"players\": %d, \"requests_per_second\": %.0f, \"p99_ms\": %.1f, \"errors\": %lld, "
            "\"lost\": %lld, \"unanswered\": %lld, \"failed\": %lld, \"refused\": %lld, \"kills\": %d, "
            "\"seconds\": %.1f, \"p50_ms\": %.1f, \"match_maker_p50_ms\": %.1f, \"match_maker_p99_ms\": %.1f, "
            "\"requests\": %zu, \"unasked_exits\": %d}\n",
            _options.Hosts, _options.Players, count / seconds, percentile(figures.Milliseconds, kHigh),
            static_cast<long long>(figures.Errors.load()), static_cast<long long>(lost),
            static_cast<long long>(figures.Unanswered.load()), static_cast<long long>(figures.Failed.load()),
            static_cast<long long>(figures.Refused.load()), _kills, seconds, percentile(figures.Milliseconds, kMiddle),
            percentile(figures.MatchMakerMilliseconds, kMiddle), percentile(figures.MatchMakerMilliseconds, kHigh),
            count, _unasked);
        std::fflush(stdout);
    }

private:
    static PlayerProfile StoredProfile(RedisClient& redis, PublicId player) {
        const auto stored = redis.Command({"GET", "profile:" + std::to_string(player.Raw())}).Text;
        if (!stored) throw std::runtime_error("A player's profile is gone");
        return AccountStore::Decode(*stored);
    }

    static void EachPlayer(std::vector<Player>& players, const std::function<void(Player&)>& play) {
        std::vector<std::thread> threads;
        threads.reserve(players.size());
        for (Player& player : players) threads.emplace_back([&] { play(player); });
        for (std::thread& thread : threads) thread.join();
    }

    void StartRedis() {
        // Both ask for a password, as under ./serve; it is in a file that only this user reads, and in no process list.
        const std::string settings = (_folder / "redis.conf").string();
        {
            std::ofstream file(settings);
            file << "requirepass " << _redisPassword << "\n";
        }
        std::filesystem::permissions(settings,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        // As ./serve runs it, by default: every write is on disk before it is acknowledged.
        _redis =
            Spawn({"redis-server", settings, "--bind", std::string(kLoopback), "--port", std::to_string(_redisPort),
                   "--save", "", "--appendonly", "yes", "--appendfsync", _options.RedisSync, "--dir", _folder.string()},
                  {}, (_logs / "redis.log").string());
        // The limits' counts, which nobody needs after a crash, as ./serve keeps them: in memory alone.
        _limitsRedis =
            Spawn({"redis-server", settings, "--bind", std::string(kLoopback), "--port", std::to_string(_limitsPort),
                   "--save", "", "--appendonly", "no", "--dir", _folder.string()},
                  {}, (_logs / "limits.log").string());
        WaitUntilListening(_redisPort);
        WaitUntilListening(_limitsPort);
    }

    pid_t StartHost(int index) {
        const std::string lobby = _options.Lobby.empty() ? Folders::Program() + "/brasswhistle-lobby" : _options.Lobby;
        const uint16_t port = _hostPorts[index];
        std::vector<std::string> settings{
            "LOBBY_LISTEN=127.0.0.1", Format("LOBBY_PORT={0}", port), Format("LOBBY_URL=http://127.0.0.1:{0}", port),
            Format("RESULTS_ROUTE_SECRET={0}", kSecret), "BATTLE_HOST=127.0.0.1", "BATTLE_STORAGE_TYPE=db",
            Format("BATTLE_STORAGE_LOCATION=127.0.0.1:{0}", _redisPort),
            Format("BATTLE_STORAGE_PASS={0}", _redisPassword), "FRESH_PROFILES_SKIP_ONBOARDING=true",
            Format("LOBBY_LIMITS_LOCATION=127.0.0.1:{0}", _limitsPort),
            // Every simulated player shares one address and asks far faster than a
            // person: limits that count each request, but never refuse one.
            Format("LOBBY_REQUESTS_PER_ADDRESS={0}", kUnreachedLimit),
            Format("LOBBY_REQUESTS_PER_ACCOUNT={0}", kUnreachedLimit),
            Format("LOBBY_NEW_ACCOUNTS_PER_ADDRESS={0}", kUnreachedLimit)};
        if (_options.Workers > 0) settings.push_back(Format("LOBBY_WORKERS={0}", _options.Workers));
        if (index >= _options.Hosts - _options.Spared) {
            settings.insert(settings.end(), _options.SparedEnvironment.begin(), _options.SparedEnvironment.end());
        }
        const auto deadline = Clock::now() + kStartPatience;
        // A killed host's workers may hold the port for a moment longer.
        while (Clock::now() < deadline) {
            const pid_t host = Spawn({lobby, "--save-dir", (_folder / Format("host-{0}", index)).string()}, settings,
                                     (_logs / Format("host-{0}.log", index)).string());
            while (Clock::now() < deadline) {
                if (waitpid(host, nullptr, WNOHANG) == host) break;
                if (IsListening(port)) return host;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        throw std::runtime_error("A lobby host did not start");
    }

    void WaitUntilListening(uint16_t port) const {
        const auto deadline = Clock::now() + kStartPatience;
        while (!IsListening(port)) {
            if (Clock::now() > deadline) throw std::runtime_error(Format("Nothing listens on port {0}", port));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    /// Keeps a server for the match's map in the list that the match maker reads.
    void PretendABattleServer(RedisClient& redis, const std::atomic<bool>& isOver) const {
        BattleServerStat stat;
        stat.Port = stat.ExternalPort = kBattlePort;
        stat.MapId = _requests.MapId;
        stat.BattleHost = std::string(kLoopback);
        stat.Status = std::string(BattleServerStat::StatusActive);
        while (!isOver) {
            stat.LastUpdateUTCTicks = Time::UtcMilliseconds();
            redis.Command({"HSET", "BattleServersStats", Format("{0}:default", kBattlePort), stat.ToJson()});
            std::this_thread::sleep_for(kServerRefresh);
        }
    }

    /// Stays until the players are done: the hosts that it started end with the thread.
    void KillNowAndThen(Clock::time_point end, const std::atomic<bool>& isPlayed) {
        if (_options.KillEvery > 0) {
            const auto period =
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(_options.KillEvery));
            for (auto next = Clock::now() + period; next < end; next += period) {
                WatchHosts(next, isPlayed);
                if (isPlayed) break;
                const int index = _kills++ % (_options.Hosts - _options.Spared);
                kill(_hosts[index], SIGKILL);
                waitpid(_hosts[index], nullptr, 0);
                Restart(index);
            }
        }
        WatchHosts(Clock::time_point::max(), isPlayed);
    }

    /// Until the time comes or the players are done, starts again each host that ended by itself, and says so.
    void WatchHosts(Clock::time_point until, const std::atomic<bool>& isPlayed) {
        while (Clock::now() < until && !isPlayed) {
            for (int index = 0; index < _options.Hosts; ++index) {
                int status = 0;
                if (waitpid(_hosts[index], &status, WNOHANG) != _hosts[index]) continue;
                ++_unasked;
                std::fprintf(stderr, "lobby_bench: host %d (process %d) ended unasked with %s\n", index, _hosts[index],
                             DescribeExit(status).c_str());
                Restart(index);
            }
            std::this_thread::sleep_for(kWatchPause);
        }
    }

    void Restart(int index) {
        // Its workers follow it a moment later, and their port must be silent before a successor can take it.
        while (IsListening(_hostPorts[index])) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        _hosts[index] = StartHost(index);
    }

    Options _options;
    Requests _requests;
    std::filesystem::path _folder;
    std::filesystem::path _logs;
    uint16_t _redisPort = 0;
    std::string _redisPassword = Guid::NewGuid().ToString();  // new for each run
    uint16_t _limitsPort = 0;
    std::vector<uint16_t> _hostPorts;
    pid_t _redis = 0;
    pid_t _limitsRedis = 0;
    std::vector<pid_t> _hosts;
    int _kills = 0;
    int _unasked = 0;  // host exits that the bench did not ask for
};

Task<> RunBench(Options options) {
    try {
        co_await StartLobbyCore();
        Bench(std::move(options)).Run();
        Application::Quit(EXIT_SUCCESS);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lobby_bench: %s\n", error.what());
        Application::Quit(EXIT_FAILURE);
    }
}

}  // namespace
}  // namespace lobby_host

int main(int argc, char** argv) {
    try {
        lobby_host::Options options;
        CLI::App app("Measures lobby hosts on loopback, with their own Redis");
        app.add_option("--hosts", options.Hosts, "lobby hosts")
            ->check(CLI::Range(1, static_cast<int>(lobby_host::kMostHosts)));
        app.add_option("--players", options.Players, "simulated players, each with a connection at a time")
            ->check(CLI::PositiveNumber);
        app.add_option("--seconds", options.Seconds, "how long they play");
        app.add_option("--kill-every", options.KillEvery, "kill a host with SIGKILL this often, and start it again");
        app.add_option("--spared", options.Spared, "hosts, the last ones, that --kill-every never kills")
            ->check(CLI::NonNegativeNumber);
        app.add_option("--spared-env", options.SparedEnvironment,
                       "KEY=VALUE in the environment of the spared hosts alone");
        app.add_option("--workers", options.Workers, "worker processes of each host; by default one for each core");
        app.add_option("--lobby", options.Lobby, "the lobby program to measure; by default the one beside this");
        app.add_option("--logs", options.Logs, "keep the logs of Redis and the hosts in this folder");
        app.add_option("--first-port", options.FirstPort,
                       "Redis's port, the hosts' after it, then the limits' Redis; free ones by default");
        app.add_option("--redis-sync", options.RedisSync, "Redis's appendfsync: always, everysec or no")
            ->check(CLI::IsMember({"always", "everysec", "no"}));
        CLI11_PARSE(app, argc, argv);
        if (options.KillEvery > 0 && options.Spared >= options.Hosts) {
            std::fprintf(stderr, "lobby_bench: --spared leaves no host to kill\n");
            return EXIT_FAILURE;
        }

        const engine::Runtime runtime;
        engine::LaunchOptions launch;
        launch.SaveDir = engine::Folders::Save();
        launch.LogLevel = "error";
        launch.Apply();
        engine::RegisterTypes(engine::TypeRegistry::Current());
        const engine::Task<> bench = lobby_host::RunBench(options);
        return engine::FrameLoop::Run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lobby_bench: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
