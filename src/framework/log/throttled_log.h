#pragma once

#include <chrono>
#include <mutex>
#include <unordered_map>

#include "engine/log.h"
#include "framework/log/debug.h"

namespace framework {

/// Writes an error that may come again and again, such as one that a client's garbage causes, at most once per
/// interval for each source and text; the next line that passes says how many were held back. Safe on any thread.
///
///     _refusals.Error(address, "[Host] - a request without a session was refused");
///
/// The source only tells the repeats apart and is never written, so it may be an address or a session.
class ThrottledLog : Pinned {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit ThrottledLog(std::chrono::seconds interval = std::chrono::seconds(60),
                          Clock clock = &std::chrono::steady_clock::now)
        : _interval(interval), _clock(std::move(clock)) {}

    /// From now on, a warning or error of `Debug` whose pattern (its text before the arguments) was written within
    /// the interval is held back, and the next one that passes tells how many were: for a server, whose clients can
    /// make it repeat a line at will. An interval of 0 writes every line again.
    static void ThrottleEveryLine(std::chrono::seconds interval);
    /// The throttle of `Debug`'s lines; none at first.
    static ThrottledLog* OfEveryLine();

    void Error(std::string_view source, Debug::Text text, const auto&... args) {
        if (const std::optional<int> held = Pass(source, text)) {
            // Straight to the engine's log: the game's own repeats are held back by their pattern, and this one's
            // pattern would be another's.
            EngineLog::Error(Counted(sizeof...(args) == 0 ? std::string(text) : Format(text, args...), *held));
        }
    }

    /// How many were held back since the last line of that source and text, when this one is to be written.
    std::optional<int> Pass(std::string_view source, std::string_view text);
    /// The line, with the count of those held back before it.
    std::string Counted(std::string line, int held) const;

private:
    struct Entry {
        std::chrono::steady_clock::time_point Written;
        int Held = 0;
    };

    std::chrono::seconds _interval;
    Clock _clock;
    std::mutex _mutex;
    std::unordered_map<std::string, Entry> _entries;
};

}  // namespace framework
