#pragma once

#include "engine/basics.h"

namespace engine {

/// Leaves a report in the player's folder when the process dies of a fatal signal or an uncaught exception: the
/// metadata set so far, the last lines that the log printed, and a backtrace. The next start logs where it lies.
///
/// Everything the report holds is written out ahead, as it changes, so that the signal handler only copies buffers
/// with write(2).
class CrashReporter {
public:
    static constexpr int kDefaultLogLines = 20;
    static constexpr int kMostLogLines = 64;
    /// Older reports beyond these are removed at the next start.
    static constexpr int kKeptReports = 10;

    /// From now on fatal signals and uncaught exceptions leave a report in `folder` (made if missing); first logs the
    /// reports that earlier runs left there and have not been told of. A later call moves the folder.
    static void Install(std::string_view folder);
    static bool IsInstalled();
    /// The file that a crash of this run writes; empty before Install.
    static std::string ReportPath();

    /// How many of the last printed lines a report keeps, up to kMostLogLines.
    static void SetLogBufferSize(int lines);
    /// Whether a report names the uncaught exception that ended the run; otherwise it says only that one did.
    static void SetCaptureExceptions(bool capture);
    /// Shown as "key: value" in the order first set; setting a key again replaces its value.
    static void SetUserMetadata(std::string_view key, std::string_view value);
};

}  // namespace engine
