#include <algorithm>
#include <chrono>
#include <deque>
#include <sstream>

#include <arpa/inet.h>

#include "engine/frame/time.h"
#include "engine/platform/folders.h"
#include "engine/random.h"
#include "engine/text/format.h"
#include "gamedata/storage/battle_storage.h"
#include "gamedata/world/map_info.h"
#include "net/game/offline_battle.h"
#include "net/manager/network_manager.h"
#include "scene/mobs/mob_view.h"
#include "scene/world/game_world_view.h"
#include "support/client_boot/network_client.h"
#include "support/gamedata/redis_server.h"
#include "support/net/server_process.h"

namespace boot {
namespace {

/// Stands between one client and its server: it loses a tenth of the datagrams, delays the rest, and adds noise.
class BadLink : Pinned {
public:
    explicit BadLink(uint16_t serverPort) : _server(Loopback(serverPort)) {
        socklen_t size = sizeof _own;
        if (bind(_socket, Raw(_own), size) != 0) throw std::runtime_error("No UDP port is free");
        getsockname(_socket, Raw(_own), &size);
    }
    ~BadLink() { close(_socket); }

    uint16_t Port() const { return ntohs(_own.sin_port); }
    /// While it is cut, nothing gets through either way.
    void Cut(bool isCut) { _isCut = isCut; }

    void Pump() {
        constexpr float kDelay = 0.15f, kLoss = 0.1f;
        char data[2048];
        sockaddr_in from{};
        socklen_t size = sizeof from;
        for (ssize_t count; (count = recvfrom(_socket, data, sizeof data, MSG_DONTWAIT, Raw(from), &size)) >= 0;) {
            const bool isReply = from.sin_port == _server.sin_port;
            if (!isReply) _client = from;
            if (!_isCut && _random.Value() >= kLoss)
                _queue.push_back({Time::Real() + kDelay, isReply ? _client : _server, {data, data + count}});
        }
        std::string noise(_random.Range(1, 200), 0);
        for (char& byte : noise) byte = static_cast<char>(_random.Bits());
        constexpr size_t kOversized = 5000;
        for (const std::string& junk : {noise, std::string(), std::string(kOversized, 'x')})
            _queue.push_front({0, _server, junk});
        for (; !_queue.empty() && _queue.front().Due <= Time::Real(); _queue.pop_front()) {
            Datagram& due = _queue.front();
            sendto(_socket, due.Data.data(), due.Data.size(), 0, Raw(due.To), sizeof due.To);
        }
    }

private:
    struct Datagram {
        float Due;
        sockaddr_in To;
        std::string Data;
    };

    static sockaddr* Raw(sockaddr_in& address) { return reinterpret_cast<sockaddr*>(&address); }
    static sockaddr_in Loopback(uint16_t port) { return {AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}}; }

    int _socket = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in _own = Loopback(0);
    sockaddr_in _server;
    sockaddr_in _client{};
    std::deque<Datagram> _queue;
    RandomStream _random{1};
    bool _isCut = false;
};

/// The real client in battles against a real battle server, which it reaches over real UDP.
class NetworkBattle : public NetworkClient {
protected:
    void StartServer(ServerProcess::Settings settings = {}) {
        settings.insert({{"BATTLE_STORAGE_TYPE", "db"},
                         {"BATTLE_STORAGE_LOCATION", _redis.Location() + ":0"},
                         {"BATTLE_MAP", TheMatch().MapId().RequiredInfo<MapInfo>().MapSceneName()}});
        _server.emplace(std::move(settings));
        if (!WaitReallyUntil([&] { return _server->HasSaid("state:active"); }, kPatience))
            throw std::runtime_error("The server did not start: " + _server->Output());
    }
    ServerProcess& Server() { return *_server; }

