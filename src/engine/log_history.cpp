/*
 * Registers a listener with the log and copies what it hears into a bounded queue, dropping the
 * oldest line when the queue is full. Readers get copies taken under the history's own mutex. The
 * log calls the listener with its mutex held, so the lock order is log first, history second: code
 * here must not call into the log while it holds the history's mutex, or two threads could
 * deadlock.
 */
#include "engine/log_history.h"

#include <mutex>

#include "engine/frame/runtime.h"

namespace engine {
namespace {

struct History {
    std::mutex Mutex;
    std::deque<LogHistory::Line> Lines;
    size_t Capacity = 0;
    uint64_t Version = 0;
    int Listener = 0;  // 0 while nothing is kept
};

/// Never destroyed, since threads log until the very end.
History& TheHistory() {
    static History* const history = new History();
    return *history;
}

void Add(ELogSeverity severity, std::string_view text) {
    History& history = TheHistory();
    const std::scoped_lock lock(history.Mutex);
    // Without this, the loop below would pop from an empty queue, since a size of 0 already
    // reaches a capacity of 0. It also drops lines that arrive after Stop has cleared the queue
    // but before it has removed the listener.
    if (history.Capacity == 0) return;
    while (history.Lines.size() >= history.Capacity) history.Lines.pop_front();
    history.Lines.push_back({severity, std::string(text)});
    ++history.Version;
}

}  // namespace

std::string_view SeverityLabel(ELogSeverity severity) {
    static constexpr std::array<std::string_view, 5> kLabels{"trace", "info", "warning", "error", ""};
    return kLabels.at(static_cast<size_t>(severity));
}

void LogHistory::Keep(ELogSeverity least, size_t capacity) {
    History& history = TheHistory();
    int previous = 0;
    {
        const std::scoped_lock lock(history.Mutex);
        history.Capacity = capacity;
        while (history.Lines.size() > capacity) history.Lines.pop_front();
        previous = std::exchange(history.Listener, 0);
    }
    // Outside the lock: the log holds its own while it calls the listener, which takes this one.
    if (previous != 0) EngineLog::RemoveListener(previous);
    if (previous == 0) Runtime::AtEnd([] { Stop(); });  // the next run keeps what it asks for, as the log's switches
    const int listener = EngineLog::AddListener(least, &Add);
    const std::scoped_lock lock(history.Mutex);
    history.Listener = listener;
}

void LogHistory::Stop() {
    History& history = TheHistory();
    int previous = 0;
    {
        const std::scoped_lock lock(history.Mutex);
        history.Capacity = 0;
        history.Lines.clear();
        // Goes up rather than back to 0, so that a screen comparing versions notices the emptying.
        ++history.Version;
        previous = std::exchange(history.Listener, 0);
    }
    if (previous != 0) EngineLog::RemoveListener(previous);
}

bool LogHistory::IsKeeping() {
    const std::scoped_lock lock(TheHistory().Mutex);
    return TheHistory().Capacity > 0;
}

std::vector<LogHistory::Line> LogHistory::Lines() {
    const std::scoped_lock lock(TheHistory().Mutex);
    return {TheHistory().Lines.begin(), TheHistory().Lines.end()};
}

std::string LogHistory::Text(size_t count) {
    const std::vector<Line> lines = Lines();
    std::string text;
    // The min keeps the unsigned subtraction from wrapping: 3 lines and a count of 10 start at
    // index 0, 5 lines and a count of 2 at index 3.
    for (size_t index = lines.size() - std::min(count, lines.size()); index < lines.size(); ++index) {
        text.append(SeverityLabel(lines[index].Severity)).append(": ").append(lines[index].Text).push_back('\n');
    }
    return text;
}

uint64_t LogHistory::Version() {
    const std::scoped_lock lock(TheHistory().Mutex);
    return TheHistory().Version;
}

void LogHistory::Clear() {
    const std::scoped_lock lock(TheHistory().Mutex);
    TheHistory().Lines.clear();
    ++TheHistory().Version;
}

}  // namespace engine
