#pragma once

#include <chrono>
#include <mutex>
#include <unordered_map>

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

    void Error(std::string_view source, Debug::Text text, const auto&... args) {
        if (const std::optional<int> held = Pass(source, text)) {
            const std::string line = sizeof...(args) == 0 ? std::string(text) : Format(text, args...);
            if (*held == 0) return Debug::LogError("{0}", line);
            Debug::LogError("{0} ({1} more like it in the last {2} s)", line, *held, _interval.count());
        }
    }

private:
    struct Entry {
        std::chrono::steady_clock::time_point Written;
        int Held = 0;
    };

    /// How many were held back since the last line, when this one is to be written.
    std::optional<int> Pass(std::string_view source, std::string_view text);

    std::chrono::seconds _interval;
    Clock _clock;
    std::mutex _mutex;
    std::unordered_map<std::string, Entry> _entries;
};

}  // namespace framework
