#pragma once

#include "engine/basics.h"

namespace engine {

/// What the command line asks for.
struct LaunchOptions {
    std::string SaveDir;  // empty for the default one
    std::string SettingsFile;
    int WindowWidth = 1280;
    int WindowHeight = 720;
    bool Fullscreen = false;
    bool Headless = false;
    std::string Scene;
    std::string Scenario;
    std::string Screenshot;     // a PNG file to draw into, in place of opening a window
    float ScreenshotAfter = 1;  // seconds of game time
    std::optional<uint32_t> Seed;
    std::string LogLevel;    // "trace", "info", "warning", "error" or "off"; empty leaves the log to the game
    bool DumpTypes = false;  // print the described types for the design tools, and quit

    /// Fills in what the arguments name. When the program should stop instead (help, version, a bad option), prints
    /// why and returns its exit code.
    std::optional<int> Parse(int argc, const char* const* argv, std::string_view description);
    /// Makes these the options of the running program: sets the log, the seed, the save folder and the settings.
    void Apply() const;

    /// The options of the running program; the defaults until `Apply`.
    static LaunchOptions& Current();
};

}  // namespace engine
