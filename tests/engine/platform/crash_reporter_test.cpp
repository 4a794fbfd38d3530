#include "engine/platform/crash_reporter.h"

#include <csignal>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/log.h"
#include "engine/platform/files.h"
#include "support/engine/engine_test.h"

namespace engine {
namespace {

using testing::HasSubstr;
using testing::Not;

class CrashReports : public EngineTest {
protected:
    /// Runs `crash` in a child that has a reporter on `Folder`, and returns how the child ended.
    int CrashAChild(const std::function<void()>& crash) {
        const pid_t child = fork();
        if (child == 0) {
            EngineLog::Force(ELogSeverity::Warning);  // only printed lines are kept
            CrashReporter::Install(Folder.Path());
            CrashReporter::SetLogBufferSize(CrashReporter::kDefaultLogLines);
            CrashReporter::SetUserMetadata("Player", "Ash\nof the hills");
            CrashReporter::SetUserMetadata("Uid", "1001");
            CrashReporter::SetUserMetadata("Player", "Ash");
            for (int line = 0; line < 30; ++line) EngineLog::Warning("line " + std::to_string(line) + ".");
            crash();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    /// The one report in the folder.
    std::string Report() const {
        std::vector<std::string> names = Files::List(Folder.Path());
        std::erase_if(names, [](const std::string& name) { return !name.starts_with("crash-"); });
        if (names.size() != 1) return "reports: " + std::to_string(names.size());
        return Files::ReadText(Folder.PathOf(names.front()));
    }

    TemporaryFolder Folder;
};

TEST_F(CrashReports, ACrashedChildLeavesItsMetadataLastLinesAndBacktrace) {
    // Raised rather than caused, so that the sanitizers' own checks do not end the child first.
    const int status = CrashAChild([] { raise(SIGSEGV); });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);  // the report does not hide how the process died

    const std::string report = Report();
    EXPECT_THAT(report, HasSubstr("Cause: signal SIGSEGV"));
    // The header names the program and its version; the metadata holds only what the game set.
    EXPECT_THAT(report, HasSubstr("Metadata:\nPlayer: Ash\nUid: 1001\n"));
    EXPECT_THAT(report, HasSubstr("Log, the last 20 lines:\nwarning: line 10.\n"));
    EXPECT_THAT(report, HasSubstr("warning: line 29.\n"));
    EXPECT_THAT(report, Not(HasSubstr("line 9.")));
    EXPECT_THAT(report, Not(HasSubstr("Exception:")));
    const std::string trace = report.substr(report.find("Backtrace:\n"));
    EXPECT_GE(std::count(trace.begin(), trace.end(), '\n'), 3) << trace;
}

TEST_F(CrashReports, AnUncaughtExceptionIsNamedWhenCapturedAndTheNextStartTellsWhereTheReportsLie) {
    const int status = CrashAChild([] {
        CrashReporter::SetCaptureExceptions(true);
        std::thread([] { throw std::runtime_error("the magazine jammed"); }).join();
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    const std::string report = Report();
    EXPECT_THAT(report, HasSubstr("Cause: uncaught exception\nException: the magazine jammed\n"));
    EXPECT_THAT(report, HasSubstr("Player: Ash"));

    // The next start, in another child so that this process keeps its own handlers.
    const std::string told = Folder.PathOf("told.txt");
    const pid_t next = fork();
    if (next == 0) {
        std::string lines;
        EngineLog::AddListener(ELogSeverity::Warning,
                               [&](ELogSeverity, std::string_view line) { lines += std::string(line) + "\n"; });
        CrashReporter::Install(Folder.Path());
        CrashReporter::Install(Folder.Path());  // a report is told of once
        Files::WriteText(told, lines);
        _exit(0);
    }
    int nextStatus = 0;
    waitpid(next, &nextStatus, 0);
    EXPECT_TRUE(WIFEXITED(nextStatus) && WEXITSTATUS(nextStatus) == 0) << "the reporter disturbs no ordinary run";
    const std::string lines = Files::ReadText(told);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
    EXPECT_THAT(lines, HasSubstr("A crash left its report at " + Folder.Path() + "/crash-"));
}

}  // namespace
}  // namespace engine
