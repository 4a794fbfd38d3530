/*
 * Tests the throttle that thins out warnings and errors by source and interval. A Scope names the
 * source of the lines written while it lives; the throttle lets some through, counts the rest and
 * reports the counts on Flush or at its end. Time comes from a callback over a local variable, so
 * the tests move the clock by assignment.
 */
#include "engine/log_throttle.h"

#include "engine/text/format.h"
#include "support/engine/engine_test.h"

namespace engine {
namespace {

using LogThrottles = EngineTest;

TEST_F(LogThrottles, ASourceWritesOneLineAndOneCountPerInterval) {
    double now = 0;
    // Declared outside the inner block so that it outlives the throttle and catches what its
    // destructor writes.
    const LogCapture lines(ELogSeverity::Info);
    {
        LogThrottle throttle({.IntervalSeconds = 60, .SourcesPerInterval = 2}, [&] { return now; });
        const auto writeFrom = [&](const std::string& source, int times) {
            const LogThrottle::Scope from(throttle, source);
            for (int line = 0; line < times; ++line) EngineLog::Warning("bad datagram");
            EngineLog::Info("an info line is never held back");
        };
        writeFrom("10.0.0.1", 1000);
        writeFrom("10.0.0.2", 1);
        writeFrom("10.0.0.3", 5);  // past the sources of their own: it shares a line with the rest
        writeFrom("10.0.0.4", 5);
        EngineLog::Warning("outside any scope");
        // Three warnings pass: one each for the first two sources and one shared by the other two.
        // Four info lines and the line outside any scope pass untouched.
        EXPECT_EQ(lines.Lines().size(), 3u + 4 + 1);

        now = 61;
        throttle.Flush();
        writeFrom("10.0.0.2", 2);  // a new interval
        EXPECT_THAT(lines.Lines(),
                    testing::IsSupersetOf({"10.0.0.1: 999 more warnings and errors in the last 61 s",
                                           "other sources: 9 more warnings and errors in the last 61 s"}));
        // This source held nothing back in the first interval, so it gets no count line, and its
        // second interval is still open.
        EXPECT_THAT(lines.Lines(), testing::Not(testing::Contains(testing::StartsWith("10.0.0.2:"))));
    }
    EXPECT_THAT(lines.Lines(), testing::Contains("10.0.0.2: 1 more warnings and errors in the last 0 s"))
        << "what is held back is written at the end";
    EXPECT_EQ(std::ranges::count(lines.Lines(), "bad datagram"), 3 + 1);
}

TEST_F(LogThrottles, ABudgetHoldsAllSourcesTogetherToItsBytesCountIncluded) {
    constexpr size_t kBudget = 300;
    double now = 0;
    const LogCapture lines(ELogSeverity::Warning);
    LogThrottle throttle({.IntervalSeconds = 60, .BytesPerInterval = kBudget}, [&] { return now; });
    const auto flood = [&] {
        for (int source = 0; source < 40; ++source) {
            const LogThrottle::Scope from(throttle, Format("10.0.0.{0}", source));
            for (int line = 0; line < 3; ++line) EngineLog::Warning("[Host] - a join names no seat of this session");
        }
        EngineLog::Warning("the server's own line, outside any scope");
    };
    const auto bytes = [&] {
        size_t all = 0;
        // Counts each line as printed, with prefix and line end; sizeof includes the closing NUL,
        // hence the - 1.
        for (const std::string& line : lines.Lines()) all += sizeof "warning: \n" - 1 + line.size();
        return all;
    };
    flood();
    now = 60;
    throttle.Flush();
    EXPECT_EQ(std::ranges::count(lines.Lines(), "the server's own line, outside any scope"), 1);
    // The line outside any scope is taken out, as the budget is for lines written within scopes.
    // The final count line stays in the sum.
    EXPECT_LE(bytes() - (sizeof "warning: \n" - 1 + 41), kBudget);
    EXPECT_EQ(std::ranges::count(lines.Lines(), "[Host] - a join names no seat of this session"), 3);
    // The 40 sources write 3 lines each, 120 in all, of which 3 were let through.
    EXPECT_EQ(lines.Lines().back(), "117 more warnings and errors of clients in the last 60 s");

    flood();  // each interval has the budget anew
    EXPECT_EQ(std::ranges::count(lines.Lines(), "[Host] - a join names no seat of this session"), 6);
}

}  // namespace
}  // namespace engine
