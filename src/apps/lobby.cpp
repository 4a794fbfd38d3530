#include <fmt/core.h>

#include "engine/frame/frame_loop.h"
#include "engine/frame/runtime.h"
#include "engine/platform/deployment.h"
#include "engine/platform/folders.h"
#include "engine/platform/launch_options.h"
#include "engine/register_types.h"
#include "engine/types/type_builder.h"
#include "lobby_host/run.h"

namespace {

using namespace engine;

int Serve(LaunchOptions options) {
    const Runtime runtime;
    if (options.SaveDir.empty()) options.SaveDir = Folders::Save();  // a temporary one: no player's files are touched
    if (options.LogLevel.empty()) options.LogLevel = "warning";      // whatever the game's own switch says
    options.Apply();
    engine::RegisterTypes(TypeRegistry::Current());
    const Task<> host = lobby_host::RunLobbyHost();
    return FrameLoop::Run();
}

}  // namespace

int main(int argc, char** argv) {
    LaunchOptions options;
    if (const auto exitCode = options.Parse(argc, argv, "Brasswhistle's lobby host")) return *exitCode;
    try {
        // The settings are read here for the workers' count and port, and again by each worker.
        if (!options.SettingsFile.empty()) engine::Deployment::Load(options.SettingsFile);
        return lobby_host::RunLobbyWorkers([&] { return Serve(options); });
    } catch (const std::exception& error) {
        fmt::print(stderr, "brasswhistle-lobby: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
