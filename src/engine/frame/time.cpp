#include "engine/frame/time.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/frame/runtime.h"

namespace engine {
namespace {

struct Clocks {
    std::chrono::steady_clock::time_point Start = std::chrono::steady_clock::now();
    double Scaled = 0;
    double Unscaled = 0;
    float Delta = 0;
    float UnscaledDelta = 0;
    float Scale = 1;
    float MaxDelta = 1.0f / 3;
    float FixedDelta = 0.02f;
    int Frame = 0;
    std::optional<double> SteppedUtcAtStart;  // seconds
    int SteppedLocalOffset = 0;               // seconds ahead of UTC
};

Clocks& TheClocks() {
    return Service<Clocks>();
}

}  // namespace

float Time::Delta() {
    return TheClocks().Delta;
}

float Time::UnscaledDelta() {
    return TheClocks().UnscaledDelta;
}

float Time::Now() {
    return static_cast<float>(NowPrecise());
}

float Time::UnscaledNow() {
    return static_cast<float>(UnscaledPrecise());
}

float Time::Real() {
    return static_cast<float>(RealPrecise());
}

double Time::RealPrecise() {
    const Clocks& clocks = TheClocks();
    if (clocks.SteppedUtcAtStart) return clocks.Unscaled;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - clocks.Start).count();
}

double Time::NowPrecise() {
    return TheClocks().Scaled;
}

double Time::UnscaledPrecise() {
    return TheClocks().Unscaled;
}

int Time::FrameCount() {
    return TheClocks().Frame;
}

float Time::Scale() {
    return TheClocks().Scale;
}

void Time::SetScale(float scale) {
    TheClocks().Scale = scale > 0 ? scale : 0;
}

float Time::MaxDelta() {
    return TheClocks().MaxDelta;
}

void Time::SetMaxDelta(float seconds) {
    TheClocks().MaxDelta = seconds;
}

float Time::FixedDelta() {
    return TheClocks().FixedDelta;
}

void Time::SetFixedDelta(float seconds) {
    TheClocks().FixedDelta = seconds;
}

int64_t Time::UtcMilliseconds() {
    const Clocks& clocks = TheClocks();
    if (clocks.SteppedUtcAtStart) return std::llround((*clocks.SteppedUtcAtStart + clocks.Unscaled) * 1000);
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

int Time::LocalOffsetSeconds() {
    if (IsStepped()) return TheClocks().SteppedLocalOffset;
    const std::time_t now = UtcSeconds();
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff);
}

void Time::UseSteppedClock(int64_t utcSeconds, int localOffsetSeconds) {
    TheClocks().SteppedUtcAtStart = static_cast<double>(utcSeconds) - TheClocks().Unscaled;
    TheClocks().SteppedLocalOffset = localOffsetSeconds;
}

bool Time::IsStepped() {
    return TheClocks().SteppedUtcAtStart.has_value();
}

void Time::BeginFrame(double seconds) {
    Clocks& clocks = TheClocks();
    const double scaled = std::min<double>(seconds, clocks.MaxDelta) * clocks.Scale;
    ++clocks.Frame;
    clocks.Unscaled += seconds;
    clocks.Scaled += scaled;
    clocks.UnscaledDelta = static_cast<float>(seconds);
    clocks.Delta = static_cast<float>(scaled);
}

}  // namespace engine
