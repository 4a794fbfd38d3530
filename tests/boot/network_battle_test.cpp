#include <deque>

#include <arpa/inet.h>
#include <unistd.h>

#include "battle_protocol/client/battle_client_distributor.h"
#include "core/game/state_manager.h"
#include "engine/frame/time.h"
#include "engine/random.h"
#include "gamedata/storage/battle_storage.h"
#include "gamedata/world/map_info.h"
#include "net/game/offline_battle.h"
#include "net/manager/network_manager.h"
#include "net/udp/battle_connection.h"
#include "scene/mobs/mob_view.h"
#include "scene/world/game_world_view.h"
#include "support/client_boot/offline_game.h"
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

    void Pump() {
        constexpr float kDelay = 0.15f, kLoss = 0.1f;
        char data[2048];
        sockaddr_in from{};
        socklen_t size = sizeof from;
        for (ssize_t count; (count = recvfrom(_socket, data, sizeof data, MSG_DONTWAIT, Raw(from), &size)) >= 0;) {
            const bool isReply = from.sin_port == _server.sin_port;
            if (!isReply) _client = from;
            if (_random.Value() >= kLoss)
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
};

using NetworkBattle = OfflineGame;

TEST_F(NetworkBattle, AClientJoinsARealServerOverABadLinkRejoinsAndGetsItsResults) {
    constexpr double kPatience = 120;
    Time::UseSteppedClock(time(nullptr));  // the server reads the real date
    BootToLobby();
    const auto& match = kTeamMatch.RequiredInfo<MatchInfo>();
    const RedisServer redis;
    ServerProcess server({{"BATTLE_STORAGE_TYPE", "db"},
                          {"BATTLE_STORAGE_LOCATION", redis.Location() + ":0"},
                          {"BATTLE_MAP", match.MapId().RequiredInfo<MapInfo>().MapSceneName()}});
    ASSERT_TRUE(WaitReallyUntil([&] { return server.HasSaid("state:active"); }, kPatience)) << server.Output();

    BattleData battle = OfflineMatchRecord(match, 1, EMapAppearance::Day);
    battle.SetMatchEndTime(DateTime::UtcNow().AddSeconds(battle.MatchSetting.Duration()));
    redis.UseAsBattleStorage();
    IBattleStorage::Create()->SetMatchData(battle);

    BadLink link(server.Port());
    const auto playUntil = [&](const std::function<bool()>& done) {
        return WaitReallyUntil([&] { return link.Pump(), server.Output(), done(); }, kPatience);
    };
    BattleConnectData data = OfflineConnectData(battle, 1);
    data.Host = "127.0.0.1";
    data.Port = link.Port();
    NetworkManagerSettings::SetConnectMode(EConnectMode::Inet);
    Game::MatchMakerCache().SetLastBattleDataReceived(data);
    Game::SwitchStateToBattle();

    ASSERT_TRUE(playUntil([] { return MobView::AllMobViews().size() > 1; })) << server.Output();
    EXPECT_TRUE(Game::Network().IsBattleOnline());
    ASSERT_TRUE(playUntil([&] { return server.HasSaid("users:1:sessions:1"); })) << server.Output();

    const auto seat = GameView::World()->RemoteSessionId();
    Game::Network().Battle().Disconnect();
    EXPECT_TRUE(Game::Network().IsBattleConnectionLost());
    ASSERT_TRUE(playUntil([] { return !Game::Network().IsBattleConnectionLost(); })) << server.Output();
    const float rejoined = Time::Real() + 3;
    ASSERT_TRUE(playUntil([&] { return Time::Real() > rejoined; }));
    EXPECT_EQ(GameView::World()->RemoteSessionId(), seat);

    Game::World()->RequestOnlineQuit();
    EXPECT_TRUE(playUntil([] { return Game::MatchPlayed() == 1; })) << server.Output();
}

}  // namespace
}  // namespace boot
