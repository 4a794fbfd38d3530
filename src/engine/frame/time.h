#pragma once

#include "engine/basics.h"

namespace engine {

/// The clocks, in seconds. Only the real and the UTC clock move within a frame.
class Time {
public:
    /// The length of the last frame, capped and scaled.
    static float Delta();
    static float UnscaledDelta();
    /// The sum of the scaled frame times.
    static float Now();
    static float UnscaledNow();
    /// Since the start of the run.
    static float Real();
    static double RealPrecise();
    static double NowPrecise();
    static double UnscaledPrecise();
    static int FrameCount();

    static float Scale();
    static void SetScale(float scale);
    /// The cap on the scaled clock's step; a third of a second at first.
    static float MaxDelta();
    static void SetMaxDelta(float seconds);
    /// The step of FixedUpdate and of the physics; 0 switches both off.
    static float FixedDelta();
    static void SetFixedDelta(float seconds);

    /// Since 1970-01-01 00:00 UTC.
    static int64_t UtcMilliseconds();
    static int64_t UtcSeconds() { return UtcMilliseconds() / 1000; }
    /// What the local time is ahead of UTC.
    static int LocalOffsetSeconds();

    /// Unhooks the real and UTC clocks from the machine: from now on they move only with the frames, in a zone that is
    /// the given seconds ahead of UTC. Call it again to jump to another date or offset, as a summer-time change does.
    static void UseSteppedClock(int64_t utcSeconds, int localOffsetSeconds = 0);
    static bool IsStepped();

private:
    friend class FrameLoop;
    static void BeginFrame(double seconds);
};

}  // namespace engine
