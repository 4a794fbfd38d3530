/*
 * Starts two lobby host processes on one Redis and checks that players signed in at different
 * hosts reach the same battle or private room. The fixture first writes a battle server entry to
 * the shared storage, then launches both processes and waits until each answers. A test signs
 * clients in over loopback HTTP, sends match maker requests through them and takes status and
 * session out of the JSON replies. Those replies are then compared with the battle record read
 * straight from storage.
 */
#include <nlohmann/json.hpp>

#include "engine/frame/time.h"
#include "engine/platform/folders.h"
#include "engine/text/format.h"
#include "gamedata/design_data.h"
#include "gamedata/storage/battle_server_stat.h"
#include "gamedata/storage/battle_storage.h"
#include "lobby_host/account_store.h"
#include "lobby_service/messages/message_ids.h"
#include "support/core/core_test.h"
#include "support/engine/web_server_stub.h"
#include "support/gamedata/redis_server.h"
#include "support/lobby_host/game_requests.h"
#include "support/net/server_process.h"

namespace lobby_host {
namespace {

using Document = nlohmann::json;

constexpr EntityType kTeamMatch{0xC001};
constexpr uint16_t kBattlePort = 9;  // named to the players, never reached

/// A player of the game, signed in at one lobby host and sending all its requests there.
struct Client {
    // May change between requests: session, id and counter stay with the client, so the same
    // player simply goes on at the other host.
    uint16_t Port = 0;
    std::string Session;
    PublicId Id;
    std::string Run = Guid::NewGuid().ToString("N");
    // Raised before each envelope is built, so the first request carries 1.
    uint32_t Requests = 0;

    // A wrong HTTP status fails the test but does not stop it. A body that is not JSON gives a
    // discarded document instead of an exception.
    Document Ask(std::string_view path, const GameRequests::Request& request) {
        const HttpResult answer =
            PostToLoopback(Port, path, GameRequests::Envelope(request, ++Requests, Id, Run, Session));
        EXPECT_EQ(answer.Status, 200) << answer.Body;
        return Document::parse(answer.Body, nullptr, false);
    }

    Document AskMatchMaker(const std::function<Task<ApiResponse>(IMatchMakerApi&)>& call) {
        return Ask("/mm/x", GameRequests::OfMatchMaker(call));
    }
};

/// Its status, and the session of the battle that it names, if any.
std::pair<int, uint32_t> StatusAndSession(const Document& answer) {
    // The starting values mean "not found": -1 keeps a reply without a status from passing for
    // success, which is 0. If several messages carry a field, the last one wins.
    int status = -1;
    uint32_t session = 0;
    for (const Document& message : answer) {
        const Document& data = message.at("Data");
        if (data.contains("status")) status = data.at("status");
        if (data.contains("Session")) session = data.at("Session");
    }
    return {status, session};
}

/// Two lobby hosts of two worker processes each, on one Redis, and a battle server that the match maker believes in.
class TwoLobbyHosts : public core::CoreTest {
protected:
    TwoLobbyHosts() {
        // Create() is given no location, so the storage has to be pointed at this test's Redis
        // first.
        _redis.UseAsBattleStorage();
        Storage = IBattleStorage::Create();
        BattleServerStat server;
        server.Port = server.ExternalPort = kBattlePort;
        // The server offers the map of the match type that the tests start.
        server.MapId = kTeamMatch.RequiredInfo<MatchInfo>().MapId().RawUid();
        server.BattleHost = "127.0.0.1";
        server.Status = std::string(BattleServerStat::StatusActive);
        // Alive for as long as a test takes.
        server.LastUpdateUTCTicks = Time::UtcMilliseconds() + 600'000;
        // Stored under "9:default" before any host runs, so the hosts can find a server from their
        // first request on.
        Await(Storage->SetOneBattleServer(Format("{0}:default", kBattlePort),
                                          std::make_shared<BattleServerStat>(server)));
        // The ports differ but the storage location is the same, which is what lets one host see
        // the battles of the other.
        for (auto& host : _hosts) {
            const uint16_t port = FindFreePort();
            host = std::make_unique<net::ChildProcess>(
                Folders::Program() + "/brasswhistle-lobby", std::vector<std::string>{},
                net::ChildProcess::Settings{{"LOBBY_PORT", std::to_string(port)},
                                            {"LOBBY_WORKERS", "2"},
                                            {"BATTLE_HOST", "127.0.0.1"},
                                            {"BATTLE_STORAGE_TYPE", "db"},
                                            {"BATTLE_STORAGE_LOCATION", _redis.Location()},
                                            {"FRESH_PROFILES_SKIP_ONBOARDING", "true"}});
            _ports.push_back(port);
        }
        // Waiting begins once both are launched, so they start up side by side. Any HTTP status
        // will do, even a refusal of the empty body, since only 0 counts as no answer.
        for (const uint16_t port : _ports) {
            EXPECT_TRUE(WaitReallyUntil([&] { return PostToLoopback(port, "/profile/x", "").Status != 0; }, 120));
        }
    }

