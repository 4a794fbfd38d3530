// Runs battles of sixteen bots on a shipped map, with their snapshots encoded, as fast as it can.

#include <cstdio>
#include <ctime>
#include <numeric>

#include <CLI/CLI.hpp>
#include <sys/resource.h>

#include "modes/session/game_mode_data.h"
#include "support/battle/battle_test.h"
#include "support/battle/bot_battles.h"

namespace battle {
namespace {

// Keeps a fixed number of bot battles going at once and prints one line of JSON with the CPU cost
// of a tick. The constructor starts the battles and steps the world until their seats fill, so
// that Run times only a busy server. Each tick then replaces finished battles, steps the world and
// adds up new kills, which show how much fighting the cost paid for.
constexpr EntityType kEightAgainstEight{0xC00A};
constexpr uint8_t kLevel = 30;

// CPU time of the whole process, every thread included, so only the difference between two calls
// means anything.
double CpuMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return time.tv_sec * 1e3 + time.tv_nsec / 1e6;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes; it is a peak, so the warm-up counts too.
    return usage.ru_maxrss / 1024.0;
}

/// A server that is always full: a battle that ends is followed by the next.
class BattleBench final : public BattleTest {
public:
    // Session ids start at 1, hence one slot more than there are sessions.
    explicit BattleBench(int sessions) : _world(StartWorld(kEightAgainstEight)), _kills(sessions + 1) {
        SyncToNobody(_world);
        // Bots take their seats, and then enter one by one.
        const auto isFull = [](const auto& session) {
            return EntitiesWorld::EnumerateMobs(session.second->SessionId()).Count() == PlayerId::PlayersCapacity;
        };
        constexpr double kLongestWarmUp = 15;
        RefillSessions();
        static_cast<void>(StepUntil(
            [&] { return std::ranges::all_of(EntitiesWorld::EnumerateSessions(false), isFull); }, kLongestWarmUp));
        // The result is dropped: this call only sets the baseline, so that warm-up kills stay out
        // of Run's total.
        CountKills();
    }

    void Run(double seconds) {
        std::vector<double> costs;
        int kills = 0;
        for (int tick = 0; tick < RoundToInt(seconds / kTick); ++tick) {
            const double start = CpuMilliseconds();
            // Inside the timed span, so a tick that starts a new battle bears its cost.
            RefillSessions();
            Step();
            costs.push_back(CpuMilliseconds() - start);
            kills += CountKills();
        }
        // The 99th percentile is read by index: of 600 ticks, the cost at 594.
        std::ranges::sort(costs);
        std::printf(
            "{\"ticks\": %zu, \"kills\": %d, \"cpu_ms_per_tick\": %.4f, \"p99_ms_per_tick\": %.4f, \"rss_mb\": %.1f}\n",
            costs.size(), kills, std::reduce(costs.begin(), costs.end()) / costs.size(), costs[costs.size() * 99 / 100],
            PeakMegabytes());
    }

private:
    void TestBody() override {}

    void RefillSessions() {
        for (uint16_t id = 1; id < _kills.size(); ++id) {
            if (!EntitiesWorld::SessionExists(id)) StartBotBattle(_world, id, kEightAgainstEight, kLevel);
        }
    }

    /// Since the last call.
    int CountKills() {
        int fresh = 0;
        for (uint16_t id = 1; id < _kills.size(); ++id) {
            int kills = 0;
            for (const ScoreRecord& record : EntitiesWorld::GetGameSession(id).Score.Table.GetScores())
                kills += record.Kills;
            // A new battle under the same id starts its scores afresh: after 40, a total of 3 adds
            // 0 and becomes the baseline, and 5 then adds 2.
            fresh += std::max(0, kills - std::exchange(_kills[id], kills));
        }
        return fresh;
    }

    GameWorld& _world;
    std::vector<int> _kills;  // by session id
};

}  // namespace
}  // namespace battle

int main(int argc, char** argv) {
    try {
        int sessions = 1;
        double seconds = 60;
        CLI::App options("Measures what a tick of the battle server costs");
        options.add_option("--sessions", sessions, "Battles side by side")
            ->check(CLI::Range(1, battle::MobId::SessionsCapacity - 1));
        options.add_option("--seconds", seconds, "Simulated time")->check(CLI::Range(1.0, 1e6));
        CLI11_PARSE(options, argc, argv);

        battle::BattleBench bench(sessions);
        bench.Run(seconds);
        // Errors gathered during the run fail the process, even though the figures are already
        // printed.
        return bench.Errors.Lines().empty() ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "battle_bench: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
