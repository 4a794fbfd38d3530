/*
 * Drives one lobby host's services inside the test process, without HTTP, and checks what they
 * leave in Redis. A player is signed in through the host, then made rich by rewriting the stored
 * profile, and later requests go out as numbered envelopes whose answers are tasks. A test awaits
 * each task at once, or holds several to let them overlap. Results are judged by the reply and by
 * the profile, write counter or battle read back from storage.
 */
#include "lobby_host/lobby_services.h"

#include <nlohmann/json.hpp>

#include "engine/lifetime/scope_exit.h"
#include "engine/platform/deployment.h"
#include "gamedata/gear/consumable_info.h"
#include "gamedata/progression/levels_info.h"
#include "gamedata/rewards/quests_info.h"
#include "gamedata/runtime/game_core.h"
#include "support/gamedata/design_data_test.h"
#include "support/gamedata/redis_server.h"
#include "support/lobby_host/game_requests.h"

namespace lobby_host {
namespace {

using Document = nlohmann::json;

constexpr std::string_view kAddress = "198.51.100.7";
constexpr EntityType kPublicMatch{0xC001};

/// The first consumable pack on sale.
EntityType FirstPack() {
    // Groups are scanned in order and elements within each group, so the lowest group wins, then
    // its lowest element. Existing types whose info is not a ConsumablePackInfo are passed over by
    // the cast. Finding none throws, which fails the fixture before any test could buy an invalid
    // pack.
    constexpr int kConsumablePacks = 5, kGroups = 16, kElements = 256;
    for (int group = 0; group < kGroups; ++group) {
        for (int element = 0; element < kElements; ++element) {
            const EntityType type(kConsumablePacks, group, element);
            if (type.Exists() && dynamic_cast<const ConsumablePackInfo*>(GameCore::Info().TryGet(type))) return type;
        }
    }
    throw std::runtime_error("The design data sells no consumable");
}

/// One host's services on a Redis of their own, asked directly, as the host's loop asks them.
class Services : public DesignDataTest {
protected:
    struct Player {
        PublicId Id;
        std::string Session;
        std::string Run = Guid::NewGuid().ToString("N");
        uint32_t Requests = 0;
    };

    Services() {
        _redis.UseAsBattleStorage();
        Deployment::Set("FRESH_PROFILES_SKIP_ONBOARDING", "true");
        // Created only now, so that the services come up with the battle storage and the
        // onboarding setting already in place.
        Host.emplace(_redis.Address());
    }

    Player SignIn(const std::string& device) {
        const HttpAnswer answer =
            Await(Host->Answer(ERoute::Profile, GameRequests::SignIn("DeviceId:" + device), std::string(kAddress)));
        Player player{.Session = Document::parse(answer.Body).at(0).at("Data").at("session")};
        // The reply names only the session; the id comes from the Redis entry kept under the
        // session's digest.
        player.Id = PublicId(
            std::stoull(Redis.Command({"GET", "session:" + AccountStore::Digest(player.Session)}).Text.value()));
        // Rich enough for every purchase of a test.
        PlayerProfile profile = Stored(player);
        profile.ResourcesMut().SoftMoneyMut(ResourcesStore::SoftMoneyCap);
        profile.ResourcesMut().HardMoneyMut(ResourcesStore::HardMoneyCap);
        // Written past the host, so the counter that Writes reads does not move.
        Redis.Command({"SET", ProfileKey(player), AccountStore::Encode(profile)});
        return player;
    }

    static std::string ProfileKey(const Player& player) { return "profile:" + std::to_string(player.Id.Raw()); }

    PlayerProfile Stored(const Player& player) {
        return AccountStore::Decode(Redis.Command({"GET", ProfileKey(player)}).Text.value());
    }

    /// Starts the player's next request; the task's answer is the request's status, -1 for none.
    Task<int> Send(Player& player, const GameRequests::Request& request) {
        // The envelope is built during this call and not when the task is awaited, so requests are
        // numbered in the order of the calls to Send.
        return StatusOf(Host->Answer(
            ERoute::Profile, GameRequests::Envelope(request, ++player.Requests, player.Id, player.Run, player.Session),
            std::string(kAddress)));
    }

