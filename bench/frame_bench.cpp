// Draws a sixteen-seat offline match off screen, and prints what a frame costs as one line of JSON.

#include <chrono>
#include <ctime>

#include <fmt/core.h>
#include <sys/resource.h>

#include "engine/backend/backend.h"
#include "engine/render/graphics.h"
#include "gamedata/design_data.h"
#include "support/client_boot/offline_game.h"

namespace boot {
namespace {

constexpr EntityType kSixteenSeats{0xC00A};
constexpr double kSeatsFillSeconds = 25;
constexpr double kMeasuredSeconds = 20;

double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return 1e3 * static_cast<double>(now.tv_sec) + 1e-6 * static_cast<double>(now.tv_nsec);
}

class FrameBench final : public OfflineGame {
public:
    void TestBody() override {
        Backend backend(WindowOptions{.Title = "frame_bench", .Width = 1280, .Height = 720, .OffScreen = true});
        BootToLobby();
        const int level = kSixteenSeats.RequiredInfo<MatchInfo>().LevelLock();
        lobby_service::Game::Internal::GetProfileCacheRef().StatsMut().SetXp(
            Game::Info().Levels().GetExperience(level));
        EnterMatch(kSixteenSeats);
        StepSeconds(kSeatsFillSeconds);

        const int frames = static_cast<int>(kMeasuredSeconds / FrameSeconds);
        double gameMilliseconds = 0;
        int drawCalls = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < frames; ++frame) {
            const double before = ThreadMilliseconds();
            Step();
            gameMilliseconds += ThreadMilliseconds() - before;
            Graphics::CaptureScreen();  // reading the picture back makes the renderer finish it
            drawCalls += Graphics::Current().Stats.DrawCalls;
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        fmt::print(R"({{"game_ms_per_frame": {:.2f}, "draw_calls": {}, "fps": {:.1f}, "rss_mb": {}}})"
                   "\n",
                   gameMilliseconds / frames, drawCalls / frames, frames / elapsed.count(), ResidentMegabytes());
    }

private:
    static long ResidentMegabytes() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss / 1024;
    }
};

}  // namespace
}  // namespace boot

int main() {
    boot::FrameBench bench;
    bench.TestBody();
    return bench.Errors.Lines().empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