    /// A new player, signed in at that host.
    Client SignIn(int host, const std::string& device) {
        Client client{.Port = _ports.at(host)};
        const HttpResult answer = PostToLoopback(client.Port, "/profile/x", GameRequests::SignIn("DeviceId:" + device));
        client.Session = Document::parse(answer.Body).at(0).at("Data").at("session");
        RedisClient redis(_redis.Address());
        // The id is not taken from the reply but looked up in Redis, where the key holds a digest
        // of the session and not the session itself. A missing key throws here.
        client.Id = PublicId(
            std::stoull(redis.Command({"GET", "session:" + AccountStore::Digest(client.Session)}).Text.value()));
        return client;
    }

    /// Those whom the battle server would let into that battle.
    std::vector<PublicId> PlayersOf(uint32_t session) const {
        // Stays empty if there is no such battle. Sorted, as in Both, so that comparing the two
        // does not depend on the order of seats.
        std::vector<PublicId> players;
        if (const std::optional<BattleData> battle = Storage->GetMatchData(session)) {
            for (int i = 0; i < battle->Players.Count(); ++i) players.push_back(battle->Players[i].PublicId);
        }
        std::ranges::sort(players);
        return players;
    }

    static std::vector<PublicId> Both(const Client& one, const Client& other) {
        std::vector<PublicId> both{one.Id, other.Id};
        std::ranges::sort(both);
        return both;
    }

    std::unique_ptr<IBattleStorage> Storage;

private:
    // Declared before the hosts and therefore destroyed after them.
    gamedata::RedisServer _redis;
    std::array<std::unique_ptr<net::ChildProcess>, 2> _hosts;
    std::vector<uint16_t> _ports;
};

TEST_F(TwoLobbyHosts, PlayersOfDifferentHostsAreMatchedIntoOneBattle) {
    Client first = SignIn(0, "first"), second = SignIn(1, "second");
    const auto startTheTeamMatch = [](IMatchMakerApi& api) {
        return api.StartMatch(kTeamMatch, GameRequests::kStandIn, EPrivateMode::Public, {}, 0, {}, {}, {}, {}, {}, {},
                              0, std::string(kDefaultCountry));
    };
    const auto [firstStatus, firstSession] = StatusAndSession(first.AskMatchMaker(startTheTeamMatch));
    const auto [secondStatus, secondSession] = StatusAndSession(second.AskMatchMaker(startTheTeamMatch));
    EXPECT_EQ(firstStatus, 0);
    EXPECT_EQ(secondStatus, 0);
    // StatusAndSession gives 0 when no battle is named, so without this check two replies naming
    // none would count as equal.
    ASSERT_NE(firstSession, 0u);
    EXPECT_EQ(secondSession, firstSession);
    EXPECT_EQ(PlayersOf(firstSession), Both(first, second));

    // Each asks again at the other host, and keeps the seat that it has.
    std::swap(first.Port, second.Port);
    // Only the port has changed, so the second host gets a repeated start from a player who is
    // already seated. A second seat for that player would show in the list below, which must hold
    // exactly two ids.
    EXPECT_EQ(StatusAndSession(first.AskMatchMaker(startTheTeamMatch)).second, firstSession);
    EXPECT_EQ(PlayersOf(firstSession), Both(first, second));
}

TEST_F(TwoLobbyHosts, APrivateRoomOfOneHostIsJoinedAndLaunchedThroughTheOther) {
    Client owner = SignIn(0, "owner"), guest = SignIn(1, "guest");
    // The session of the battle serves as the room's number in the join, list and launch calls
    // that follow.
    const auto [madeStatus, room] = StatusAndSession(owner.AskMatchMaker([](IMatchMakerApi& api) {
        return api.StartMatch(kTeamMatch, GameRequests::kStandIn, EPrivateMode::Private, {}, 0, {}, {}, {}, {}, {}, {},
                              0, std::string(kDefaultCountry));
    }));
    ASSERT_EQ(madeStatus, 0);
    ASSERT_NE(room, 0u);

    EXPECT_EQ(StatusAndSession(guest.AskMatchMaker([&](IMatchMakerApi& api) {
                  return api.JoinMatch(room, GameRequests::kStandIn, {}, 0, {}, {}, {}, {}, {}, {},
                                       std::string(kDefaultCountry));
              })).first,
              0);
    const Document listed = guest.AskMatchMaker(
        [&](IMatchMakerApi& api) { return api.GetPrivateMatches(room, std::string(kDefaultCountry)); });
    // The owner's id may stand anywhere in the listing, so this does not depend on the layout of
    // the reply.
    EXPECT_NE(listed.dump().find(std::to_string(owner.Id.Raw())), std::string::npos) << listed.dump();

    // Sent to the first host, which has to know of the guest who joined at the second.
    const auto [launchStatus, launched] = StatusAndSession(owner.AskMatchMaker([&](IMatchMakerApi& api) {
        return api.LaunchMatch(room, GameRequests::kStandIn, std::string(kDefaultCountry));
    }));
    EXPECT_EQ(launchStatus, 0);
    EXPECT_EQ(launched, room);
    EXPECT_EQ(PlayersOf(room), Both(owner, guest));
}

}  // namespace
}  // namespace lobby_host
