#include <algorithm>
#include <chrono>
#include <future>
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
    // About a kilobyte a minute, the line that counts what was held back included.
    constexpr size_t kBytesAMinute = 1024;
    // The budget's minutes are the clock's, and a flood takes each one's lines as it begins: what the hosts wrote is
    // read half a second before each minute ends, so that each reading holds one minute's lines.
    constexpr auto kBeforeTheMinute = std::chrono::milliseconds(500);
    using Clock = std::chrono::system_clock;
    const auto nextReading = [&] {
        return std::chrono::ceil<std::chrono::minutes>(Clock::now() + kBeforeTheMinute) - kBeforeTheMinute;
    };
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // An attack that began in a reading's last moments would give its minute's lines to the next.
    while (nextReading() - Clock::now() < std::chrono::seconds(2)) std::this_thread::sleep_for(kBeforeTheMinute);
    const size_t before = LoggedBytes();
    std::future<int> sent = std::async(std::launch::async, [&] { return SendGarbage(GetParam(), kAttack); });
    std::vector<size_t> minutes;
    size_t read = before;
    const auto takeReading = [&] {
        const size_t now = LoggedBytes();
        minutes.push_back(now - read);
        read = now;
    };
    for (auto reading = nextReading(); sent.wait_until(reading) == std::future_status::timeout;
         reading = nextReading()) {
        takeReading();
        std::this_thread::sleep_for(kBeforeTheMinute);  // past the minute's end, so that the next one is a minute on
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    takeReading();
    const size_t written = LoggedBytes() - before;
    const size_t fullest = *std::ranges::max_element(minutes);
    const int requests = sent.get();
    std::printf(
        "%d garbage requests from %d addresses in %lld s: the hosts wrote %zu bytes, %zu in the fullest minute\n",
        requests, GetParam(), static_cast<long long>(kAttack.count()), written, fullest);
    EXPECT_GT(requests, 1000);
    EXPECT_LE(fullest, kBytesAMinute) << Logged().substr(before);
    // What was held back is counted, at the first line of a later minute.
    EXPECT_NE(Logged().find("that clients caused were held back since the last count"), std::string::npos);
}

}  // namespace
}  // namespace lobby_host
