/*
 * Runs the game client from its command line to its exit code. Play sets up the runtime, the save
 * folder and the types in that order, since each later step relies on the earlier ones. It then
 * either prints the types and stops, or loads the first scene and steps frames. Those frames run
 * in the ordinary loop, or for a fixed count when a screenshot is wanted. Exceptions out of Play
 * end in main as a message and a failing exit code.
 */
#include <fmt/core.h>

#include "battle/map/map.h"
#include "boot/client_boot.h"
#include "boot/register_types.h"
#include "engine/backend/backend.h"
#include "engine/frame/frame_loop.h"
#include "engine/platform/deployment.h"
#include "engine/platform/files.h"
#include "engine/platform/folders.h"
#include "engine/platform/launch_options.h"
#include "engine/register_types.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_dump.h"
#include "gamedata/json/document_types.h"
#include "services/outside/crash_reports.h"

namespace {

using namespace engine;

constexpr int kScreenshotFramesPerSecond = 60;

int TakeScreenshot(const LaunchOptions& options) {
    // Half a second gives 30 steps. Zero still gives one, so that a frame has run before the
    // capture.
    const int frames = std::max(RoundToInt(options.ScreenshotAfter * kScreenshotFramesPerSecond), 1);
    for (int frame = 0; frame < frames && !Application::QuitRequested(); ++frame) {
        // Each step advances by a fixed time, so the moment captured does not hang on the
        // machine's speed.
        FrameLoop::Step(1.0 / kScreenshotFramesPerSecond);
    }
    Files::Write(options.Screenshot, Graphics::CaptureScreen()->EncodePng());
    return Application::ExitCode();
}

/// An online service's profile replaces the local one, so each service gets a save folder of its own.
void KeepOnlineCareerApart() {
    std::string service = Deployment::Get("INIT_URL");
    if (service.empty()) return;
    // Everything but letters and digits becomes an underscore, so "a.b:80/x" gives the single
    // folder name "a_b_80_x". The unsigned parameter matters, as isalnum is undefined for negative
    // values.
    std::replace_if(service.begin(), service.end(), [](unsigned char letter) { return !std::isalnum(letter); }, '_');
    Folders::SetSave(Folders::DefaultSave() + "/online/" + service);
}

int Play(const LaunchOptions& options) {
    const Runtime runtime;
    options.Apply();
    // A folder named in the options wins over the service's. This must be settled before the next
    // line asks for the save folder.
    if (options.SaveDir.empty()) KeepOnlineCareerApart();
    services::LocalCrashReports::Install(Folders::Save());
    engine::RegisterTypes(TypeRegistry::Current());
    boot::RegisterClientTypes(TypeRegistry::Current());
    if (options.DumpTypes) {
        fmt::print("{}", engine::DumpTypes(TypeRegistry::Current(), gamedata::DesignClasses()));
        return EXIT_SUCCESS;
    }

    const bool takesScreenshot = !options.Screenshot.empty();
    // Declared after the runtime, so it is destroyed before it. It stays empty in a headless run.
    std::optional<Backend> backend;
    if (!options.Headless) {
        backend.emplace(WindowOptions{.Title = "Brasswhistle",
                                      .Icon = "icons/brand/window.png",
                                      .Width = options.WindowWidth,
                                      .Height = options.WindowHeight,
                                      .FullScreen = options.Fullscreen,
                                      .OffScreen = takesScreenshot});
    }
    Scenes::Load(options.Scene.empty() ? boot::ClientBoot::kScene : options.Scene);
    // A map's scene is played as it stands: the boot comes beside it, and skips the lobby.
    if (Scenes::Find<battle::Map>(true)) Scenes::Load(boot::ClientBoot::kScene, ELoadMode::Additive);
    return takesScreenshot ? TakeScreenshot(options) : FrameLoop::Run();
}

}  // namespace

int main(int argc, char** argv) {
    LaunchOptions options;
    if (const auto exitCode = options.Parse(argc, argv, "Brasswhistle, a shooter of long rifles")) return *exitCode;
    try {
        return Play(options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "brasswhistle: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
