#include <algorithm>
#include <chrono>
#include <csignal>
#include <deque>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include <arpa/inet.h>

#include "battle/mobs/mob_data.h"
#include "battle/world/game.h"
#include "battle_protocol/client/battle_client_distributor.h"
#include "battle_protocol/messages/battle_api_transcoder.h"
#include "core/entities/entity_extensions.h"
#include "engine/frame/time.h"
#include "engine/platform/folders.h"
#include "engine/random.h"
#include "engine/text/format.h"
#include "gamedata/storage/battle_storage.h"
#include "gamedata/world/map_info.h"
#include "net/game/offline_battle.h"
#include "net/manager/network_manager.h"
#include "net/udp/reliable_udp.h"
#include "scene/camera/player_controller.h"
#include "scene/mobs/mob_view.h"
#include "scene/world/game_world_view.h"
#include "support/battle/loop_back_test.h"
#include "support/client_boot/network_client.h"
#include "support/gamedata/redis_server.h"
#include "support/net/connect_flood.h"
#include "support/net/seat_claimants.h"
#include "support/net/server_process.h"

namespace boot {
namespace {

/// What a link does to the datagrams that cross it.
struct LinkConditions {
    float Delay = 0.15f;  // seconds, each way
    float Loss = 0.1f;    // each way
    bool AddsNoise = true;
};

/// Stands between one client and its server: it loses a share of the datagrams each way, delays the rest, and may add
/// noise.
class BadLink : Pinned {
public:
    explicit BadLink(uint16_t serverPort, LinkConditions conditions = {})
        : _server(Loopback(serverPort)), _conditions(conditions) {
        socklen_t size = sizeof _own;
        if (bind(_socket, Raw(_own), size) != 0) throw std::runtime_error("No UDP port is free");
        getsockname(_socket, Raw(_own), &size);
    }
    ~BadLink() { close(_socket); }

    uint16_t Port() const { return ntohs(_own.sin_port); }
    /// While it is cut, nothing gets through either way.
    void Cut(bool isCut) { _isCut = isCut; }

    void Pump() {
        char data[2048];
        sockaddr_in from{};
        socklen_t size = sizeof from;
        for (ssize_t count; (count = recvfrom(_socket, data, sizeof data, MSG_DONTWAIT, Raw(from), &size)) >= 0;) {
            const bool isReply = from.sin_port == _server.sin_port;
            if (!isReply) _client = from;
            if (!_isCut && _random.Value() >= _conditions.Loss)
                _queue.push_back({Time::Real() + _conditions.Delay, isReply ? _client : _server, {data, data + count}});
        }
        if (_conditions.AddsNoise) {
            std::string noise(_random.Range(1, 200), 0);
            for (char& byte : noise) byte = static_cast<char>(_random.Bits());
            constexpr size_t kOversized = 5000;
            for (const std::string& junk : {noise, std::string(), std::string(kOversized, 'x')})
                _queue.push_front({0, _server, junk});
        }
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
    LinkConditions _conditions;
    std::deque<Datagram> _queue;
    RandomStream _random{1};
    bool _isCut = false;
};

/// The real client in battles against a real battle server, which it reaches over real UDP.
class NetworkBattle : public NetworkClient {
protected:
    void StartServer(ServerProcess::Settings settings = {}) {
        _server.emplace(ServerSettings(std::move(settings)));
        AwaitActive(*_server);
    }
    ServerProcess& Server() { return *_server; }
    /// A server beside the first, with the same storage.
    std::unique_ptr<ServerProcess> StartAnotherServer() {
        auto server = std::make_unique<ServerProcess>(ServerSettings({}));
        AwaitActive(*server);
        return server;
    }

