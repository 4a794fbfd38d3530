#include <thread>

#include "engine/platform/folders.h"
#include "engine/text/format.h"
#include "support/core/core_test.h"
#include "support/engine/web_server_stub.h"
#include "support/gamedata/redis_server.h"
#include "support/lobby_host/game_requests.h"
#include "support/net/server_process.h"

namespace lobby_host {
namespace {

constexpr int kLinesPerMinute = 8;

/// Two lobby hosts of two workers each on one Redis, as a deployment runs them, and clients that send them garbage.
class LobbyLog : public core::CoreTest {
protected:
    LobbyLog() {
        for (auto& host : _hosts) {
            const uint16_t port = FindFreePort();
            host = std::make_unique<net::ChildProcess>(
                Folders::Program() + "/brasswhistle-lobby", std::vector<std::string>{},
                net::ChildProcess::Settings{{"LOBBY_PORT", std::to_string(port)},
                                            {"LOBBY_WORKERS", "2"},
                                            {"LOBBY_LOG_LINES_PER_MINUTE", std::to_string(kLinesPerMinute)},
                                            {"BATTLE_HOST", "127.0.0.1"},
                                            {"BATTLE_STORAGE_TYPE", "db"},
                                            {"BATTLE_STORAGE_LOCATION", _redis.Location()}});
            _ports.push_back(port);
        }
        for (const uint16_t port : _ports) {
            EXPECT_TRUE(WaitReallyUntil([&] { return PostToLoopback(port, "/profile/x", "").Status != 0; }, 120));
        }
    }

    /// What the hosts have written so far, both together.
    size_t LoggedBytes() {
        size_t bytes = 0;
        for (const auto& host : _hosts) bytes += host->Output().size();
        return bytes;
    }

    std::string Logged() {
        std::string all;
        for (const auto& host : _hosts) all += host->Output();
        return all;
    }

    /// Garbage from that many addresses, from a thread for each, to both hosts by turns.
    int SendGarbage(int addresses, std::chrono::seconds duration) {
        std::atomic<int> sent = 0;
        std::vector<std::jthread> senders;
        senders.reserve(addresses);
        const auto end = std::chrono::steady_clock::now() + duration;
        for (int address = 0; address < addresses; ++address) {
            senders.emplace_back([&, address] {
                const std::string from = Format("127.0.1.{0}", 10 + address);
                for (int number = 0; std::chrono::steady_clock::now() < end; ++number) {
                    PostToLoopback(_ports[number % _ports.size()], "/profile/x", "{\"garbage\": " + from, from);
                    ++sent;
                }
            });
        }
        senders.clear();
        return sent;
    }

private:
    gamedata::RedisServer _redis;
    std::array<std::unique_ptr<net::ChildProcess>, 2> _hosts;
    std::vector<uint16_t> _ports;
};

class LobbyLogUnderGarbage : public LobbyLog, public testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Addresses, LobbyLogUnderGarbage, testing::Values(1, 40));

TEST_P(LobbyLogUnderGarbage, TheDeploymentKeepsToItsLinesAMinuteAndCountsTheRest) {
    constexpr auto kAttack = std::chrono::seconds(120);
    // The minutes that the attack touches, each with its lines and one line of the count.
    constexpr int kMinutes = 3;
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const size_t before = LoggedBytes();
    const int sent = SendGarbage(GetParam(), kAttack);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const size_t written = LoggedBytes() - before;
    std::printf("%d garbage requests from %d addresses in %lld s: the hosts wrote %zu bytes\n", sent, GetParam(),
                static_cast<long long>(kAttack.count()), written);
    EXPECT_GT(sent, 1000);
    EXPECT_LE(written, size_t{kMinutes} * 1100) << Logged().substr(before);
    // What was held back is counted, at the first line of a later minute.
    EXPECT_NE(Logged().find("that clients caused were held back since the last count"), std::string::npos);
}

}  // namespace
}  // namespace lobby_host