    /// The match maker's record of a match for these players, in the server's storage.
    void PutMatch(const std::vector<PublicId>& players, const MatchInfo& match = TheMatch(), uint8_t level = 1) const {
        BattleData battle = OfflineMatchRecord(match, level, EMapAppearance::Day);
        battle.SessionId = kSession;
        battle.SetMatchEndTime(DateTime::UtcNow().AddSeconds(battle.MatchSetting.Duration()));
        if (!players.empty()) battle.Players = {};
        for (const PublicId player : players) {
            BattlePlayerData record = LocalPlayerRecord();
            record.PublicId = player;
            record.Name = "Player " + player.ToString();
            record.Level = level;
            battle.AddPlayer(record);
        }
        _redis.UseAsBattleStorage();
        IBattleStorage::Create()->SetMatchData(battle);
    }

private:
    RedisServer _redis;
    std::optional<ServerProcess> _server;
};

/// Clients in processes of their own, each in its seat of the match, and each watching the next one's mob.
class PlayerProcesses : Pinned {
public:
    PlayerProcesses(const std::vector<PublicId>& seats, uint16_t port, EntityType match) {
        const std::string program = Folders::Program() + "/network_player";
        for (size_t seat = 0; seat < seats.size(); ++seat) {
            const PublicId next = seats[(seat + 1) % seats.size()];
            const std::vector<std::string> arguments{std::to_string(seats[seat].Raw()), std::to_string(next.Raw()),
                                                     std::to_string(port), std::to_string(match.RawUid())};
            _players.push_back(std::make_unique<ChildProcess>(program, arguments, ChildProcess::Settings{}));
        }
    }

