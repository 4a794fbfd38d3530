/*
 * Checks the battle storage in memory and in Redis, the Redis pipeline beneath, and the container
 * for saved profiles. The parameterized tests hold both kinds of storage to one contract: what one
 * instance writes, a second one reads. The Redis tests add what only a server can show, such as
 * expiry times, lost connections and a wrong password, and look at the keys through a separate
 * client. The profile tests cover size limits, damaged input and the drawing of keys.
 */
#include "engine/text/strings.h"
#include "framework/log/debug.h"
#include "gamedata/storage/battle_storage_ram.h"
#include "gamedata/storage/battle_storage_redis.h"
#include "gamedata/storage/redis_pipeline.h"
#include "gamedata/storage/security.h"
#include "support/gamedata/design_data_test.h"
#include "support/gamedata/redis_server.h"

namespace gamedata {
namespace {

BattleData MatchOfSession(uint32_t session) {
    BattleData match;
    match.MatchSetting = {EntityType(0xC001), 0, EMapAppearance::Day};
    match.SessionId = session;
    match.AddPlayer({.JoinBattleTime = DateTime::UtcNow(), .PublicId = PublicId(5), .Name = "Ada"});
    return match;
}

class AnyStorage : public DesignDataTest, public testing::WithParamInterface<EStorageType> {
protected:
    AnyStorage() {
        // The server has to be running and set as the battle storage before Create is called, as
        // Create takes no argument and goes by the settings. In memory no server is started, and
        // the two instances still have to share their data.
        if (GetParam() == EStorageType::DB) _server.emplace().UseAsBattleStorage();
        Lobby = IBattleStorage::Create();
        Battle = IBattleStorage::Create();
    }

    std::unique_ptr<IBattleStorage> Lobby, Battle;

private:
    std::optional<RedisServer> _server;
};

INSTANTIATE_TEST_SUITE_P(Kinds, AnyStorage, testing::Values(EStorageType::Ram, EStorageType::DB),
                         [](auto& kind) { return EnumName(kind.param); });

TEST_P(AnyStorage, TheBattleServerReadsWhatTheLobbyWrote) {
    Lobby->SetMatchData(MatchOfSession(77));
    EXPECT_EQ(Battle->GetMatchData(77).value().GetPlayer(PublicId(5)).Name, "Ada");
    EXPECT_FALSE(Battle->GetMatchData(78));
}

TEST_P(AnyStorage, ARoomIsKeptUntilItIsCleared) {
    BattleData room;
    EXPECT_FALSE(Battle->TryGetRoomData(9, room));
    Lobby->SetRoomData(9, MatchOfSession(77));
    ASSERT_TRUE(Battle->Contains(9));
    ASSERT_TRUE(Battle->TryGetRoomData(9, room));
    EXPECT_EQ(room.GetPlayer(PublicId(5)).Name, "Ada");
    Battle->ClearRoomData(9);
    EXPECT_FALSE(Lobby->Contains(9));
}

TEST_P(AnyStorage, ASharedRecordChangesOnlyWhereItHoldsWhatItsWriterRead) {
    constexpr TimeSpan kKeep = TimeSpan::FromMinutes(1);
    // SwapRecord takes the key, the value the writer last read, the new value and how long to keep
    // it. An absent expected value means the key must not exist yet, and an absent new value
    // removes it. A refused swap changes nothing: after two refusals the record is still 1, so the
    // swap to 1,2 succeeds.
    EXPECT_TRUE(Lobby->SwapRecord("pool", std::nullopt, "1", kKeep));
    EXPECT_FALSE(Battle->SwapRecord("pool", std::nullopt, "2", kKeep)) << "it was taken meanwhile";
    EXPECT_FALSE(Battle->SwapRecord("pool", "0", "2", kKeep)) << "it changed since it was read";
    EXPECT_TRUE(Battle->SwapRecord("pool", "1", "1,2", kKeep));
    const std::string keys[] = {"pool", "nothing"};
    EXPECT_THAT(Lobby->ReadRecords(keys), testing::ElementsAre(std::optional<std::string>("1,2"), std::nullopt));
    EXPECT_TRUE(Lobby->SwapRecord("pool", "1,2", std::nullopt, kKeep));
    EXPECT_FALSE(Battle->ReadRecord("pool"));
}

TEST_P(AnyStorage, AServersLatestStatusCountsUntilItIsSixSecondsOld) {
    BattleServerStat stat{.LastUpdateUTCTicks = Time::UtcMilliseconds(), .Port = 9004, .Status = "active"};
    for (stat.PlayingUsers = 0; stat.PlayingUsers < 2; ++stat.PlayingUsers) {
        // A copy is handed over, so changing stat in the loop cannot alter what is stored. The
        // second write replaces the first under the same key, leaving one server in the list.
        Task<bool> write = Battle->SetOneBattleServer("9004:default", std::make_shared<BattleServerStat>(stat));
        ASSERT_TRUE(WaitReallyUntil([&] { return write.IsDone(); }));
        EXPECT_THAT(Lobby->GetAllBattleServers(),
                    testing::ElementsAre(testing::Pair("9004:default", testing::Pointee(stat))));
    }
    EXPECT_FALSE(Lobby->GetOneBattleServer("9005:default"));
    // Only the clock moves; the status keeps its time of writing. At 5 seconds it counts as alive,
    // at exactly 6 it no longer does.
    Time::UseSteppedClock(kStartUtc + 5);
    EXPECT_TRUE(Lobby->GetOneBattleServer("9004:default")->IsAlive());
    Time::UseSteppedClock(kStartUtc + 6);
    EXPECT_FALSE(stat.IsAlive());
}

// In memory a match is kept as a copy, while every reader of a server's status holds the one stored object.
class InMemoryStorage : public DesignDataTest {};

TEST_F(InMemoryStorage, AMatchIsCopiedAndAServersStatusShared) {
    BattleStorageRam storage;
    BattleData match = MatchOfSession(77);
    storage.SetMatchData(match);
    match.Players[0].Name = "Bea";
    EXPECT_EQ(storage.GetMatchData(77).value().GetPlayer(PublicId(5)).Name, "Ada");
    auto stat = std::make_shared<BattleServerStat>(BattleServerStat{.Status = "active"});
    const Task<bool> write = storage.SetOneBattleServer("9004:default", stat);
    ASSERT_TRUE(write.IsDone());
    // The change goes through the pointer the storage returned and reaches the writer's own object
    // too, so no holder may treat a status as private.
    storage.GetOneBattleServer("9004:default")->Status = "out";
    EXPECT_EQ(storage.GetAllBattleServers().at("9004:default")->Status, "out");
    EXPECT_EQ(stat->Status, "out");
}

class RedisStorage : public DesignDataTest {
protected:
    static constexpr int kDatabase = 3;

