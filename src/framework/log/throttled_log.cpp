#include "framework/log/throttled_log.h"

#include <atomic>

namespace framework {
namespace {

// With a line of their own in an interval; beyond them, every source and pattern shares one, so that a flood from
// many addresses cannot grow the table without end.
constexpr size_t kMaxSources = 256;

std::atomic<ThrottledLog*> everyLine;

void KeepEveryLine(std::chrono::seconds interval) {
    // One that another thread may still hold is kept to the end.
    static std::mutex mutex;
    static auto* const kept = new std::vector<std::unique_ptr<ThrottledLog>>;
    const std::lock_guard lock(mutex);
    everyLine = kept->emplace_back(std::make_unique<ThrottledLog>(interval)).get();
}

}  // namespace

ThrottledLog::ThrottledLog(std::chrono::seconds interval, LogThrottle::Clock clock)
    : _throttle({.IntervalSeconds = static_cast<double>(interval.count()), .SourcesPerInterval = kMaxSources},
                std::move(clock)) {}

void ThrottledLog::ThrottleEveryLine(std::chrono::seconds interval) {
    if (interval.count() <= 0) {
        everyLine = nullptr;
    } else {
        KeepEveryLine(interval);
    }
}

ThrottledLog* ThrottledLog::OfEveryLine() {
    return everyLine;
}

bool ThrottledLog::Admit(std::string_view source, std::string_view text) {
    return _throttle.Admit(std::string(source).append(1, '\0').append(text), text);
}

}  // namespace framework
