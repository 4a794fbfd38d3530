/*
 * Checks how repeated errors are held back, per source in a ThrottledLog and per pattern for lines
 * written through Debug. The ThrottledLog tests pass in their own clock, so an interval ends
 * without waiting. LogCapture holds the written text, while Errors.Take counts the errors that
 * contain a given text.
 */
#include "framework/log/throttled_log.h"

#include "engine/tasks/task.h"
#include "framework/log/debug.h"
#include "support/engine/engine_test.h"

namespace framework {
namespace {

using ThrottledLogs = EngineTest;
using testing::Contains;
using testing::Each;
using testing::HasSubstr;
using testing::Not;

TEST_F(ThrottledLogs, ARepeatedErrorIsWrittenOncePerIntervalWithTheCountOfThoseHeldBack) {
    double now = 0;
    const LogCapture lines;
    ThrottledLog log(std::chrono::seconds(60), [&] { return now; });
    const auto garbage = [&](std::string_view client) { log.Error(client, "[Host] - garbage of {0} bytes", 7); };

    for (int i = 0; i < 5; ++i) garbage("10.0.0.1");
    garbage("10.0.0.2");  // another client's line is its own
    now += 59;
    garbage("10.0.0.1");
    EXPECT_THAT(lines.Lines(), Not(Contains(HasSubstr("more warnings and errors"))));
    // At exactly 60 s the interval is over. The summary counts five: four repeats at 0 s and one
    // at 59 s.
    now += 1;
    garbage("10.0.0.1");
    garbage("10.0.0.1");

    EXPECT_THAT(lines.Lines(),
                testing::ElementsAre("[Host] - garbage of 7 bytes", "[Host] - garbage of 7 bytes",
                                     "[Host] - garbage of {0} bytes: 5 more warnings and errors in the last 60 s",
                                     "[Host] - garbage of 7 bytes"));
    EXPECT_THAT(lines.Lines(), Each(Not(HasSubstr("10.0.0"))));
    // The summary keeps its {0} unfilled, so it does not match here.
    EXPECT_EQ(Errors.Take("garbage of 7 bytes"), 3);
}

TEST_F(ThrottledLogs, ACancellationPassedToTheExceptionLogIsNoError) {
    const LogCapture lines(ELogSeverity::Info);
    Debug::LogException(Cancelled());
    Debug::LogException(std::runtime_error("The map is broken"));
    // Both lines are captured from Info up, but only the runtime error counts as an error.
    EXPECT_EQ(lines.Lines().size(), 2u);
    EXPECT_EQ(Errors.Take("The map is broken"), 1);
}

TEST_F(ThrottledLogs, AFloodFromManySourcesSharesOneLine) {
    ThrottledLog log(std::chrono::seconds(60), [] { return 0.0; });
    constexpr int kSources = 10'000;
    for (int source = 0; source < kSources; ++source) log.Error(std::to_string(source), "[Host] - garbage");
    // The clock stands still, so no interval ends while the 10,000 sources write.
    EXPECT_LE(Errors.Take("garbage"), 257);
}

TEST_F(ThrottledLogs, AServerWritesEachPatternOncePerInterval) {
    ThrottledLog::ThrottleEveryLine(std::chrono::seconds(60));
    // The three texts differ but share one pattern, so only request 0 is written.
    for (int request = 0; request < 3; ++request) Debug::LogError("[Host] - request {0} was refused", request);
    Debug::LogError("[Host] - something else");
    // The setting is static and would otherwise carry over into later tests.
    ThrottledLog::ThrottleEveryLine(std::chrono::seconds(0));
    EXPECT_EQ(Errors.Take("[Host] - request 0 was refused"), 1);
    EXPECT_EQ(Errors.Take("[Host] - something else"), 1);
}

}  // namespace
}  // namespace framework
