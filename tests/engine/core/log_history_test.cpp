/*
 * Tests the log history, which holds the newest lines at or above a level, up to a set number,
 * even while printing is off.
 */
#include "engine/log_history.h"

#include "support/engine/engine_test.h"

namespace engine {
namespace {

struct LogHistories : EngineTest {
    // The history is shared state, so it is stopped here as well, where an assertion that leaves
    // the test early cannot skip it.
    ~LogHistories() override { LogHistory::Stop(); }
};

TEST_F(LogHistories, KeepTheNewestLinesFromTheirLevelUpWhetherPrintedOrNot) {
    LogHistory::Keep(ELogSeverity::Warning, 3);
    EngineLog::SetEnabled(false);
    EngineLog::Info("not kept: below the level");
    for (const std::string_view line : {"first", "second", "third"}) EngineLog::Warning(line);
    const uint64_t before = LogHistory::Version();
    EngineLog::Warning("fourth");
    EngineLog::SetEnabled(true);

    EXPECT_GT(LogHistory::Version(), before);
    ASSERT_EQ(LogHistory::Lines().size(), 3u);
    EXPECT_EQ(LogHistory::Lines().front().Text, "second");
    EXPECT_EQ(LogHistory::Lines().front().Severity, ELogSeverity::Warning);
    // Text takes the newest lines, oldest of them first, each with its severity and a line end.
    EXPECT_EQ(LogHistory::Text(2), "warning: third\nwarning: fourth\n");

    LogHistory::Keep(ELogSeverity::Info, 2);  // the console's wider net: the old lines stay, as many as fit
    EngineLog::Info("fifth");
    // Shrinking to 2 leaves third and fourth, and fifth then pushes out third.
    EXPECT_EQ(LogHistory::Text(10), "warning: fourth\ninfo: fifth\n");

    LogHistory::Stop();
    EngineLog::Warning("after the end");
    EXPECT_TRUE(LogHistory::Lines().empty());
}

}  // namespace
}  // namespace engine
