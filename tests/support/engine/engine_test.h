#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/object.h"

namespace engine {

/// Bytes in use on the heap. The sanitizers' allocator reports none; there the leak check stands in.
size_t HeapInUse();

/// Collects what is logged while it lives.
class LogCapture : Pinned {
public:
    explicit LogCapture(ELogSeverity least = ELogSeverity::Warning);
    ~LogCapture();

    const std::vector<std::string>& Lines() const { return _lines; }
    /// Removes the lines that hold `text`, and returns how many there were.
    int Take(std::string_view text);

private:
    std::vector<std::string> _lines;
    int _listener;
};

/// A fresh run with the engine's types, a fixed seed and a clock that moves only when the test steps it.
/// A logged error fails the test, unless the test takes it: `EXPECT_EQ(Errors.Take("no such map"), 1)`.
class EngineTest : public testing::Test {
public:
    static constexpr int64_t kStartUtc = 1'800'007'200;  // Friday 2027-01-15 10:00
    static constexpr double kFrame = 1.0 / 60;

    EngineTest();
    ~EngineTest() override;

    void Step(int frames = 1);
    void StepSeconds(double seconds);
    /// Steps until `done` holds, and returns false if it doesn't within that many simulated seconds.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& done, double seconds = 60);
    /// The same for what happens outside, on sockets or in other processes: each frame takes its real time.
    [[nodiscard]] bool WaitReallyUntil(const std::function<bool()>& done, double seconds = 30);

    /// Steps until the task ends, and returns its result.
    template <class T>
    T Await(Task<T> task, double seconds = 60) {
        if (!StepUntil([&] { return task.IsDone(); }, seconds)) throw std::runtime_error("The task did not end");
        return task.Result();
    }

    /// Ends the run and begins another, as a restart of the program would. Set the save folder again afterwards.
    void RestartEngine();

    LogCapture Errors{ELogSeverity::Error};
    double FrameSeconds = kFrame;

private:
    std::optional<Runtime> _runtime;
};

}  // namespace engine
