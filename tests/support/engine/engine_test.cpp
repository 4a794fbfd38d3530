/*
 * Gives each test an engine run of its own, on a clock that advances by `FrameSeconds` a frame.
 * The waits all come down to `Step` and measure their limits in simulated time.
 */
#include "support/engine/engine_test.h"

#include <thread>

#include <malloc.h>

#include "engine/random.h"
#include "engine/register_types.h"
#include "engine/types/type_builder.h"

namespace engine {

size_t HeapInUse() {
    const auto heap = mallinfo2();
    // `mallinfo2` counts large blocks that are mapped on their own apart from the rest.
    return heap.uordblks + heap.hblkhd;
}

LogCapture::LogCapture(ELogSeverity least)
    : _listener(EngineLog::AddListener(least, [this](auto, std::string_view line) { _lines.emplace_back(line); })) {}

LogCapture::~LogCapture() {
    EngineLog::RemoveListener(_listener);
}

int LogCapture::Take(std::string_view text) {
    return static_cast<int>(std::erase_if(_lines, [&](auto& line) { return line.find(text) != std::string::npos; }));
}

EngineTest::EngineTest() {
    RestartEngine();
}

EngineTest::~EngineTest() {
    // The run ends first, so that errors logged during its shutdown count too.
    _runtime.reset();
    EXPECT_THAT(Errors.Lines(), testing::IsEmpty());
}

void EngineTest::RestartEngine() {
    // Read before the old run goes, so that time carries on across a restart.
    const int64_t now = _runtime ? Time::UtcSeconds() : kStartUtc;
    _runtime.reset();
    _runtime.emplace();
    Time::UseSteppedClock(now);
    Random::Seed(1);
    engine::RegisterTypes(TypeRegistry::Current());
}

void EngineTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) FrameLoop::Step(FrameSeconds);
}

void EngineTest::StepSeconds(double seconds) {
    // Rounding could turn 6 frames into 6.0000000001, which would step 7 without the small
    // subtraction.
    Step(CeilToInt(seconds / FrameSeconds - 1e-6));
}

bool EngineTest::StepUntil(const std::function<bool()>& done, double seconds) {
    for (const double end = Time::UnscaledPrecise() + seconds; !done(); Step()) {
        if (Time::UnscaledPrecise() >= end) return false;
    }
    return true;
}

bool EngineTest::WaitReallyUntil(const std::function<bool()>& done, double seconds) {
    const auto doneOrPause = [&] {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::duration<double>(FrameSeconds));
        return false;
    };
    return StepUntil(doneOrPause, seconds);
}

}  // namespace engine
