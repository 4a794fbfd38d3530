#include <csignal>
#include <thread>

#include "engine/platform/files.h"
#include "engine/platform/folders.h"
#include "support/net/server_process.h"

namespace boot {
namespace {

using namespace engine;

/// The game as a player runs it: its own process, stopped by a signal the way a desktop or a terminal stops it.
class ClientProcess : public EngineTest {
protected:
    static constexpr double kBootSeconds = 120;  // software drawing on a loaded machine

    /// Starts the game headless on the save folder and the script, and waits until it has logged `awaited`.
    std::unique_ptr<net::ChildProcess> Start(const std::string& script, std::string_view awaited) {
        const std::string file = Save.PathOf("start.scenario");
        Files::WriteText(file, script);
        auto game = std::make_unique<net::ChildProcess>(
            Folders::Program() + "/brasswhistle",
            std::vector<std::string>{"--headless", "--save-dir", Save.PathOf("save"), "--log", "info", "--scenario",
                                     file},
            net::ChildProcess::Settings{{"ALSOFT_DRIVERS", "null"}, {"FRESH_PROFILES_SKIP_ONBOARDING", "true"}});
        const auto waited = std::chrono::steady_clock::now();
        while (!game->HasSaid(awaited) && !game->ExitCode() &&
               std::chrono::steady_clock::now() - waited < std::chrono::duration<double>(kBootSeconds)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(game->HasSaid(awaited)) << game->Output();
        return game;
    }

    /// Ends it as `signal` would, and expects the clean exit of the quit path.
    static void Stop(net::ChildProcess& game, int signal) {
        kill(game.Id(), signal);
        const auto sent = std::chrono::steady_clock::now();
        while (!game.ExitCode() && std::chrono::steady_clock::now() - sent < std::chrono::seconds(30)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(game.ExitCode(), 0) << game.Output();
    }

    TemporaryFolder Save;
};

TEST_F(ClientProcess, AGuestStoppedRightAfterSigningInIsStillSignedInAtTheNextStart) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        Files::Delete(Save.PathOf("save"));
        // Stopped once the sign-in is kept, which is some frames after the click on a loaded machine.
        auto first = Start("pause 1\nclick Agree\nclick Guest\n", "BootClient: Load Lobby");
        Stop(*first, signal);

        // A setting changed in the last moment is written by the stop, not by the delayed save.
        auto second = Start("wait lobby\nclick Settings\nclick GameSettings\nclick GraphicsTab\nclick ShowFps\n",
                            "click to ShowFps, result True");
        EXPECT_FALSE(second->HasSaid("auth window")) << second->Output();
        Stop(*second, signal);
        EXPECT_NE(Files::TryReadText(Save.PathOf("save/preferences.txt")).value_or("").find("ShowFps"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace boot
