#pragma once

#include <chrono>

#include "engine/log_throttle.h"
#include "framework/log/debug.h"

namespace framework {

/// Writes an error that may come again and again, such as one that a client's garbage causes, once per interval for
/// each source and pattern; the count of those held back follows in a line of its own, under the pattern. A face over
/// the engine's `LogThrottle`, as the lobby host uses it. Safe on any thread.
///
///     _refusals.Error(address, "[Host] - a request without a session was refused");
///
/// The source only tells the repeats apart and is never written, so it may be an address or a session.
class ThrottledLog : Pinned {
public:
    explicit ThrottledLog(std::chrono::seconds interval = std::chrono::seconds(60), LogThrottle::Clock clock = {});

    /// From now on, a warning or error of `Debug` whose pattern (its text before the arguments) was written within
    /// the interval is held back and counted: for a server, whose clients can make it repeat a line at will. An
    /// interval of 0 writes every line again.
    static void ThrottleEveryLine(std::chrono::seconds interval);
    /// The throttle of `Debug`'s lines; none at first.
    static ThrottledLog* OfEveryLine();

    void Error(std::string_view source, Debug::Text text, const auto&... args) {
        if (Admit(source, text)) {
            // Straight to the engine's log: the game's own repeats are held back by their pattern, and this one's
            // pattern would be another's.
            EngineLog::Error(sizeof...(args) == 0 ? std::string(text) : Format(text, args...));
        }
    }

    /// Whether the line of that source and pattern is to be written now.
    bool Admit(std::string_view source, std::string_view text);

private:
    LogThrottle _throttle;
};

}  // namespace framework
