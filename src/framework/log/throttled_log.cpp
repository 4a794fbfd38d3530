#include "framework/log/throttled_log.h"

#include <atomic>

namespace framework {
namespace {

// Beyond this many sources, those that have been quiet for an interval are forgotten, and while there are still too
// many, every new source shares one entry: a flood from many addresses cannot grow the table without end.
constexpr size_t kMaxSources = 256;
constexpr std::string_view kCrowd = "\x01many";

std::atomic<ThrottledLog*> everyLine;

void KeepEveryLine(std::chrono::seconds interval) {
    // One that another thread may still hold is kept to the end.
    static std::mutex mutex;
    static auto* const kept = new std::vector<std::unique_ptr<ThrottledLog>>;
    const std::lock_guard lock(mutex);
    everyLine = kept->emplace_back(std::make_unique<ThrottledLog>(interval)).get();
}

}  // namespace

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

std::optional<int> ThrottledLog::Pass(std::string_view source, std::string_view text) {
    const auto now = _clock();
    std::string key = std::string(source).append(1, '\0').append(text);
    const std::lock_guard lock(_mutex);
    if (_entries.size() >= kMaxSources && !_entries.contains(key)) {
        std::erase_if(_entries, [&](const auto& entry) { return now - entry.second.Written >= _interval; });
        if (_entries.size() >= kMaxSources) key = std::string(kCrowd).append(1, '\0').append(text);
    }
    const auto [entry, isNew] = _entries.try_emplace(std::move(key), Entry{now, 0});
    if (isNew) return 0;
    if (now - entry->second.Written < _interval) {
        ++entry->second.Held;
        return std::nullopt;
    }
    entry->second.Written = now;
    return std::exchange(entry->second.Held, 0);
}

std::string ThrottledLog::Counted(std::string line, int held) const {
    if (held == 0) return line;
    return line + Format(" ({0} more like it in the last {1} s)", held, _interval.count());
}

}  // namespace framework
