#pragma once

#include <deque>

#include "engine/log.h"

namespace engine {

/// The last lines of the process's log, kept in memory for the screens that show or send them. Any thread may write.
class LogHistory {
public:
    struct Line {
        ELogSeverity Severity = ELogSeverity::Info;
        std::string Text;
    };

    /// Starts keeping lines from `least` up, at most `capacity` of them; called again, it changes both.
    static void Keep(ELogSeverity least, size_t capacity);
    /// Stops and forgets.
    static void Stop();
    static bool IsKeeping();

    /// The oldest first.
    static std::vector<Line> Lines();
    /// The last `count` lines as text, one a line with its level.
    static std::string Text(size_t count);
    /// Grows with every line kept, so that a screen sees whether there is something new.
    static uint64_t Version();
    static void Clear();
};

/// "trace", "info", "warning", "error": how the log names a level.
std::string_view SeverityLabel(ELogSeverity severity);

}  // namespace engine
