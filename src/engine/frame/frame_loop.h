#pragma once

#include "engine/lifetime/signal.h"

namespace engine {

/// The points of a frame, in order.
enum class EPhase : uint8_t {
    Events,       // the back end and the sockets are polled
    Pointers,     // pointer events reach the interface
    FixedUpdate,  // none or several times a frame, after the components' FixedUpdate
    Update,       // after the components' Update
    Entities,
    Animation,
    LateUpdate,  // after the components' LateUpdate
    Layout,
    Draw,
    EndOfFrame,  // just before what was destroyed goes
};
inline constexpr size_t kPhaseCount = static_cast<size_t>(EPhase::EndOfFrame) + 1;

/// Runs the frames.
class FrameLoop {
public:
    /// Fires at that point of every frame. What a listener throws is logged.
    static Signal<>& At(EPhase phase);

    /// Runs one frame that is `seconds` after the last.
    static void Step(double seconds);
    /// Runs frames until the application quits, also by Ctrl-C or SIGTERM, and returns the exit code.
    /// On a stepped clock it does not sleep.
    static int Run();

    /// Run sleeps to keep to this; 0 or less for no limit. 60 at first.
    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();
};

/// The life of the program as a whole.
class Application {
public:
    /// Ends the run after this frame, unless a listener of WantsToQuit objects.
    static void Quit(int exitCode = 0);
    static bool QuitRequested();
    static int ExitCode();
    /// Tells the components and the listeners of Quitting, once. FrameLoop::Run and the end of a run do it.
    static void AnnounceQuit();
    static bool IsQuitting();
    /// Tells the components that the program goes to the background, or is back.
    static void SetPaused(bool paused);

    /// A listener sets the flag to false to keep the program running.
    static Signal<bool&>& WantsToQuit();
    static Signal<>& Quitting();
    static Signal<>& LowMemory();
    static Signal<const std::string&>& DeepLinkActivated();
};

}  // namespace engine