    RedisStorage() { Server.UseAsBattleStorage(kDatabase); }
    // Redis answers TTL with whole seconds, and with a negative number when the key is gone or has
    // no expiry.
    double SecondsLeft(std::string_view key) { return static_cast<double>(Inspector.Command({"TTL", key}).Integer); }

    // Server stays declared before Inspector, whose initializer asks it for the address.
    RedisServer Server{"sesame"};
    RedisClient Inspector{Server.Address(kDatabase)};
};

TEST_F(RedisStorage, MatchesExpireAfterTheirEnd) {
    BattleStorageRedis storage;
    BattleData match = MatchOfSession(77);
    storage.SetMatchData(match);
    // A match without an end time is kept for an hour. With one, it is kept until two minutes
    // after the end: 600 + 120 = 720 seconds. Each write sets the expiry anew, and an end ten
    // minutes ago leaves at most a second.
    EXPECT_NEAR(SecondsLeft("77"), 3600, 30);
    match.SetMatchEndTime(DateTime::UtcNow().AddMinutes(10));
    storage.SetMatchData(match);
    EXPECT_NEAR(SecondsLeft("77"), 720, 30);
    match.SetMatchEndTime(DateTime::UtcNow().AddMinutes(-10));
    storage.SetMatchData(match);
    EXPECT_LE(SecondsLeft("77"), 1);
}

TEST_F(RedisStorage, TheTraceOfAMatchRecordHidesThePlayersKeys) {
    BattleData match = MatchOfSession(77);
    match.Players.Clear();
    BattlePlayerData player{.PublicId = PublicId(5), .Name = "Ada"};
    player.JoinKey = Guid::Parse("00112233-4455-6677-8899-aabbccddeeff");
    player.SessionKey = "session-secret";
    player.InstallId = "install-secret";
    player.AppKey = "app-secret";
    match.AddPlayer(player);
    BattleStorageRedis storage;
    Debug::UseSettings({LogSettings::kAllButUndefined | static_cast<int32_t>(Modules::Undefined), true});
    LogCapture log(ELogSeverity::Info);
    storage.SetMatchData(match);
    // The reader gets the real session key back: only the trace is masked, not the stored record.
    EXPECT_EQ(storage.GetMatchData(77).value().GetPlayer(PublicId(5)).SessionKey, "session-secret");
    Debug::UseSettings({});

    // The lines are joined before Take is called, so the checks below do not depend on what it
    // leaves in the log.
    const std::string lines = Join("\n", log.Lines());
    EXPECT_EQ(log.Take("[BattleStorageRedis] - SetMatchData: 77"), 1);
    EXPECT_EQ(log.Take("[BattleStorageRedis] - GetMatchData: 77"), 1);
    EXPECT_TRUE(Contains(lines, "\"pid\":5")) << lines;
    EXPECT_TRUE(Contains(lines, "\"JoinKey\":\"***\"")) << lines;
    for (const char* secret : {"00112233", "session-secret", "install-secret", "app-secret"}) {
        EXPECT_FALSE(Contains(lines, secret)) << secret;
    }
}

TEST_F(RedisStorage, RoomsOutliveALostConnection) {
    BattleStorageRedis storage;
    storage.SetRoomData(9, MatchOfSession(77));
    EXPECT_NEAR(SecondsLeft("PrivateRoom_9"), 600, 30);
    // Closes the ordinary client connections on the server side; Redis spares the one that sends
    // the command. The storage has to connect again within the next call, without the caller
    // noticing.
    Inspector.Command({"CLIENT", "KILL", "TYPE", "normal"});

    BattleData room;
    EXPECT_TRUE(storage.TryGetRoomData(9, room));
    EXPECT_EQ(room.SessionId, 77u);
    storage.ClearRoomData(9);
    EXPECT_FALSE(storage.Contains(9) || storage.TryGetRoomData(9, room));
}

TEST_F(RedisStorage, AWrongPasswordOrLocationFailsAtOnce) {
    Environment::Current().BattleStoragePass = "wrong";
    // The constructor itself must reach the server and log in, so a bad password shows at creation
    // and not at the first read. The locations lack a port, or have a port or third part that is
    // not a number.
    EXPECT_THROW(BattleStorageRedis(), RedisError);
    for (const char* location : {"host", "host:port", "host:1:x"})
        EXPECT_THROW(RedisAddress::Parse(location), std::invalid_argument);
}

TEST_F(RedisStorage, APipelineAnswersEachOfManyCommandsInFlightAndConnectsAgainAfterABreak) {
    constexpr int kCommands = 40;
    RedisPipeline pipeline(Server.Address(kDatabase));
    RedisScript suffixed("return redis.call('GET', KEYS[1]) .. ARGV[1]");
    std::vector<Task<RedisReply>> writes, reads;
    // Nothing is awaited in this loop, so up to 80 calls can be under way at once. Each read
    // follows the write of its key and must see it. The formatted keys and values are temporaries
    // that end with their statement, before the replies are awaited.
    for (int i = 0; i < kCommands; ++i) {
        writes.push_back(pipeline.Command({"SET", Format("key{0}", i), Format("value{0}", i)}));
        const std::array<std::string_view, 1> suffix{"!"};
        reads.push_back(pipeline.Run(suffixed, std::array<std::string_view, 1>{Format("key{0}", i)}, suffix));
    }
    for (Task<RedisReply>& write : writes) EXPECT_EQ(Await(std::move(write)).Text, "OK");
    for (int i = 0; i < kCommands; ++i) EXPECT_EQ(Await(std::move(reads[i])).Text, Format("value{0}!", i));

    // A Redis that forgot the script fails one call, and the next sends it whole.
    Inspector.Command({"SCRIPT", "FLUSH"});
    const auto run = [&] {
        return Await(
            pipeline.Run(suffixed, std::array<std::string_view, 1>{"key7"}, std::array<std::string_view, 1>{"?"}));
    };
    EXPECT_THROW(run(), RedisError);
    EXPECT_EQ(run().Text, "value7?");

    Inspector.Command({"CLIENT", "KILL", "TYPE", "normal"});
    // Unlike the storage above, the pipeline passes the break on: the first call fails, and the
    // next one connects again.
    EXPECT_THROW(Await(pipeline.Command({"GET", "key3"})), RedisError);
    EXPECT_EQ(Await(pipeline.Command({"GET", "key3"})).Text, "value3");
}

using ProfileContainer = EngineTest;

TEST_F(ProfileContainer, HoldsUpTo64KiBAndRefusesTheRest) {
    for (const size_t size : {0, 1, 65535})
        EXPECT_EQ(Security::Unsecure(Security::Secure(Bytes(size, 'x'))), Bytes(size, 'x'));
    const Bytes container = Security::Secure(AsBytes("level : 3"));
    EXPECT_EQ(container[0] ^ container[1], 0x5B) << "stored profiles depend on the mask";

    Bytes noise(65535);
    for (uint8_t& byte : noise) byte = static_cast<uint8_t>(Random::Range(0, 256));
    // Length is not the only limit: 65535 equal bytes fit, but as many random ones are refused.
    // 65536 bytes are too many even when all are zero.
    for (const Bytes& unfit : {noise, Bytes(65536)}) EXPECT_ANY_THROW(Security::Secure(unfit));
    // Nothing at all, a single byte, and a container short of its last byte must each throw rather
    // than give partial content.
    for (const Bytes& damaged : {Bytes(), Bytes(1), Bytes(container.begin(), container.end() - 1)})
        EXPECT_ANY_THROW(Security::Unsecure(damaged));
}

/// A save draws its key apart from the game's chances, so that saving does not move what a seeded run draws next.
TEST_F(ProfileContainer, ItsKeyLeavesTheGamesChancesAlone) {
    Random::Seed(7);
    const float unsaved = Random::Value();
    // Seeding again restarts the sequence, so the draw after sixteen saves must equal the first
    // draw. Had a save used the same generator, it would have moved on.
    Random::Seed(7);
    std::set<uint8_t> keys;
    // The first byte changes with the key. Sixteen saves are made because two alone could match by
    // chance.
    for (int save = 0; save < 16; ++save) keys.insert(Security::Secure(AsBytes("level : 3"))[0]);
    EXPECT_EQ(Random::Value(), unsaved);
    EXPECT_GT(keys.size(), 1U) << "each save draws a key of its own";
}

}  // namespace
}  // namespace gamedata
