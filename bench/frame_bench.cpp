// Draws a sixteen-seat offline match off screen, and prints what a frame costs as one line of JSON: the game's thread
// while every frame is drawn, and the game's own code alone, over as many frames again with the drawing switched off.
// Beside the cost it prints how many bodies the physics moved in those undrawn frames: fallen figures are most of what
// a frame's cost follows, and a change elsewhere that makes the match play otherwise can bring more of them into the
// measured frames.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <sys/resource.h>

#include "engine/backend/backend.h"
#include "engine/physics/physics.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "gamedata/design_data.h"
#include "support/client_boot/offline_game.h"

namespace boot {
namespace {

constexpr EntityType kSixteenSeats{0xC00A};
constexpr double kSeatsFillSeconds = 25;

double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return 1e3 * static_cast<double>(now.tv_sec) + 1e-6 * static_cast<double>(now.tv_nsec);
}

/// The bodies of the physics over some frames, a frame on average.
struct BodyLoad {
    void Add(const BodyCounts& counts) {
        ++Frames;
        Bodies += counts.Bodies;
        Awake += counts.Awake;
        Contacts += counts.Contacts;
    }
    std::string Json() const {
        const double frames = std::max(Frames, 1);
        return fmt::format(R"("bodies": {:.1f}, "awake_bodies": {:.1f}, "contacts": {:.1f})", Bodies / frames,
                           Awake / frames, Contacts / frames);
    }

    int Frames = 0;
    double Bodies = 0, Awake = 0, Contacts = 0;
};

class FrameBench final : public OfflineGame {
public:
    FrameBench(double seconds, bool undrawnOnly, std::string picture, uint64_t seed)
        : _seconds(seconds), _undrawnOnly(undrawnOnly), _picture(std::move(picture)) {
        MatchSeed = seed;
    }

    void TestBody() override {
        Backend backend(WindowOptions{.Title = "frame_bench", .Width = 1280, .Height = 720, .OffScreen = true});
        BootToLobby();
        const int level = kSixteenSeats.RequiredInfo<MatchInfo>().LevelLock();
        lobby_service::Game::Internal::GetProfileCacheRef().StatsMut().SetXp(
            Game::Info().Levels().GetExperience(level));
        EnterMatch(kSixteenSeats);
        StepSeconds(kSeatsFillSeconds);

        const int frames = static_cast<int>(_seconds / FrameSeconds);
        if (_undrawnOnly) {
            Step(frames);  // the same stretch of the match as the drawn frames, so that the same one is measured
            const double ownMilliseconds = MeasureUndrawn(frames);
            fmt::print(R"({{"own_code_ms_per_frame": {:.2f}, {}}})"
                       "\n",
                       ownMilliseconds / frames, _load.Json());
            return;
        }
        double gameMilliseconds = 0;
        int drawCalls = 0;
        const auto start = std::chrono::steady_clock::now();
        std::shared_ptr<Texture> picture;
        for (int frame = 0; frame < frames; ++frame) {
            const double before = ThreadMilliseconds();
            Step();
            gameMilliseconds += ThreadMilliseconds() - before;
            picture = Graphics::CaptureScreen();  // reading the picture back makes the renderer finish it
            drawCalls += Graphics::Current().Stats.DrawCalls;
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (!_picture.empty()) Save(*picture);
        const double ownMilliseconds = MeasureUndrawn(frames);

        fmt::print(R"({{"game_ms_per_frame": {:.2f}, "own_code_ms_per_frame": {:.2f}, "draw_calls": {}, )"
                   R"("fps": {:.1f}, "rss_mb": {}, {}}})"
                   "\n",
                   gameMilliseconds / frames, ownMilliseconds / frames, drawCalls / frames, frames / elapsed.count(),
                   ResidentMegabytes(), _load.Json());
    }

    /// The game's thread over `frames` frames with nothing drawn: the renderer's threads and what it leaves in the
    /// caches no longer weigh on them. The bodies are counted between the frames, outside what is measured.
    double MeasureUndrawn(int frames) {
        double milliseconds = 0;
        for (int frame = 0; frame < frames; ++frame) {
            const double before = ThreadMilliseconds();
            StepUndrawn();
            milliseconds += ThreadMilliseconds() - before;
            _load.Add(Physics::CountBodies());
        }
        return milliseconds;
    }

    /// One frame with nothing drawn. Never inlined, so that a profiler may collect this function alone.
    [[gnu::noinline]] void StepUndrawn() { Step(); }

private:
    void Save(const Texture& picture) const {
        const Bytes png = picture.EncodePng();
        std::ofstream(_picture, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    static long ResidentMegabytes() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss / 1024;
    }

    double _seconds;
    bool _undrawnOnly;
    std::string _picture;
    BodyLoad _load;
};

}  // namespace
}  // namespace boot

int main(int argc, char** argv) {
    try {
        CLI::App options(
            "Plays a sixteen-seat offline match off screen and prints what a frame costs: the game's thread a frame "
            "while each is drawn, the game's own code a frame with the drawing switched off, draw calls, frames a "
            "second and memory");
        double seconds = 20;
        options.add_option("--seconds", seconds, "Seconds of the match measured each way")->check(CLI::PositiveNumber);
        bool undrawnOnly = false;
        options.add_flag("--undrawn-only", undrawnOnly,
                         "Only the frames with the drawing switched off, as under a profiler, where the software "
                         "renderer would take hours");
        std::string picture;
        options.add_option("--picture", picture,
                           "A PNG file to save the last drawn frame in, to compare two builds by");
        uint64_t seed = 1;
        options.add_option("--seed", seed,
                           "The seed of the game's chances from the moment the battle's world is there: one seed plays "
                           "one match, whatever the lobby drew before it");
        CLI11_PARSE(options, argc, argv);

        boot::FrameBench bench(seconds, undrawnOnly, std::move(picture), seed);
        bench.TestBody();
        return bench.Errors.Lines().empty() ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "frame_bench: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