    /// Starts the player's next request to the match maker.
    Task<HttpAnswer> SendToMatchMaker(Player& player, const GameRequests::Request& request) {
        return Host->Answer(ERoute::MatchMaker,
                            GameRequests::Envelope(request, ++player.Requests, player.Id, player.Run, player.Session),
                            std::string(kAddress));
    }

    /// How many times the player's profile was written.
    int Writes(const Player& player) {
        // A player without a counter counts as 0 writes. Tests compare two readings, so the
        // starting value does not matter.
        return std::stoi(Redis.Command({"GET", "version:" + std::to_string(player.Id.Raw())}).Text.value_or("0"));
    }

    /// Of the consumable that a purchase buys.
    int Consumables(const Player& player) {
        const auto& pack = Pack.RequiredInfo<ConsumablePackInfo>();
        return Stored(player).Resources().GetConsumableCount(pack.Consumable.RequiredInfo<ConsumableSettings>().Kind);
    }

    int PackSize() const { return Pack.RequiredInfo<ConsumablePackInfo>().Count; }

    // Takes the task by value so that it lives in the coroutine's own frame; a reference to the
    // caller's temporary would dangle once this suspends.
    static Task<int> StatusOf(Task<HttpAnswer> pending) {
        const HttpAnswer answer = co_await pending;
        const Document reply = Document::parse(answer.Body, nullptr, false);
        // Only the last message is looked at. A body that does not parse is no array and so ends
        // as -1.
        const bool hasStatus = reply.is_array() && !reply.empty() && reply.back().at("Data").contains("status");
        co_return hasStatus ? reply.back().at("Data").at("status").get<int>() : -1;
    }

