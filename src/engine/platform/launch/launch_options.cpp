// In a folder of its own, so that the option library's large header is compiled only when this file changes.

#include "engine/platform/launch_options.h"

#include <CLI/CLI.hpp>

#include "engine/frame/runtime.h"
#include "engine/log.h"
#include "engine/platform/deployment.h"
#include "engine/platform/folders.h"
#include "engine/random.h"
#include "engine/text/parse.h"
#include "engine/text/strings.h"
#include "engine/version.h"

namespace engine {
namespace {

// `Parse` checks the option against this map and `Apply` looks the name up in it, so a level that
// passed the check is sure to be found.
const std::map<std::string, ELogSeverity>& LogLevels() {
    static const std::map<std::string, ELogSeverity> levels = {{"trace", ELogSeverity::Trace},
                                                               {"info", ELogSeverity::Info},
                                                               {"warning", ELogSeverity::Warning},
                                                               {"error", ELogSeverity::Error},
                                                               {"off", ELogSeverity::Off}};
    return levels;
}

// Returns one side of a size that was split at the "x": "1280x720" gives 1280 for index 0 and 720
// for index 1. A wrong number of parts or a text that is no number counts as 0, which the range
// check then refuses, so every bad input ends in the same error.
int WindowSide(const std::vector<std::string>& sides, size_t index) {
    constexpr int kSmallest = 64;
    constexpr int kLargest = 16384;
    const int side = sides.size() == 2 ? TryParse<int>(sides[index]).value_or(0) : 0;
    if (side < kSmallest || side > kLargest) throw CLI::ValidationError("--window", "expected a size such as 1280x720");
    return side;
}

}  // namespace

// Binds the options straight to the fields, so a field whose option is absent keeps the value it
// had. When an exit code comes back, some fields may already be filled in.
std::optional<int> LaunchOptions::Parse(int argc, const char* const* argv, std::string_view description) {
    // Runs inside `app.parse`, so the error that `WindowSide` throws reaches the handler below
    // like the library's own.
    const auto readWindow = [this](const std::string& size) {
        const std::vector<std::string> sides = SplitAny(size, "xX");
        WindowWidth = WindowSide(sides, 0);
        WindowHeight = WindowSide(sides, 1);
    };
    // A program may be started with no arguments at all, not even its name.
    CLI::App app{std::string(description), argc > 0 ? Files::NameOf(argv[0]) : ""};
    app.set_version_flag("--version", "Brasswhistle " + std::string(Version()));
    app.add_option("--save-dir", SaveDir, "Where the profile and the preferences are kept")->option_text("DIR");
    app.add_option("--settings", SettingsFile, "Deployment settings, as KEY=VALUE lines")
        ->check(CLI::ExistingFile)
        ->option_text("FILE");
    app.add_option_function<std::string>("--window", readWindow, "The size of the window")->option_text("WxH");
    app.add_flag("--fullscreen", Fullscreen, "Fill the screen");
    app.add_flag("--headless", Headless, "Run without picture and sound");
    app.add_option("--scene", Scene, "Start in this scene")->option_text("NAME");
    app.add_option("--scenario", Scenario, "Play a scripted scenario")->check(CLI::ExistingFile)->option_text("FILE");
    app.add_option("--screenshot", Screenshot, "Save a picture and quit; needs no display")->option_text("FILE");
    app.add_option("--screenshot-after", ScreenshotAfter, "When to take it, in game time")->option_text("SECONDS");
    app.add_option("--seed", Seed, "Make chance repeatable")->option_text("N");
    app.add_option("--log", LogLevel, "Log from this level up: trace, info, warning, error or off")
        ->check(CLI::IsMember(LogLevels()))
        ->option_text("LEVEL");
    app.add_flag("--dump-types", DumpTypes, "Print the types, their fields and their marks as JSON, and quit");
    try {
        app.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::ParseError& stop) {
        constexpr int kUsageError = 2;
        // The library reports help and version as exceptions too. `exit` prints the text and
        // returns 0 for those two; its various codes for real errors all become 2.
        return app.exit(stop) == 0 ? 0 : kUsageError;
    }
}

void LaunchOptions::Apply() const {
    // Stores a copy; later changes to this object do not reach the running program.
    Current() = *this;
    // An empty level must not be looked up, as `at` throws for a name that is not in the map.
    if (!LogLevel.empty()) EngineLog::Force(LogLevels().at(LogLevel));
    // The seed is optional and not a number with a special value, so `--seed 0` is a seed like any
    // other.
    if (Seed) Random::Seed(*Seed);
    Folders::SetSave(SaveDir.empty() ? Folders::DefaultSave() : SaveDir);
    if (!SettingsFile.empty()) Deployment::Load(SettingsFile);
}

LaunchOptions& LaunchOptions::Current() {
    return Service<LaunchOptions>();
}

}  // namespace engine