    bool AllHaveSaid(std::string_view text) const {
        return std::ranges::all_of(_players, [&](const auto& player) { return player->HasSaid(text); });
    }
    std::string Output() const {
        std::string all;
        for (const auto& player : _players) all += player->Output();
        return all;
    }
    /// True when all have left of their own accord.
    bool Stop(EngineTest& test) const {
        for (const auto& player : _players) player->Type("stop");
        return std::ranges::all_of(_players, [&](const auto& player) {
            return test.WaitReallyUntil([&] { return player->ExitCode().has_value(); }, NetworkClient::kPatience) &&
                   player->ExitCode() == 0;
        });
    }

private:
    std::vector<std::unique_ptr<ChildProcess>> _players;
};

TEST_F(NetworkBattle, TwoClientProcessesPlayOneMatchSeeAndHitEachOther) {
    StartServer();
    const std::vector seats{PublicId(1001), PublicId(1002)};
    PutMatch(seats);
    const PlayerProcesses players(seats, Server().Port(), kTeamMatch);

    const auto seeAll = [&] {
        Server().Output();
        return players.AllHaveSaid("sees:mob") && players.AllHaveSaid("sees:shot");
    };
    EXPECT_TRUE(WaitReallyUntil(seeAll, 3 * kPatience)) << players.Output();
    // Each aims at the other's mob and fires; the hits count both ways, as each side is told.
    const auto hitBothWays = [&] {
        Server().Output();
        return players.AllHaveSaid("hits:other") && players.AllHaveSaid("hit:by-other");
    };
    EXPECT_TRUE(WaitReallyUntil(hitBothWays, 2 * kPatience)) << players.Output();
    // The server counts its players at intervals, so a fast pair may be done before the next count.
    const auto counted = [&] { return Server().HasSaid("users:2:sessions:1"); };
    EXPECT_TRUE(WaitReallyUntil(counted, kPatience)) << Server().Output();
    EXPECT_TRUE(players.Stop(*this)) << players.Output();
}

TEST_F(NetworkBattle, AClientOnABadLinkIsCutOffRejoinsItsSeatAndGetsItsResults) {
    StartServer();
    PutMatch({});
    BadLink link(Server().Port());
    const auto playUntil = [&](const std::function<bool()>& done, double seconds = kPatience) {
        return WaitReallyUntil([&] { return link.Pump(), Server().Output(), PlayAMoment(), done(); }, seconds);
    };
    Join(link.Port());

    ASSERT_TRUE(playUntil([] { return MobView::AllMobViews().size() > 1; })) << Server().Output();
    EXPECT_TRUE(Game::Network().IsBattleOnline());
    ASSERT_TRUE(playUntil([&] { return Server().HasSaid("users:1:sessions:1"); })) << Server().Output();
    const auto seat = GameView::World()->RemoteSessionId();
    const auto mob = MobOf(PublicId::Parse(Game::ProfileCache().PublicId()));
    ASSERT_TRUE(mob);

    // The frames of this client pass faster than the server's, whose clock is real.
    constexpr double kSimulatedPerReal = 3;
    link.Cut(true);
    ASSERT_TRUE(playUntil([] { return Game::Network().IsBattleConnectionLost(); }, kSimulatedPerReal * kPatience));
    link.Cut(false);
    // A client that stays cut off for long goes back to the lobby, by its own clock: while it rejoins, it only waits,
    // so that its clock keeps no faster than the server's.
    const auto waitUntil = [&](const std::function<bool()>& done) {
        return WaitReallyUntil([&] { return link.Pump(), Server().Output(), done(); }, kPatience);
    };
    ASSERT_TRUE(waitUntil([] { return !Game::Network().IsBattleConnectionLost(); })) << Server().Output();
    ASSERT_TRUE(waitUntil([&] { return MobOf(PublicId::Parse(Game::ProfileCache().PublicId())).has_value(); }))
        << Server().Output();
    ASSERT_TRUE(GameView::World()) << "it rejoined rather than leaving the battle";
    EXPECT_EQ(GameView::World()->RemoteSessionId(), seat);
    EXPECT_EQ(MobOf(PublicId::Parse(Game::ProfileCache().PublicId())), mob) << "the same seat and mob";

    const double matchSeconds = TheMatch().GetMatchSettings().front().Duration;
    const auto hasResults = [] { return IsShown("MatchSummaryWindow") || Game::MatchPlayed() == 1; };
    EXPECT_TRUE(playUntil(hasResults, kSimulatedPerReal * (matchSeconds + kPatience))) << Server().Output();
}

TEST_F(NetworkBattle, HoldsSixteenClientsInOneBattleAtItsFullRate) {
    constexpr EntityType kSixteenSeats{0xC00A};
    constexpr int kClients = 16;
    constexpr double kMeasuredSeconds = 20;
    const auto& match = kSixteenSeats.RequiredInfo<MatchInfo>();
    StartServer({{"TEST_CONSOLE", "true"}, {"TEST_CONSOLE_LOG_LEVEL", "None"}});
    std::vector<PublicId> seats;
    seats.reserve(kClients);
    for (int seat = 0; seat < kClients; ++seat) seats.emplace_back(2000 + seat);
    PutMatch(seats, match, match.LevelLock());
    const PlayerProcesses players(seats, Server().Port(), kSixteenSeats);

    const std::string full = Format("users:{0}:sessions:1", kClients);
    const auto allPlay = [&] { return Server().HasSaid(full) && players.AllHaveSaid("sees:mob"); };
    ASSERT_TRUE(WaitReallyUntil(allPlay, 3 * kPatience)) << Server().Output() << players.Output();

    const size_t from = Server().Output().size();
    const double used = Server().ProcessorSeconds();
    const auto start = std::chrono::steady_clock::now();
    static_cast<void>(WaitReallyUntil([&] { return Server().Output(), players.Output(), false; }, kMeasuredSeconds));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::vector<int> rates;
    std::istringstream lines(Server().Output().substr(from));
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("FPS: ")) rates.push_back(std::stoi(line.substr(5)));
    }
    ASSERT_GT(rates.size(), 5u) << Server().Output();
    std::ranges::sort(rates);
    RecordProperty("ServerTicksPerSecondMedian", rates[rates.size() / 2]);
    RecordProperty("ServerTicksPerSecondLowest", rates.front());
    RecordProperty("ServerProcessorPercent", std::to_string((Server().ProcessorSeconds() - used) / seconds * 100));
    RecordProperty("ServerResidentMegabytes", std::to_string(Server().ResidentMegabytes()));
    constexpr int kTicks = 15;
    EXPECT_GE(rates[rates.size() / 2], kTicks - 1);
    EXPECT_TRUE(Server().HasSaid(full));
    EXPECT_TRUE(players.Stop(*this)) << players.Output();
}

}  // namespace
}  // namespace boot