    /// The match maker's record of a match for these players, in the server's storage.
    void PutMatch(const std::vector<PublicId>& players, const MatchInfo& match = TheMatch(), uint8_t level = 1) const {
        BattleData battle = OfflineMatchRecord(match, level, EMapAppearance::Day);
        battle.SessionId = kSession;
        battle.SetMatchEndTime(DateTime::UtcNow().AddSeconds(battle.MatchSetting.Duration()));
        if (!players.empty()) battle.Players = {};
        for (const PublicId player : players) {
            BattlePlayerData record = LocalPlayerRecord(match);
            record.PublicId = player;
            record.Name = "Player " + player.ToString();
            record.Level = level;
            battle.AddPlayer(record);
        }
        for (BattlePlayerData& player : battle.Players) player.JoinKey = ::battle::TestJoinKey(player.PublicId);
        _redis.UseAsBattleStorage();
        IBattleStorage::Create()->SetMatchData(battle);
    }

private:
    ServerProcess::Settings ServerSettings(ServerProcess::Settings settings) const {
        settings.insert({{"BATTLE_STORAGE_TYPE", "db"},
                         {"BATTLE_STORAGE_LOCATION", _redis.Location() + ":0"},
                         {"BATTLE_MAP", TheMatch().MapId().RequiredInfo<MapInfo>().MapSceneName()}});
        return settings;
    }
    void AwaitActive(ServerProcess& server) {
        if (!WaitReallyUntil([&] { return server.HasSaid("state:active"); }, kPatience))
            throw std::runtime_error("The server did not start: " + server.Output());
    }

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
    /// To each of them, as SIGSTOP freezes a process and SIGCONT thaws it.
    void Signal(int signal) const {
        for (const auto& player : _players) kill(player->Id(), signal);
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
    const PublicId own = PublicId::Parse(Game::ProfileCache().PublicId());
    Join(link.Port());

    // The snapshot that shows the others may come before the one with the client's own mob.
    ASSERT_TRUE(playUntil([&] { return MobView::AllMobViews().size() > 1 && MobOf(own); })) << Server().Output();
    EXPECT_TRUE(Game::Network().IsBattleOnline());
    ASSERT_TRUE(playUntil([&] { return Server().HasSaid("users:1:sessions:1"); })) << Server().Output();
    const auto seat = GameView::World()->RemoteSessionId();
    const auto mob = MobOf(own);
    ASSERT_TRUE(mob);

    // From the cut until it is back, the client only waits, and its clock keeps with the real one that the server's
    // runs on. A faster one would give up on the link and go back to the lobby; a slower one, as a loaded machine's
    // frames take longer than they count, would look at its link so seldom that the server, which hands the seat of a
    // player who sends nothing for 40 seconds to a bot, let the player go as a leaver before it was back.
    const auto waitUntil = [&](const std::function<bool()>& done) {
        using Clock = std::chrono::steady_clock;
        const auto due = Clock::now() + std::chrono::duration<double>(kPatience);
        auto stepped = Clock::now();
        bool isDone = false;
        while (!(isDone = (link.Pump(), Server().Output(), done())) && Clock::now() < due) {
            std::this_thread::sleep_for(std::chrono::duration<double>(kFrame));
            const auto now = Clock::now();
            FrameSeconds = std::clamp(std::chrono::duration<double>(now - std::exchange(stepped, now)).count(), kFrame,
                                      double{Time::MaxDelta()});
            Step();
        }
        FrameSeconds = kFrame;
        return isDone;
    };
    link.Cut(true);
    ASSERT_TRUE(waitUntil([] { return Game::Network().IsBattleConnectionLost(); })) << Server().Output();
    link.Cut(false);
    ASSERT_TRUE(waitUntil([] { return !Game::Network().IsBattleConnectionLost(); })) << Server().Output();
    ASSERT_TRUE(waitUntil([&] { return MobOf(own).has_value(); })) << Server().Output();
    ASSERT_TRUE(GameView::World()) << "it rejoined rather than leaving the battle";
    EXPECT_EQ(GameView::World()->RemoteSessionId(), seat);
    EXPECT_EQ(MobOf(own), mob) << "the same seat and mob";

    // The server ends the match by its own clock, which is real, and this client's may run slower than that on a
    // loaded machine: the results are due by a real time. A client that has left the battle waits for nothing more.
    // Played, the frames of this client pass faster than the server's.
    constexpr double kSimulatedPerReal = 3;
    const double matchSeconds = TheMatch().GetMatchSettings().front().Duration;
    const auto due = std::chrono::steady_clock::now() + std::chrono::duration<double>(matchSeconds + kPatience);
    const auto hasResults = [] { return IsShown("MatchSummaryWindow") || Game::MatchPlayed() == 1; };
    const auto isOver = [&] { return hasResults() || !GameView::World() || std::chrono::steady_clock::now() > due; };
    static_cast<void>(playUntil(isOver, kSimulatedPerReal * (matchSeconds + kPatience)));
    EXPECT_TRUE(hasResults()) << (GameView::World() ? "no results came in time" : "it left the battle without them")
                              << "\n"
                              << Server().Output();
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

    // The server counts its ticks each second of real time. On a loaded machine part of that second goes to other
    // programs while the server waits, ready, for a processor; the rate is taken over the rest, which is the server's
    // own. Counts read together share the wait between them, and a second that was mostly waiting tells nothing.
    std::vector<double> rates;
    int wallTicks = 0, wallCounts = 0;
    size_t read = Server().Output().size();
    std::optional<double> waitedAtLastCount;
    const double waitedAtStart = Server().WaitedSeconds();
    const auto readCounts = [&] {
        const std::string& output = Server().Output();
        std::vector<int> counts;
        for (size_t end; (end = output.find('\n', read)) != std::string::npos; read = end + 1) {
            if (output.compare(read, 5, "FPS: ") == 0) counts.push_back(std::stoi(output.substr(read + 5, end - read)));
        }
        if (counts.empty()) return;
        const double waited = Server().WaitedSeconds();
        if (waitedAtLastCount) {
            const double share = (waited - *waitedAtLastCount) / static_cast<double>(counts.size());
            for (const int count : counts) {
                wallTicks += count, ++wallCounts;
                if (share < 0.5) rates.push_back(count / (1 - share));
            }
        }
        waitedAtLastCount = waited;
    };
    const double used = Server().ProcessorSeconds();
    const auto start = std::chrono::steady_clock::now();
    static_cast<void>(WaitReallyUntil([&] { return readCounts(), players.Output(), false; }, kMeasuredSeconds));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    ASSERT_GT(rates.size(), 5u) << Server().Output();
    std::ranges::sort(rates);
    RecordProperty("ServerTicksPerSecondMedian", std::to_string(rates[rates.size() / 2]));
    RecordProperty("ServerTicksPerSecondLowest", std::to_string(rates.front()));
    RecordProperty("ServerTicksPerWallSecond", std::to_string(static_cast<double>(wallTicks) / wallCounts));
    RecordProperty("ServerWaitingPercent", std::to_string((Server().WaitedSeconds() - waitedAtStart) / seconds * 100));
    RecordProperty("ServerProcessorPercent", std::to_string((Server().ProcessorSeconds() - used) / seconds * 100));
    RecordProperty("ServerResidentMegabytes", std::to_string(Server().ResidentMegabytes()));
    constexpr int kTicks = 15;
    EXPECT_GE(rates[rates.size() / 2], kTicks - 1);
    EXPECT_TRUE(Server().HasSaid(full));
    EXPECT_TRUE(players.Stop(*this)) << players.Output();
}

/// Real seconds from the first moment that `started` holds to the first that `done` does, while the client plays; none
/// when `done` does not come in time.
std::optional<double> SecondsBetween(
    NetworkClient& client, const std::function<bool()>& started, const std::function<bool()>& done,
    const std::function<void()>& alongside = [] {}) {
    std::optional<std::chrono::steady_clock::time_point> start;
    const bool isDone = client.WaitReallyUntil(
        [&] {
            alongside();
            client.PlayAMoment();
            if (!start && started()) start = std::chrono::steady_clock::now();
            return start && done();
        },
        NetworkClient::kPatience);
    if (!isDone) return std::nullopt;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - *start).count();
}

bool IsWelcomed() {
    return GameView::World() && GameView::World()->RemoteSessionId() != 0;
}

bool IsReadyToJoin() {
    return GameView::World() && GameView::World()->ReadyToConnection();
}

TEST_F(NetworkBattle, ASeatStaysWithItsOwnerWhoeverClaimsItsPublicIdWhileTheOwnerIsFrozen) {
    StartServer();
    const PublicId owner(3001);
    PutMatch({owner});
    const PlayerProcesses players({owner}, Server().Port(), kTeamMatch);
    ASSERT_TRUE(WaitReallyUntil([&] { return Server().Output(), players.AllHaveSaid("sees:mob"); }, 3 * kPatience))
        << players.Output();

    // The owner's process freezes; this client claims the seat with its public id and a key of its own making.
    players.Signal(SIGSTOP);
    lobby_service::Game::Internal::GetProfileCacheRef().InfoMut().PublicId = owner.ToString();
    Join(Server().Port(), kTeamMatch, Guid::NewGuid());
    ASSERT_TRUE(WaitReallyUntil([&] { return Step(), IsReadyToJoin(); }, kPatience));
    constexpr double kLongPastTheOwnersSilence = 8;
    EXPECT_FALSE(
        WaitReallyUntil([&] { return Server().Output(), PlayAMoment(), IsWelcomed(); }, kLongPastTheOwnersSilence))
        << Server().Output();
    players.Signal(SIGCONT);
    EXPECT_TRUE(players.Stop(*this)) << "the owner played on: " << players.Output();
}

TEST_F(NetworkBattle, APlayerJoinsWithinSecondsWhileForgedConnectsFlood) {
    constexpr double kTarget = 5;
    StartServer();
    PutMatch({});
    const ConnectFlood flood(Server().Port());
    Join(Server().Port());
    const auto seconds = SecondsBetween(*this, IsReadyToJoin, IsWelcomed, [&] { Server().Output(); });
    ASSERT_TRUE(seconds) << Server().Output();
    RecordProperty("JoinSecondsDuringFlood", std::to_string(*seconds));
    RecordProperty("FloodDatagrams", std::to_string(flood.Sent()));
    EXPECT_LT(*seconds, kTarget);
}

constexpr double kJoinTarget = 2;  // real seconds, from a player's first connect to its welcome
constexpr int kStrangersPerAddress = 8, kStrangersInAll = 128;  // as the server holds them

SeatClaimants::Claim ClaimOf(PublicId player, std::optional<Guid> key = std::nullopt) {
    return {player, NetworkClient::kSession, key.value_or(::battle::TestJoinKey(player))};
}

/// Real seconds from a player's first connect, from loopback's first address, until it is welcomed into its seat,
/// while `alongside` runs; none when it is not in time.
std::optional<double> SecondsToJoin(EngineTest& test, uint16_t port, PublicId player,
                                    const std::function<void()>& alongside) {
    SeatClaimants claimant(port, "127.0.0.1", 1, ClaimOf(player));
    static_cast<void>(test.WaitReallyUntil([&] { return alongside(), claimant.Pump(), claimant.Welcomes() > 0; },
                                           NetworkClient::kPatience));
    return claimant.SecondsToWelcome();
}

TEST_F(NetworkBattle, AThousandConnectionsWithOneKeyPlayOneSeatAndLeaveRoomForPlayers) {
    constexpr int kConnections = 1000;
    constexpr double kAttackSeconds = 5;  // past the silence after which a seat may be taken back
    StartServer();
    const PublicId attacker(4001), during(4002), after(4003);
    PutMatch({attacker, during, after});
    // Each of its connections asks for the attacker's own seat with its own key, from one address.
    SeatClaimants attack(Server().Port(), "127.0.0.20", kConnections, ClaimOf(attacker));
    // The most that were connected at any one time while the attack went on, the honest player's join included.
    int connectedAtOnce = 0;
    const auto attackOn = [&] {
        attack.Pump(), Server().Output();
        connectedAtOnce = std::max(connectedAtOnce, attack.Connected());
    };
    ASSERT_TRUE(WaitReallyUntil([&] { return attackOn(), attack.Welcomes() > 0; }, kPatience)) << Server().Output();
    static_cast<void>(WaitReallyUntil([&] { return attackOn(), false; }, kAttackSeconds));

    const auto joinedDuring = SecondsToJoin(*this, Server().Port(), during, attackOn);
    ASSERT_TRUE(joinedDuring) << Server().Output();
    // The attacker falls silent without a word: its connections stay open until the server gives up on them.
    const auto joinedAfter = SecondsToJoin(*this, Server().Port(), after, [&] { Server().Output(); });
    ASSERT_TRUE(joinedAfter) << Server().Output();

    RecordProperty("JoinSecondsDuringOneKeyFlood", std::to_string(*joinedDuring));
    RecordProperty("JoinSecondsAfterOneKeyFlood", std::to_string(*joinedAfter));
    RecordProperty("OneKeyConnectionsMade", attack.Connections());
    RecordProperty("OneKeyWelcomes", attack.Welcomes());
    RecordProperty("OneKeyConnectedAtOnce", connectedAtOnce);
    EXPECT_LT(*joinedDuring, kJoinTarget);
    EXPECT_LT(*joinedAfter, kJoinTarget);
    // The connection that plays the seat, and the strangers of one address; a cut one may not know it yet.
    EXPECT_LE(connectedAtOnce, 2 * (kStrangersPerAddress + 1));
    EXPECT_GT(attack.Connections(), kStrangersPerAddress + 1) << "new connections took the places of older ones";
}

TEST_F(NetworkBattle, APlayerJoinsWhileFortyAddressesKeepConnectingAndNeverJoin) {
    constexpr int kAddresses = 40, kConnectsPerSecond = 8000;
    StartServer();
    const PublicId first(4101), player(4102);
    PutMatch({first, player});
    ASSERT_TRUE(SecondsToJoin(*this, Server().Port(), first, [] {})) << "the battle is under way";
    // Half-open connects from forged addresses, and connects from real ones that are finished and never join.
    const ConnectFlood halfOpen(Server().Port(), kAddresses, kConnectsPerSecond);
    std::vector<std::unique_ptr<SeatClaimants>> idle;
    for (int at = 1; at <= kAddresses; ++at) {
        idle.push_back(std::make_unique<SeatClaimants>(Server().Port(), Format("127.0.1.{0}", at), kStrangersPerAddress,
                                                       std::nullopt));
    }
    int mostConnected = 0;
    const auto attackOn = [&] {
        int connected = 0;
        for (const auto& each : idle) each->Pump(), connected += each->Connected();
        mostConnected = std::max(mostConnected, connected);
        Server().Output();
    };
    constexpr double kAttackSeconds = 5;
    static_cast<void>(WaitReallyUntil([&] { return attackOn(), mostConnected >= kStrangersInAll; }, kPatience));
    static_cast<void>(WaitReallyUntil([&] { return attackOn(), false; }, kAttackSeconds));
    RecordProperty("IdleStrangersHeld", mostConnected);

    const auto joined = SecondsToJoin(*this, Server().Port(), player, attackOn);
    ASSERT_TRUE(joined) << Server().Output();
    RecordProperty("JoinSecondsDuringStrangerFlood", std::to_string(*joined));
    RecordProperty("HalfOpenDatagrams", std::to_string(halfOpen.Sent()));
    EXPECT_GE(mostConnected, kStrangersInAll) << "the places for strangers were full";
    EXPECT_LT(*joined, kJoinTarget);
}

/// Connects to the battle server and, once connected, sends it garbage and claims of a seat with forged keys. It
/// connects again whenever the server lets it go.
class GarbageClient final : public INetworkConnectionHandler, public IReceiver, Pinned {
public:
    static constexpr std::string_view kForgedKey = "6b3f0f2e-9a51-4c1e-8d3a-5a0e7c2f4b91";

