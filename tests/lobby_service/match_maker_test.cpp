/*
 * Drives the match maker without a lobby around it: players ask for matches, a cache standing for
 * their client receives the answers, and the battle storage shows what a battle server would read.
 * The match making tests run once over Redis and once over memory, and must come out the same. A
 * battle server has to be announced for the map before a match on it can run, and the clock is
 * stepped to let the match maker notice it or let a preparation end. The remaining tests check the
 * records themselves: what a player brings into a battle, and how matches and their listings are
 * written and read.
 */
#include "lobby_service/matchmaker/match_maker.h"

#include <nlohmann/json.hpp>

#include "engine/frame/time.h"
#include "framework/serialization/json_serializer.h"
#include "gamedata/design_data.h"
#include "gamedata/storage/battle_storage_ram.h"
#include "gamedata/storage/battle_storage_redis.h"
#include "lobby_service/host/match_maker_cache.h"
#include "support/gamedata/design_data_test.h"
#include "support/gamedata/redis_server.h"

namespace lobby_service {
namespace {

constexpr EntityType kDuel{0xC005};
constexpr EntityType kFreeForAll{0xC004};
constexpr PublicId kAnn{1}, kBob{2}, kCy{3}, kDan{4};
constexpr uint16_t kBattlePort = 7777;

/// Everybody is a veteran.
struct Veterans final : IProfileStorage {
    // Each load builds the profile from nothing, with the experience set on top of the fresh
    // state. Saves are dropped, so one request leaves nothing in a profile for the next.
    Task<> Load(PlayerProfile& profile, PublicId id) override {
        profile.ChangePublicId(id.ToString());
        profile.SetupFreshProfile();
        profile.StatsMut().SetXp(100'000);
        co_return;
    }
    Task<> SaveStore(EStore, const PlayerProfile&) override { co_return; }
};

enum class EStorage : uint8_t { Redis, Memory };

/// The lobby hosts share their matches in Redis; the game alone keeps them in its memory. The two follow one set of
/// rules.
class MatchMaking : public DesignDataTest, public testing::WithParamInterface<EStorage> {
public:
    MatchMaking() {
        // The Redis server is there in both runs; the parameter decides only which storage the
        // match maker is given.
        Redis.UseAsBattleStorage();
        MatchMaker::SetBattleServerHost("battles.test");
        if (GetParam() == EStorage::Redis) {
            Storage = std::make_unique<BattleStorageRedis>();
        } else {
            Storage = std::make_unique<BattleStorageRam>();
        }
        Maker.emplace(Profiles, *Storage).SetClientApi(&Client);
    }

    /// Keeps a server for that match's map alive until the match maker has seen it.
    void Serve(EntityType match, uint16_t port = kBattlePort, std::string countries = "default",
               uint16_t sessions = 0) {
        BattleServerStat server;
        server.ExternalPort = port;
        server.ServiceCountries = std::move(countries);
        server.PlayingSessions = sessions;
        server.MapId = match.RequiredInfo<MatchInfo>().MapId().RawUid();
        server.Status = BattleServerStat::StatusActive;
        // The time is in milliseconds and lies an hour ahead, so the seconds that a test steps
        // through do not make the server look out of date.
        server.LastUpdateUTCTicks = Time::UtcMilliseconds() + 3'600'000;
        // The key joins port and countries, such as "7777:default", so servers on different ports
        // are separate entries even for the same region.
        const Task<bool> written = Storage->SetOneBattleServer(Format("{0}:{1}", port, server.ServiceCountries),
                                                               std::make_shared<BattleServerStat>(server));
        // An answer from Redis takes real time, which stepping the clock does not pass, so the
        // write is waited for first. The six seconds after it are stepped, and give the match
        // maker's periodic update the chance to read the list.
        ASSERT_TRUE(WaitReallyUntil([&] { return written.IsDone(); }));
        StepSeconds(6);
    }
    EMessageStatus StatusOf(Task<ApiResponse> request) { return Await(std::move(request)).Status; }
    // Returns whatever the client received last. After a refused start that could be the answer to
    // an earlier request, so the status is checked here; the check lets the test go on, and a
    // failure in it makes the data returned meaningless.
    BattleConnectData Start(PublicId player, EntityType match, EPrivateMode mode = EPrivateMode::Public) {
        EXPECT_EQ(StatusOf(Maker->StartMatch(match, player, mode, {}, 0, {}, {}, {}, {}, {}, {}, 0, "de")),
                  EMessageStatus::Ok);
        return Client.LastBattleDataReceived();
    }
    bool MayJoin(uint32_t session, PublicId player) {
        return !Storage->GetMatchData(session).value().GetPlayer(player).IsEmpty();
    }

