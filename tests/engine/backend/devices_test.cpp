/*
 * Starts the window and sound back ends on machines that lack a display or a sound card. Each
 * check sets the environment, creates the device and returns a bool, which ExpectInFreshProcess
 * turns into the exit code of a child process and compares there.
 */
#include <cstdlib>

#include "engine/backend/backend.h"
#include "engine/frame/frame_loop.h"
#include "support/engine/engine_test.h"

namespace engine {
namespace {

using Devices = EngineTest;
using testing::ExitedWithCode;

/// Runs `check` in a new process, since the libraries read their environment only once.
template <class Check>
void ExpectInFreshProcess(Check check) {
    // In this style the child runs the test program anew instead of going on from a fork, so no
    // library has read the environment yet. _Exit then ends it without running destructors or exit
    // handlers.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(check() ? EXIT_SUCCESS : EXIT_FAILURE), ExitedWithCode(EXIT_SUCCESS), "");
}

AudioSource& SourceOfAShortBeep() {
    auto& source = Object::Create("Speaker").Add<AudioSource>();
    source.Clip = std::make_shared<AudioClip>(AudioClip{.Samples = std::vector<int16_t>(400)});
    return source;
}

TEST_F(Devices, AMissingDisplayIsReportedInOneLine) {
    ExpectInFreshProcess([] {
        // SDL_VIDEODRIVER goes too, because it could name a driver that needs no display.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
        try {
            const Backend backend({});
            return false;
        } catch (const DisplayError& error) {
            const std::string_view message = error.what();
            return message.starts_with("No display") && message.find('\n') == std::string_view::npos;
        }
    });
}

TEST_F(Devices, WithoutASoundCardSoundsStillRunTheirCourse) {
    ExpectInFreshProcess([this] {
        setenv("ALSOFT_DRIVERS", "none", 1);
        SoundDevice device;
        AudioSource& source = SourceOfAShortBeep();
        source.Play();
        device.Update();
        // The source keeps its own time: it counts as playing while the device plays nothing, and
        // it ends two frames later.
        const bool playedSilently = source.IsPlaying() && device.PlayingCount() == 0;
        Step(2);
        return playedSilently && !source.IsPlaying();
    });
}

TEST_F(Devices, ASoundShorterThanAFrameIsHeardAndALoopLastsUntilItIsStopped) {
    ExpectInFreshProcess([this] {
        setenv("ALSOFT_DRIVERS", "null", 1);
        SoundDevice device;
        AudioSource& source = SourceOfAShortBeep();
        source.Loop = true;
        source.Play();
        source.PlayOneShot(source.Clip);
        // A whole frame passes before the device first looks, longer than the beep lasts, and the
        // device must still start it beside the loop.
        Step();
        device.Update();
        const bool bothStarted = device.PlayingCount() == 2;
        // From here each frame updates the device, so the wait below can see the one-shot end and
        // leave the loop.
        FrameLoop::At(EPhase::Draw).Connect(&device, &SoundDevice::Update);
        const bool loopStays = WaitReallyUntil([&] { return device.PlayingCount() == 1; });
        source.Stop();
        Step();
        return bothStarted && loopStays && device.PlayingCount() == 0;
    });
}

}  // namespace
}  // namespace engine