    explicit GarbageClient(uint16_t port) : _port(port) { _protocol.Start(false); }

    void Pump(PublicId victim) {
        _protocol.ProcessIncomingEvents(false);
        if (!_peer || _peer->State() == ETransceiverState::Disconnected) {
            _peer = _protocol.CreatePeer([] { return "127.0.0.1"; }, _port);
            if (_peer) _peer->SetReceiver(this), _connector.SetSender(_peer.get());
        } else if (_peer->State() == ETransceiverState::Connected) {
            _requests.StartPlay(victim.ToString(), NetworkClient::kSession, Guid::Parse(kForgedKey), false);
            Bytes junk(MessageHeader::SizeHeader + _random.Range(0, 64));
            for (uint8_t& byte : junk) byte = static_cast<uint8_t>(_random.Bits());
            MessageHeader::Make(static_cast<uint8_t>(_random.Bits()), ENetworkEncoding::Binary,
                                static_cast<int>(junk.size()) - MessageHeader::SizeHeader)
                .Write(junk);
            static_cast<void>(_peer->Send(EChannel::Reliable, {}, junk, static_cast<int>(junk.size())));
        }
        _protocol.ProcessOutgoingEvents();
    }

    void Host_NewPeerConnected(const std::shared_ptr<Peer>&) override {}
    void Client_ConnectionEstablished(const std::shared_ptr<Peer>&) override {}
    void ConnectionBroken(const std::shared_ptr<Peer>&) override {}
    // What the server answers is not listened to.
    void Receive(MessageHeader, std::span<const uint8_t>, int) override {}
    void ReceiveError(MessageHeader, std::span<const uint8_t>, int) override {}
    void SetSender(ISender*) override {}

private:
    uint16_t _port;
    ReliableUdpProtocol _protocol{*this, 0};
    std::shared_ptr<Peer> _peer;
    Lz4MessageCompressionTransceiver _connector;
    battle_protocol::BattleApiTranscoder<> _requests{&_connector, nullptr};
    RandomStream _random{2};
};

/// What a server has written to its log in each of its minutes since `from`: the bytes of its warnings and errors,
/// where the line that counts those it held back ends a minute.
std::vector<size_t> LoggedEachMinute(const std::string& output, size_t from) {
    std::vector<size_t> minutes{0};
    std::istringstream lines(output.substr(from));
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("warning:") && !line.starts_with("error:")) continue;
        minutes.back() += line.size() + 1;
        if (line.find("more warnings and errors of clients") != std::string::npos) minutes.push_back(0);
    }
    return minutes;
}

TEST_F(NetworkBattle, TheServersLogKeepsItsBudgetUnderGarbageFromOneAddressOrForty) {
    constexpr double kSeconds = 125;  // two of its minutes, whenever they began
    constexpr size_t kMostBytesPerMinute = 300;
    constexpr int kAddresses = 40, kForgersPerAddress = 2;
    StartServer();
    const std::unique_ptr<ServerProcess> other = StartAnotherServer();
    PutMatch({});
    const PublicId victim = PublicId::Parse(Game::ProfileCache().PublicId());
    const SeatClaimants::Claim forged = ClaimOf(victim, Guid::Parse(GarbageClient::kForgedKey));
    struct Attack : Pinned {
        explicit Attack(ServerProcess& server) : Server(server) {}

        ServerProcess& Server;
        size_t From = Server.Output().size();
        GarbageClient Garbage{Server.Port()};
        std::vector<std::unique_ptr<SeatClaimants>> Forgers;
    };
    // From one address, garbage and forged joins; from forty, forged and garbled connects besides.
    Attack one{Server()}, forty{*other};
    one.Forgers.push_back(std::make_unique<SeatClaimants>(one.Server.Port(), "127.0.0.1", 8, forged));
    const ConnectFlood flood(forty.Server.Port(), kAddresses);
    for (int at = 1; at <= kAddresses; ++at) {
        forty.Forgers.push_back(std::make_unique<SeatClaimants>(forty.Server.Port(), Format("127.0.2.{0}", at),
                                                                kForgersPerAddress, forged));
    }
    static_cast<void>(WaitReallyUntil(
        [&] {
            for (Attack* attack : {&one, &forty}) {
                attack->Garbage.Pump(victim);
                for (const auto& forgers : attack->Forgers) forgers->Pump();
                attack->Server.Output();
            }
            return false;
        },
        kSeconds));

    for (Attack* attack : {&one, &forty}) {
        const std::string& output = attack->Server.Output();
        const std::vector<size_t> minutes = LoggedEachMinute(output, attack->From);
        const size_t most = std::ranges::max(minutes);
        const std::string name = attack == &one ? "OneAddress" : "FortyAddresses";
        RecordProperty("LogBytesInItsFullestMinuteFrom" + name, std::to_string(most));
        RecordProperty("LogMinutesFrom" + name, std::to_string(minutes.size()));
        EXPECT_GE(minutes.size(), 3u) << "two minutes ended, each with the count of what it held back: " << name << "\n"
                                      << output.substr(attack->From);
        EXPECT_LE(most, kMostBytesPerMinute) << name << "\n" << output.substr(attack->From);
        EXPECT_FALSE(attack->Server.HasSaid(GarbageClient::kForgedKey)) << "a key is never logged";
    }
}

TEST_F(NetworkBattle, EveryShotReachesTheServerOverALossyLinkAndOnlyCountedHitsAreShown) {
    // A duel ends with its first death, and its results say what the server has counted.
    constexpr EntityType kDuel{0xC005};
    const auto& duel = kDuel.RequiredInfo<MatchInfo>();
    StartServer();
    PutMatch({}, duel);
    BadLink link(Server().Port(), {.Delay = 0.15f, .Loss = 0.08f, .AddsNoise = false});
    HitsBetween hits(PublicId::Parse(Game::ProfileCache().PublicId()), PublicId(0));
    // The opponent, while it is in sight.
    const auto opponent = [] {
        const auto* pawn = Player() && Player()->PawnView() ? TryGetComponent<MobData>(Player()->Pawn()) : nullptr;
        for (const MobView* view : MobView::AllMobViews()) {
            const auto* mob = TryGetComponent<MobData>(view->Entity());
            if (pawn && mob && mob->TeamId != pawn->TeamId && mob->HitPoints() > 0) return view;
        }
        return static_cast<const MobView*>(nullptr);
    };
    Join(link.Port(), kDuel);

    // When each shot left, by the real clock that the link and the server keep, and when the client first saw the
    // duel over: its opponent fallen, or its results come.
    using Clock = std::chrono::steady_clock;
    std::vector<Clock::time_point> shots;
    std::optional<Clock::time_point> overSeen;
    bool opponentSeen = false;
    const auto& results = battle::Game::BattleClientDistributor().BattleResults();
    // The frames of this client pass faster than the server's, whose clock is real.
    constexpr double kSimulatedPerReal = 3;
    const double seconds = kSimulatedPerReal * (duel.GetMatchSettings().front().Duration + kPatience);
    ASSERT_TRUE(WaitReallyUntil(
        [&] {
            link.Pump();
            Server().Output();
            hits.Listen();
            if (Player()) {
                const auto total = static_cast<size_t>(Player()->PlayerData().TotalShoots);
                shots.resize(std::max(shots.size(), total), Clock::now());
            }
            const MobView* target = opponent();
            opponentSeen = opponentSeen || target;
            if (!overSeen && ((opponentSeen && !target) || results)) overSeen = Clock::now();
            PlayAMoment(target);
            return results.has_value();
        },
        seconds))
        << Server().Output();
    if (!overSeen) overSeen = Clock::now();
    const int fired = static_cast<int>(shots.size());
    RecordProperty("ShotsFired", fired);
    RecordProperty("ShotsCounted", results->Shoots);
    RecordProperty("HitsShown", hits.OwnHitsShown());
    RecordProperty("HitsCounted", results->Hits);
    EXPECT_GT(fired, 0);
    // The duel ends on the server, by its time or by a death, before the client hears of it: a shot that leaves in
    // that moment comes after the end and is rightly not counted. Every shot that left long enough before the client
    // saw the end for it and the news of the end to cross the link, each lost and sent again, is.
    constexpr std::chrono::seconds kLinkCrossedTwice{4};
    const auto longBefore =
        std::ranges::count_if(shots, [&](auto left) { return left + kLinkCrossedTwice < *overSeen; });
    std::string when;
    for (const auto left : shots) when += Format(" {0:F1}", std::chrono::duration<double>(left - *overSeen).count());
    EXPECT_LE(results->Shoots, fired);
    EXPECT_GE(results->Shoots, longBefore)
        << fired << " shots, " << longBefore << " of them long before the end was seen; seconds from it:" << when;
    EXPECT_LE(hits.OwnHitsShown(), results->Hits);
}

}  // namespace
}  // namespace boot