    // Members are destroyed in reverse order. The match maker stands last, so it goes before the
    // client, the profiles and the storage it works with, and the storage goes before the Redis
    // server.
    RedisServer Redis;
    std::unique_ptr<IBattleStorage> Storage;
    Veterans Profiles;
    PlayerProfile Cached;
    MatchMakerCache Client{Cached};
    std::optional<MatchMaker> Maker;
};

TEST_P(MatchMaking, TwoPlayersMeetInADuelWhileAThirdWaitsForTheNext) {
    // Ten seconds of preparation keep the first duel open while the others come in.
    Tweak(kDuel.RequiredInfo<MatchInfo>(), "_prepareTime", "10");
    Serve(kDuel);
    const BattleConnectData waiting = Start(kAnn, kDuel);
    EXPECT_GE(waiting.PrepareTime, 9);
    EXPECT_EQ(StatusOf(Maker->GetPublicMatches(waiting.Level, "de")), EMessageStatus::Ok);
    ASSERT_EQ(Client.OpenMatches().size(), 1u) << "she waits where others of her level see her";
    EXPECT_EQ(Client.OpenMatches()[0].MatchId, waiting.SessionId);
    // A duel has two seats and Ann holds one. Bob takes the last one below, which leaves Cy no
    // choice but another session.
    EXPECT_EQ(Client.OpenMatches()[0].SeatsLeft, 1);
    EXPECT_EQ(Start(kBob, kDuel).SessionId, waiting.SessionId);
    EXPECT_NE(Start(kCy, kDuel).SessionId, waiting.SessionId);
    // Ann asks again while she has a seat. She gets the same session, now with the port of a
    // battle server, not a new match.
    const BattleConnectData ready = Start(kAnn, kDuel);
    EXPECT_EQ(ready.SessionId, waiting.SessionId);
    EXPECT_EQ(ready.Port, kBattlePort);
    EXPECT_TRUE(MayJoin(ready.SessionId, kAnn) && MayJoin(ready.SessionId, kBob));
    // Each is handed the key to its own seat alone.
    const BattleData record = Storage->GetMatchData(ready.SessionId).value();
    EXPECT_FALSE(ready.JoinKey.IsEmpty());
    EXPECT_EQ(ready.JoinKey, record.GetPlayer(kAnn).JoinKey);
    EXPECT_EQ(waiting.JoinKey, ready.JoinKey) << "asking again keeps the seat's key";
    EXPECT_NE(record.GetPlayer(kBob).JoinKey, ready.JoinKey);
}

TEST_P(MatchMaking, ALateComerIsKnownToTheBattleServer) {
    Serve(kFreeForAll);
    Start(kAnn, kFreeForAll);
    const uint32_t session = Start(kBob, kFreeForAll).SessionId;
    // The battle has begun with Ann and Bob when Cy asks. He is put into the same session, and the
    // stored record must gain his seat, as the battle server knows its players from there.
    EXPECT_EQ(Start(kCy, kFreeForAll).SessionId, session);
    EXPECT_TRUE(MayJoin(session, kCy));
    EXPECT_GT(Storage->GetMatchData(session)->MatchEndTime(), DateTime::UtcNow()) << "its battle goes on";
}

TEST_P(MatchMaking, WhoLeftABattleAndQueuesAgainGetsAnotherMatch) {
    Serve(kFreeForAll);
    Start(kAnn, kFreeForAll);
    // This names the request that the next start belongs to. The same name again means a repeated
    // question and gets the same seat; a new name from a player already in the battle means that
    // the player has left it.
    Maker->SetRequest("bob:1");
    const BattleConnectData sent = Start(kBob, kFreeForAll);
    ASSERT_EQ(sent.Port, kBattlePort);
    // The host that answered died before the answer was kept, and the game asks again.
    Maker->SetRequest("bob:1");
    EXPECT_EQ(Start(kBob, kFreeForAll).SessionId, sent.SessionId) << "the same request keeps its seat";
    // Ann and Bob: the repeated request did not seat Bob a second time.
    EXPECT_EQ(Storage->GetMatchData(sent.SessionId)->Players.Count(), 2);
    Maker->SetRequest("bob:2");
    const uint32_t again = Start(kBob, kFreeForAll).SessionId;
    EXPECT_NE(again, sent.SessionId) << "the battle server takes no leaver back";
    EXPECT_EQ(Start(kCy, kFreeForAll).SessionId, again) << "the newest match is the one its pool fills";
    EXPECT_EQ(StatusOf(Maker->GetPublicMatches(Client.LastBattleDataReceived().Level, "de")), EMessageStatus::Ok);
    ASSERT_EQ(Client.OpenMatches().size(), 1u) << "a pool lists only its current match";
    EXPECT_EQ(Client.OpenMatches()[0].MatchId, again);
}

TEST_P(MatchMaking, TheListingKeepsThePlaceOfAPoolWhoseMatchWasReplaced) {
    Tweak(kDuel.RequiredInfo<MatchInfo>(), "_prepareTime", "10");
    Serve(kDuel);
    // The second map gets a server of its own on the next port, as one entry serves a single map.
    Serve(kFreeForAll, kBattlePort + 1);
    const uint32_t firstDuel = Start(kAnn, kDuel).SessionId;
    const BattleConnectData scramble = Start(kCy, kFreeForAll);
    EXPECT_EQ(Start(kBob, kDuel).SessionId, firstDuel);
    const uint32_t nextDuel = Start(kDan, kDuel).SessionId;
    ASSERT_NE(nextDuel, firstDuel) << "the full duel gives its pool a new match";
    EXPECT_EQ(StatusOf(Maker->GetPublicMatches(scramble.Level, "de")), EMessageStatus::Ok);
    ASSERT_EQ(Client.OpenMatches().size(), 2u);
    // The new duel takes over the first place of the full one. Appended as a new entry, it would
    // stand behind the free-for-all.
    EXPECT_EQ(Client.OpenMatches()[0].MatchId, nextDuel) << "the duels' pool was listed first";
    EXPECT_EQ(Client.OpenMatches()[1].MatchId, scramble.SessionId);
}

TEST_P(MatchMaking, AMapWithoutAServerFails) {
    // Without preparation time the match wants its server at once. One is running, but for another
    // map, so the failure is about the map and not about an empty registry.
    Tweak(kDuel.RequiredInfo<MatchInfo>(), "_prepareTime", "0");
    Serve(EntityType(0xC801));
    EXPECT_EQ(StatusOf(Maker->StartMatch(kDuel, kAnn, EPrivateMode::Public, {}, 0, {}, {}, {}, {}, {}, {}, 0, "de")),
              EMessageStatus::ServerFail);
}

TEST_P(MatchMaking, APrivateRoomGoesFromCreationToLaunch) {
    using enum EMessageStatus;
    Serve(kFreeForAll);
    const uint32_t room = Start(kAnn, kFreeForAll, EPrivateMode::Private).SessionId;
    // Ann is still alone in the room, so even its owner cannot launch it yet.
    EXPECT_EQ(StatusOf(Maker->LaunchMatch(room, kAnn, "de")), IncorrectArguments);
    EXPECT_EQ(StatusOf(Maker->JoinMatch(room, kBob, {}, 0, {}, {}, {}, {}, {}, {}, "de")), Ok);
    EXPECT_EQ(StatusOf(Maker->SetReady(room, kBob, true, "de")), Ok);
    // Bob sits in the room and is ready, but only its owner may change the match.
    EXPECT_EQ(StatusOf(Maker->SetupMatch(room, kBob, kFreeForAll, {}, "de")), IncorrectArguments);
    EXPECT_EQ(StatusOf(Maker->SetupMatch(room, kAnn, kFreeForAll, {EPlayType::WithoutBots}, "de")), Ok);
    EXPECT_EQ(StatusOf(Maker->GetPrivateMatches(room, "de")), Ok);
    // Bob joined second and so has index 1. His ready mark has outlasted Ann's change of the
    // settings.
    EXPECT_EQ(Client.OpenMatches().at(0).Players.at(1).State, RunningMatch::Player::EState::Ready);
    EXPECT_EQ(StatusOf(Maker->LaunchMatch(room, kBob, "de")), IncorrectArguments);
    EXPECT_EQ(StatusOf(Maker->LaunchMatch(room, kAnn, "de")), Ok);
    // A launched room still takes players during its preparation; Cy gets in without having been
    // ready.
    EXPECT_EQ(StatusOf(Maker->JoinMatch(room, kCy, {}, 0, {}, {}, {}, {}, {}, {}, "de")), Ok);
    // Sixteen seconds carry the room past its preparation. Bob's next join is then answered with
    // the battle server's port, and the stored match has all three players and Ann's setting.
    StepSeconds(16);
    EXPECT_EQ(StatusOf(Maker->JoinMatch(room, kBob, {}, 0, {}, {}, {}, {}, {}, {}, "de")), Ok);
    EXPECT_EQ(Client.LastBattleDataReceived().Port, kBattlePort);
    EXPECT_TRUE(MayJoin(room, kAnn) && MayJoin(room, kBob) && MayJoin(room, kCy));
    EXPECT_EQ(Storage->GetMatchData(room)->MatchSetting.Custom().PlayType, EPlayType::WithoutBots);

    // One second past the time for entering, a join is told that the session has ended. The
    // listing still answers once, with no players, and only the question after that finds the room
    // gone.
    StepSeconds(GameCore::Info().Matches().EnterMatchTimeOut() + 1);
    EXPECT_EQ(StatusOf(Maker->JoinMatch(room, kBob, {}, 0, {}, {}, {}, {}, {}, {}, "de")), SessionEnded);
    EXPECT_EQ(StatusOf(Maker->GetPrivateMatches(room, "de")), Ok);
    EXPECT_THAT(Client.OpenMatches().at(0).Players, testing::IsEmpty()) << "the room is over";
    EXPECT_EQ(StatusOf(Maker->GetPrivateMatches(room, "de")), SessionAbsent);
}

TEST_P(MatchMaking, ARegionIsFoundByEachOfItsCodesAsWrittenElseTheDefaultOneServes) {
    Tweak(kFreeForAll.RequiredInfo<MatchInfo>(), "_prepareTime", "0");
    // The codes are trimmed and put in lower case, so " DE;at " is listed as "de;at" and serves
    // both codes. The code asked for is compared as it stands, which is why "AT" misses this
    // region.
    Serve(kFreeForAll, kBattlePort, " DE;at ");
    Serve(kFreeForAll, kBattlePort + 1, "", 60'000);
    Serve(kFreeForAll, kBattlePort + 2, "", 59'999);
    const std::pair<std::string, std::string> table[] = {
        {"de", "'de;at'   battle count: 1"},
        {"at", "'de;at'   battle count: 1"},
        {"AT", "'default'   battle count: 2"},  // the registry's codes are lower case
        {"fr", "'default'   battle count: 2"},
    };
    for (const auto& [code, info] : table) EXPECT_EQ(MatchMaker::GetRoomSetInfoForCountry(code), info) << code;
    EXPECT_EQ(
        StatusOf(Maker->StartMatch(kFreeForAll, kAnn, EPrivateMode::Public, {}, 0, {}, {}, {}, {}, {}, {}, 0, "at")),
        EMessageStatus::Ok);
    // The region's own server is taken even though the default region has one with room.
    EXPECT_EQ(Client.LastBattleDataReceived().Port, kBattlePort);
    EXPECT_EQ(
        StatusOf(Maker->StartMatch(kFreeForAll, kBob, EPrivateMode::Public, {}, 0, {}, {}, {}, {}, {}, {}, 0, "AT")),
        EMessageStatus::Ok);
    // Of the two default servers the one at 59,999 sessions can take one more, so the limit of
    // 60,000 is itself already too many.
    EXPECT_EQ(Client.LastBattleDataReceived().Port, kBattlePort + 2) << "a server at 60000 sessions is full";
    EXPECT_EQ(StatusOf(Maker->RunCheat("anything", 1, 2)), EMessageStatus::Ok);

    {
        // The first match maker's update loop is running, so this one is refused a loop of its
        // own. The block ends its life before the error is counted.
        const MatchMaker second(Profiles, *Storage);
    }
    EXPECT_EQ(Errors.Take("[MatchMaker] - RunPeriodicBattlesUpdate: Try to Run second Update Loop!!!"), 1);
}

TEST_P(MatchMaking, RoomsAndListingsKeepToTheirLimits) {
    using enum EMessageStatus;
    Serve(kFreeForAll);
    // Each range includes its first number and excludes its second. Private sessions start at
    // 1,073,741,824, which is 2 to the power of 30, and public ones stay below it, so the number
    // alone tells the two apart. The order matches the modes below.
    const std::pair<uint32_t, uint32_t> ranges[] = {{1'073'741'824, 2'147'483'646}, {1, 1'073'741'822}};
    const EPrivateMode modes[] = {EPrivateMode::Private, EPrivateMode::Public};
    for (int each = 0; each < 2; ++each) {
        // Each start comes from another player, 10 and then 11, so the second is not answered with
        // the first one's seat.
        const uint32_t session = Start(PublicId(10 + each), kFreeForAll, modes[each]).SessionId;
        EXPECT_GE(session, ranges[each].first);
        EXPECT_LT(session, ranges[each].second);
    }
    EXPECT_EQ(StatusOf(Maker->GetPublicMatches(101, "de")), IncorrectArguments);
    Maker->SetClientApi(nullptr);
    EXPECT_EQ(StatusOf(Maker->GetPublicMatches(101, "de")), IncorrectArguments) << "the level is looked at first";
    // Level 5 passes the check that 101 failed, so now the missing client is what makes the call
    // fail.
    EXPECT_EQ(StatusOf(Maker->GetPublicMatches(5, "de")), ServerFail);
    EXPECT_EQ(StatusOf(Maker->GetPrivateMatches(1, "de")), ServerFail);
    // The client has to be back before the next start, whose answer is read from it.
    Maker->SetClientApi(&Client);

    const uint32_t room = Start(kAnn, kFreeForAll, EPrivateMode::Private).SessionId;
    EXPECT_EQ(StatusOf(Maker->LeaveMatch(room, kAnn, "de")), Ok);
    EXPECT_EQ(StatusOf(Maker->GetPrivateMatches(room, "de")), SessionAbsent) << "the last to leave ends the room";
}

// Each TEST_P above runs twice, and the name of the run tells which storage it used.
INSTANTIATE_TEST_SUITE_P(, MatchMaking, testing::Values(EStorage::Redis, EStorage::Memory),
                         [](const auto& storage) { return storage.param == EStorage::Redis ? "InRedis" : "InMemory"; });

class BattleRecordOfAPlayer : public DesignDataTest {};

TEST_F(BattleRecordOfAPlayer, CountsEachActiveContractOfTheFirstPackOnce) {
    PlayerProfile profile;
    profile.SetupFreshProfile();
    auto& contracts = profile.QuestsMut().ContractsEasyCuba.Items;
    ASSERT_TRUE(contracts[0].IsActive());
    const BattleScoreTypeId first = contracts[0].Condition();
    // The second contract now asks for the same as the first, and the third one rests. The fourth
    // stays active.
    contracts[1].SetCondition(contracts[0].Uid());
    contracts[2].SetIsOnCooldown(true);

    // If the fourth contract happened to repeat the first condition, it would be dropped as a
    // duplicate and the check of slot 2 would fail for the wrong reason.
    ASSERT_NE(contracts[3].Condition(), first);

    const auto conditions = MatchMaker::ExtractBattlePlayerData(profile, EQuestGroup::Hotel, "", "", "", "", "", "", 1)
                                .InterestedConditions;
    // The two ways of dropping a contract differ: the duplicate leaves its slot at None, while the
    // resting one takes no slot, so the fourth contract moves up to index 2. The easy Cuba
    // contracts come first although the Hotel group is passed in.
    EXPECT_EQ(conditions[0], first);
    EXPECT_EQ(conditions[1], BattleScoreTypeId::None);   // the same condition again
    EXPECT_EQ(conditions[2], contracts[3].Condition());  // a contract that rests takes no slot
    EXPECT_EQ(std::count(conditions.begin(), conditions.end(), first), 1);
}

class MatchRecord : public DesignDataTest {};

TEST_F(MatchRecord, KeepsItsBattleDataWholeAndEachSeatAsReadyStateAndPlayer) {
    BattleStorageRam storage;
    Match waiting(77, {kFreeForAll, 0, EMapAppearance::Day, EPrivateMode::Public}, RangeInt(1, 10), 0,
                  EPrivateMode::Public);
    JsonSerializer prepared;
    waiting.Save(prepared);
    EXPECT_EQ(prepared.Root()["SessionStartTime"], 0) << "an unset time is stored as 0";
    Match loaded;
    loaded.Load(prepared);
    // The stored 0 is read back as the Unix epoch, which is how a loaded match shows a time that
    // was not set.
    EXPECT_EQ(loaded.SessionEndTime, DateTime::UnixEpoch());

    // A copy, so the match saved above stays as it was before it had players.
    Match running = waiting;
    for (const auto& [id, name] : {std::pair{kAnn, "Ann"}, std::pair{kBob, "Bob"}}) {
        BattlePlayerData seat;
        seat.PublicId = id;
        seat.Name = name;
        running.AddPlayer(seat);
    }
    // The pointer leads into the match, so the mark is set on the seat itself. Running comes after
    // the players are added, because it takes them into the battle data whose count is checked
    // below.
    running.GetPlayer(kBob)->IsReady = Match::Player::EState::Ready;
    running.Run(storage);
    JsonSerializer out;
    running.Save(out);
    const nlohmann::ordered_json& root = out.Root();
    EXPECT_EQ(root["BattleData"]["Players"]["Count"], 2) << "the players of its last run stay in its battle data";
    EXPECT_EQ(root["PlayersCount"], 2);
    // The ordered JSON keeps its keys as they were written, so the first key shows that the ready
    // state comes before the player's own fields. A sorted object could not tell.
    EXPECT_EQ(root["Player_1"].begin().key(), "IsReady");
    EXPECT_EQ(root["Player_1"]["IsReady"], 1);
    EXPECT_EQ(root["Player_1"]["playerName"], "Bob");
    EXPECT_FALSE(root["Player_0"].contains("IsSentToBattle")) << "what the stores keep beside a match is not in it";

    // With a player listed twice, a removal takes its first seat only.
    running.Players.push_back(running.Players.front());
    // The seats are Ann, Bob, Ann. Removing Ann takes the front one and leaves Bob and Ann, so the
    // last seat is hers.
    running.RemovePlayer(kAnn);
    ASSERT_EQ(running.Players.size(), 2u);
    EXPECT_EQ(running.Players.back().Data.Name, "Ann");

    // The text was written before Ann was doubled, so it holds Ann and Bob. It is loaded over a
    // match that was read once already, and must replace what that one held.
    loaded.Load(out);
    EXPECT_EQ(loaded.GetBattleData().Players.Count(), 2);
    EXPECT_EQ(loaded.GetPlayer(kBob)->IsReady, Match::Player::EState::Ready);
    EXPECT_EQ(loaded.Players.front().Data.Name, "Ann");
    EXPECT_EQ(loaded.State, EMatchState::Run);
    EXPECT_EQ(loaded.Duration, running.Duration);
}

TEST_F(MatchRecord, ListsAnOpenMatchWithItsCountdownsInBytesAndOnlyTheLowByteOfItsSettings) {
    RunningMatch listing;
    listing.CustomSettings = {EPlayType::WithoutBots};
    // Three hundred seconds do not fit into a byte and are written as 255, the most it can hold; a
    // start five seconds ago is written as 0, not as a wrapped negative number.
    listing.TimeToJoin = DateTime::UtcNow().AddSeconds(300);
    listing.StartTime = DateTime::UtcNow().AddSeconds(-5);
    JsonSerializer out;
    listing.Save(out);
    nlohmann::ordered_json root = out.Root();
    EXPECT_EQ(root["customSettings"], 2);
    EXPECT_EQ(root["timeToJoin"], 255);
    EXPECT_EQ(root["startTime"], 0);

    // 0x0101 is 257. Only its low byte, 1, is read, and that is VersusBots; the higher bits are
    // dropped without an error.
    root["customSettings"] = 0x0101;
    JsonSerializer in;
    in.Read(root.dump());
    RunningMatch read;
    read.Load(in);
    EXPECT_EQ(read.CustomSettings.PlayType, EPlayType::VersusBots);
}

}  // namespace
}  // namespace lobby_service
