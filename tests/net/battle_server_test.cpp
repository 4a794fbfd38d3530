#include "gamedata/storage/battle_storage.h"
#include "support/engine/web_server_stub.h"
#include "support/gamedata/redis_server.h"
#include "support/net/server_process.h"

namespace net {
namespace {

constexpr double kPatience = 120;

class BattleServer : public EngineTest {
public:
    bool Hear(ServerProcess& server, std::string_view text) {
        return WaitReallyUntil([&] { return server.HasSaid(text); }, kPatience);
    }
    int AwaitExit(ServerProcess& server) {
        return WaitReallyUntil([&] { return server.ExitCode().has_value(); }, kPatience) ? *server.ExitCode() : -2;
    }
};

TEST_F(BattleServer, RegistersObeysItsSupervisorAndLeavesALastRecord) {
    const RedisServer redis;
    redis.UseAsBattleStorage();
    ServerProcess server({{"BATTLE_STORAGE_TYPE", "db"}, {"BATTLE_STORAGE_LOCATION", redis.Location() + ":0"}});
    const auto record = [&] {
        return IBattleStorage::Create()->GetOneBattleServer(std::to_string(server.Port()) + ":default").value();
    };

    ASSERT_TRUE(Hear(server, "supervisor:users:0:sessions:0\n")) << server.Output();
    EXPECT_TRUE(server.HasSaid("supervisor:state:active\n"));
    EXPECT_FALSE(server.HasSaid("state:out")) << "a server without a host name stands alone";
    EXPECT_EQ(record().Status, "active");

    server.Type("exit");
    ASSERT_TRUE(Hear(server, "supervisor:exit\nsupervisor:state:out\n"));
    server.Type("terminate");
    EXPECT_EQ(AwaitExit(server), 0) << server.Output();
    EXPECT_EQ(record().Status, "stopped");
}

TEST_F(BattleServer, SaysWhyItCannotServeAndFails) {
    ServerProcess first;
    ASSERT_TRUE(Hear(first, "state:active")) << first.Output();
    const std::string nobody = "127.0.0.1:" + std::to_string(FindFreeTcpPort());
    const std::pair<ServerProcess::Settings, std::string_view> cases[] = {
        {{{"BATTLE_MAP", "atlantis"}}, "can not find map atlantis"},
        {{{"BATTLE_PORTS", std::to_string(first.Port())}}, "Cannot listen on UDP port"},
        {{{"BATTLE_STORAGE_TYPE", "db"}, {"BATTLE_STORAGE_LOCATION", nobody + ":0"}}, nobody},
    };
    for (const auto& [settings, reason] : cases) {
        ServerProcess server(settings);
        EXPECT_EQ(AwaitExit(server), 1) << reason;
        EXPECT_TRUE(server.HasSaid(reason)) << server.Output();
        EXPECT_FALSE(server.HasSaid("state:active"));
    }
}

}  // namespace
}  // namespace net
