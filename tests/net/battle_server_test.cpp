/*
 * Starts real battle server processes and judges them from outside: by the text they print, their
 * exit codes, and the status they leave in storage. The fixture's helpers poll a ServerProcess
 * until a text or an exit turns up, and read the status through the same storage interface,
 * pointed at a throwaway Redis. The tests that use storage go from start through the active state
 * to an ordered end, then cover a configuration fetched over HTTP and starts that must fail. The
 * first test starts no process and checks the naming rule directly.
 */
#include <chrono>
#include <set>
#include <thread>

#include "engine/platform/deployment.h"
#include "engine/text/format.h"
#include "gamedata/runtime/environment.h"
#include "gamedata/storage/battle_storage.h"
#include "net/manager/battle_server_supervisor.h"
#include "support/engine/web_server_stub.h"
#include "support/gamedata/redis_server.h"
#include "support/net/server_process.h"

namespace net {
namespace {

constexpr double kPatience = 120;

class BattleServer : public EngineTest {
public:
    bool Hear(ServerProcess& server, std::string_view text, double seconds = kPatience) {
        return WaitReallyUntil([&] { return server.HasSaid(text); }, seconds);
    }
    // Gives -2 when the time runs out with the server still running, so a hang reads differently
    // from the codes 0 and 1 that the tests expect.
    int AwaitExit(ServerProcess& server, double seconds = kPatience) {
        return WaitReallyUntil([&] { return server.ExitCode().has_value(); }, seconds) ? *server.ExitCode() : -2;
    }
    // Reads storage from the test's own process, so UseAsBattleStorage must have been called
    // first. The record's key is the port and a fixed suffix, as in "7000:default"; a server with
    // no record gives an empty string.
    static std::string StatusOf(const ServerProcess& server) {
        const auto record = IBattleStorage::Create()->GetOneBattleServer(std::to_string(server.Port()) + ":default");
        return record ? record->Status : "";
    }
    static size_t Count(const std::string& text, std::string_view part) {
        size_t count = 0;
        // The search resumes one character after each hit, so overlapping hits count too: "aa" is
        // found twice in "aaa".
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
        return count;
    }
};

TEST_F(BattleServer, ItsPublicNameMustBeginAsItsRegionSaysUnlessItHasNone) {
    struct Case {
        const char* Host;
        const char* Countries;
        bool IsCorrect;
    };
    const Case cases[] = {{"ew1-a.example", "default", true},  {"us1-a.example", "us;ca", true},
                          {"ew1-a.example", "us", false},      {"us1-a.example", "default", false},
                          {"eu2-a.example", "default", false}, {"", "us", true}};
    const auto check = [](const Case& each) {
        Deployment::Set("BATTLE_HOST", each.Host);
        // The environment is read again after each change of the deployment, so that both it and
        // the stat carry the host of the case.
        Environment::Current().ReadEnvFromDeployment();
        BattleServerStat stat;
        stat.BattleHost = each.Host;
        stat.ServiceCountries = each.Countries;
        EXPECT_EQ(BattleServerSupervisor::IsConfigCorrect(stat), each.IsCorrect) << each.Host << " " << each.Countries;
    };
    for (const Case& each : cases) check(each);
    // A prefix set in the deployment takes the place of the usual one: the numeric host now passes
    // for the default region, and the ew1 name that passed before fails.
    Deployment::Set("HOST_PREFIX_DEFAULT", "203.0.113.");
    check({"203.0.113.7", "default", true});
    check({"ew1-a.example", "default", false});
    // These settings are reached through static calls and would stay for later tests in the
    // process, so the test leaves an ew1 prefix and no host behind.
    Deployment::Set("HOST_PREFIX_DEFAULT", "ew1");
    Deployment::Set("BATTLE_HOST", "");
    Environment::Current().ReadEnvFromDeployment();
}

TEST_F(BattleServer, RegistersIdlesCheaplyAndQuitsAtOnceWhenTerminated) {
    // Declared before the server, so it is destroyed after it and the storage is there for the
    // server's whole life.
    const RedisServer redis;
    redis.UseAsBattleStorage();
    ServerProcess server({{"BATTLE_STORAGE_TYPE", "db"}, {"BATTLE_STORAGE_LOCATION", redis.Location() + ":0"}});

    // The checks that follow do not wait, so they count on this line coming after the state is
    // announced and stored.
    ASSERT_TRUE(Hear(server, "supervisor:users:0:sessions:0\n")) << server.Output();
    EXPECT_TRUE(server.HasSaid("supervisor:state:active\n"));
    EXPECT_FALSE(server.HasSaid("state:out")) << "a server without a host name stands alone";
    EXPECT_EQ(StatusOf(server), "active");

    constexpr double kIdleSeconds = 10;
    const double used = server.ProcessorSeconds();
    std::this_thread::sleep_for(std::chrono::duration<double>(kIdleSeconds));
    // Processor time over wall time: 0.05 s used during the 10 s of sleep gives 0.005, or half a
    // percent.
    const double share = (server.ProcessorSeconds() - used) / kIdleSeconds;
    RecordProperty("IdleProcessorPercent", std::to_string(share * 100));
    RecordProperty("IdleResidentMegabytes", std::to_string(server.ResidentMegabytes()));
#if !__has_feature(address_sanitizer)
    // The limits are left out under the address sanitizer, whose own bookkeeping costs time and
    // memory; the figures are recorded either way.
    EXPECT_LT(share, 0.01);
    EXPECT_LT(server.ResidentMegabytes(), 40);
#endif

    server.Type("terminate");
    // Ten seconds instead of the usual patience, because quitting at once is what is being tested.
    EXPECT_EQ(AwaitExit(server, 10), 0) << server.Output();
    EXPECT_TRUE(server.HasSaid("supervisor:terminate\n"));
    EXPECT_EQ(StatusOf(server), "stopped");
}

TEST_F(BattleServer, RetiresWhenToldAndQuitsOnceIdleWhateverBecomesOfItsInput) {
    const RedisServer redis;
    redis.UseAsBattleStorage();
    ServerProcess server({{"BATTLE_STORAGE_TYPE", "db"}, {"BATTLE_STORAGE_LOCATION", redis.Location() + ":0"}});
    ASSERT_TRUE(Hear(server, "supervisor:users:0:sessions:0\n")) << server.Output();

    server.Type("exit");
    // One string spans both lines, so the state must follow directly on the command's echo.
    ASSERT_TRUE(Hear(server, "supervisor:exit\nsupervisor:state:out\n"));
    // Closing the input after the order shows that the end of input neither hastens nor prevents
    // the retirement.
    server.EndInput();
    const auto told = std::chrono::steady_clock::now();
    std::set<std::string> statuses;
    // Each poll also notes the stored status, since "out" is a passing state that "stopped" has
    // replaced by the time the process is gone.
    const auto hasQuit = [&] {
        statuses.insert(StatusOf(server));
        return server.ExitCode().has_value();
    };
    ASSERT_TRUE(WaitReallyUntil(hasQuit, kPatience));
    const auto retired = std::chrono::steady_clock::now() - told;

    EXPECT_EQ(*server.ExitCode(), 0) << server.Output();
    // The clock starts after the reply was heard, so the measured time can fall short of the real
    // one but not exceed it by that delay.
    EXPECT_GT(retired, std::chrono::seconds(38));
    EXPECT_TRUE(statuses.contains("out")) << "offered no more for its last seconds";
    EXPECT_EQ(StatusOf(server), "stopped");
    EXPECT_GE(Count(server.Output(), "supervisor:state:out\n"), 2u) << "again at its next check";
}

TEST_F(BattleServer, TakesItsStorageFromTheScalerAndKeepsThePasswordOutOfItsLog) {
    constexpr std::string_view kPassword = "brass-4-whistle";
    const RedisServer redis{std::string(kPassword)};
    WebServerStub scaler(*this);
    // The server is given no storage settings, just the scaler's address, and it logs at trace
    // level so that a leaked password would have every chance to show.
    ServerProcess server({{"SCALER", scaler.Address()}, {"HOSTTYPE", "prod"}}, {"--log", "trace"});
    // Answers the server's request and returns its text. The doubled braces are Format's escape
    // for single ones, which leaves {0} and {1} as the places to fill.
    const std::string request = scaler.ServeGet(
        200,
        Format(R"({{"BATTLE_STORAGE_LOCATION": "{0}:0", "BATTLE_STORAGE_PASS": "{1}"}})", redis.Location(), kPassword));
    EXPECT_NE(request.find("GET /GetEnv/prod/"), std::string::npos) << request;

    ASSERT_TRUE(Hear(server, "supervisor:state:active\n")) << server.Output();
    // Needed for StatusOf in this process; the server has already found the storage by itself.
    redis.UseAsBattleStorage();
    EXPECT_EQ(StatusOf(server), "active");
    // Shows that the arrival of the settings was logged, so the password's absence is not due to
    // silence.
    EXPECT_TRUE(server.HasSaid("Receive environment json"));
    EXPECT_FALSE(server.HasSaid(kPassword)) << server.Output();

    ServerProcess refused({{"SCALER", scaler.Address()}});
    scaler.ServeGet(503, "");
    EXPECT_EQ(AwaitExit(refused), 1);
    EXPECT_TRUE(refused.HasSaid("HTTP Error")) << refused.Output();
}

TEST_F(BattleServer, SaysWhyItCannotServeAndFails) {
    // Stays alive through the loop below, holding the port that the second case asks for.
    ServerProcess first;
    ASSERT_TRUE(Hear(first, "state:active")) << first.Output();
    // A free port has no listener, so a connection to this address fails; the same text is then
    // expected in the error.
    const std::string nobody = "127.0.0.1:" + std::to_string(FindFreePort());
    const std::pair<ServerProcess::Settings, std::string_view> cases[] = {
        {{{"BATTLE_MAP", "atlantis"}, {"BATTLE_STORAGE_TYPE", "ram"}}, "can not find map atlantis"},
        {{{"BATTLE_PORTS", std::to_string(first.Port())}, {"BATTLE_STORAGE_TYPE", "ram"}}, "Cannot listen on UDP port"},
        {{{"BATTLE_STORAGE_TYPE", "db"}, {"BATTLE_STORAGE_LOCATION", nobody + ":0"}}, nobody},
    };
    for (const auto& [settings, reason] : cases) {
        ServerProcess server(settings);
        EXPECT_EQ(AwaitExit(server), 1) << reason;
        EXPECT_TRUE(server.HasSaid(reason)) << server.Output();
        // Besides the start's word that its bundles are all installed and none is to be downloaded.
        const size_t installed = Count(server.Output(), "DownloadBundles: no bundles for download\n");
        // Every line but the bundle notices is counted: three line ends of which two are notices
        // leave the one line allowed.
        EXPECT_EQ(Count(server.Output(), "\n") - installed, 1u) << "one clear line: " << server.Output();
        EXPECT_FALSE(server.HasSaid("state:active"));
    }
}

}  // namespace
}  // namespace net