    // Must stay ahead of the client below, which needs its address during initialization.
    gamedata::RedisServer _redis;
    RedisClient Redis{_redis.Address()};
    std::optional<LobbyServices> Host;
    // Searched for while members are initialized, so the base class must have the design data
    // ready by then. Buy copies the value and must therefore be declared after it.
    EntityType Pack = FirstPack();
    GameRequests::Request Sync = GameRequests::OfProfile([](IProfileApi& api) { return api.SyncProfile(); });
    GameRequests::Request Buy =
        GameRequests::OfProfile([pack = Pack](IProfileApi& api) { return api.BuyConsumable(pack); });
    GameRequests::Request StartMatch = GameRequests::OfMatchMaker([](IMatchMakerApi& api) {
        return api.StartMatch(kPublicMatch, GameRequests::kStandIn, EPrivateMode::Public, {}, 0, {}, {}, {}, {}, {}, {},
                              0, std::string(kDefaultCountry));
    });
};

TEST_F(Services, ANewAccountIsSentTheProfileThatItsNextSignInFinds) {
    const auto signIn = [&] {
        Document reply = Document::parse(
            Await(Host->Answer(ERoute::Profile, GameRequests::SignIn("DeviceId:twice"), std::string(kAddress))).Body);
        reply.erase(0);  // the session, which is new each time
        return reply;
    };
    const Document first = signIn();
    // Guards the comparison below: two replies with nothing left after the session would be equal
    // without proving anything.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, signIn());
}

TEST_F(Services, ANewAccountStartsAtTheLevelThatTheHostGivesItsNewPlayers) {
    // The control case: without the setting a new account starts at level 1.
    EXPECT_EQ(Stored(SignIn("first")).Stats().Level(), 1);
    // Set up before the change so that it also runs if the sign-in throws; otherwise level 12
    // would carry over into later tests of this process.
    const ScopeExit restore([] { Deployment::Set("FRESH_PROFILES_LEVEL", ""); });
    // The host already exists, so the level has to be looked up when the account is made, not when
    // the services are.
    Deployment::Set("FRESH_PROFILES_LEVEL", "12");
    const PlayerProfile further = Stored(SignIn("further"));
    EXPECT_EQ(further.Stats().Level(), 12);
    // The experience must fit the level as well, being what the level table asks for 12.
    EXPECT_EQ(further.Stats().Xp(), static_cast<uint32_t>(GameCore::Info().Levels().GetExperience(12)));
}

TEST_F(Services, ARequestThatChangesNothingWritesNothing) {
    Player player = SignIn("still");
    // Runs before the counter is read, so anything that a first sync may write is left out of the
    // comparison.
    EXPECT_EQ(Await(Send(player, Sync)), 0);
    const int writes = Writes(player);
    const int consumables = Consumables(player);
    for (int again = 0; again < 3; ++again) EXPECT_EQ(Await(Send(player, Sync)), 0);
    EXPECT_EQ(Writes(player), writes);
    EXPECT_EQ(Await(Send(player, Buy)), 0);
    // The purchase shows that the counter does move, by exactly one, which gives the unchanged
    // value above its meaning.
    EXPECT_EQ(Writes(player), writes + 1);
    EXPECT_EQ(Consumables(player), consumables + PackSize());
}

TEST_F(Services, ContractsAreReplacedForGoldAtTheHost) {
    const GameRequests::Request replace =
        GameRequests::OfProfile([](IProfileApi& api) { return api.ContractsReset(EQuestGroup::Cuba, true); });
    Player player = SignIn("early");
    const PlayerProfile before = Stored(player);
    EXPECT_EQ(Await(Send(player, replace)), 0);
    // The exact difference shows that the price was taken once.
    EXPECT_EQ(Stored(player).Resources().HardMoney(),
              before.Resources().HardMoney() - GameCore::Info().Quests().ContractsResetPrice().Amount);
}

TEST_F(Services, RequestsInFlightTogetherAllTakeEffectAndThoseOfOnePlayerOneAfterTheOther) {
    constexpr int kPlayers = 6, kBuysEach = 3;
    std::vector<Player> players;
    std::vector<int> before;
    for (int i = 0; i < kPlayers; ++i) {
        players.push_back(SignIn("crowd-" + std::to_string(i)));
        before.push_back(Consumables(players.back()));
    }
    // All of them at once, several of each player: they wait for Redis side by side.
    std::vector<Task<int>> requests;
    // Going through the players inside each round interleaves them: 3 rounds of 6 players leave 18
    // requests open before the first is awaited.
    for (int buy = 0; buy < kBuysEach; ++buy) {
        for (Player& player : players) requests.push_back(Send(player, Buy));
    }
    for (Task<int>& request : requests) EXPECT_EQ(Await(std::move(request)), 0);
    // If two purchases of one player had started from the same stored profile, one would overwrite
    // the other and the count would fall short of 3 packs.
    for (int i = 0; i < kPlayers; ++i) EXPECT_EQ(Consumables(players[i]), before[i] + kBuysEach * PackSize());
}

TEST_F(Services, MatchMakerRequestsInFlightTogetherEachTellTheirOwnPlayerWhereToGo) {
    constexpr int kPlayers = 5;
    std::vector<Player> players;
    players.reserve(kPlayers);
    for (int i = 0; i < kPlayers; ++i) players.push_back(SignIn("seeker-" + std::to_string(i)));
    // All at once: each waits for its seat in Redis while the others start.
    std::vector<Task<HttpAnswer>> requests;
    requests.reserve(kPlayers);
    for (Player& player : players) requests.push_back(SendToMatchMaker(player, StartMatch));
    // A storage object of the test's own, so seats are read from Redis and not from the host's
    // memory.
    std::unique_ptr<IBattleStorage> battles = IBattleStorage::Create();
    for (int i = 0; i < kPlayers; ++i) {
        const Document answer = Document::parse(Await(std::move(requests[i])).Body);
        // Messages with a JoinKey tell the player where to go, and there must be exactly one; a
        // second could belong to another player.
        std::vector<Document> connects;
        for (const Document& message : answer) {
            if (message.at("Data").contains("JoinKey")) connects.push_back(message.at("Data"));
        }
        ASSERT_EQ(connects.size(), 1u) << answer.dump();
        EXPECT_EQ(answer.back().at("Data").at("status"), 0);
        // The key that the answer gives is the player's own seat in the battle that it names.
        const std::optional<BattleData> battle = battles->GetMatchData(connects[0].at("Session").get<uint32_t>());
        ASSERT_TRUE(battle);
        const Guid key = Guid::Parse(connects[0].at("JoinKey").get<std::string>());
        // Stays empty if no seat has the key, and then differs from every player's id.
        std::optional<PublicId> seated;
        for (int seat = 0; seat < battle->Players.Count(); ++seat) {
            if (battle->Players[seat].JoinKey == key) seated = battle->Players[seat].PublicId;
        }
        EXPECT_EQ(seated, players[i].Id);
    }
}

}  // namespace
}  // namespace lobby_host
