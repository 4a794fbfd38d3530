#include "engine/log_throttle.h"

#include <chrono>

#include "engine/math/math.h"
#include "engine/text/format.h"

namespace engine {
namespace {

thread_local LogThrottle::Scope* tCurrentScope = nullptr;
constexpr std::string_view kOthers = "other sources";
constexpr std::string_view kBudgetSummary = "{0} more warnings and errors of clients in the last {1} s";
// What the summary of a budget takes of it, as printed: its label, and counts of up to nine digits.
constexpr size_t kBudgetSummaryBytes = sizeof "warning: \n" - 1 + kBudgetSummary.size() + 2 * 9;

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// Written outside the throttle's lock and any scope, so that they are never held back themselves.
void WriteSummaries(const std::vector<std::string>& lines) {
    LogThrottle::Scope* const scope = std::exchange(tCurrentScope, nullptr);
    for (const std::string& line : lines) EngineLog::Warning(line);
    tCurrentScope = scope;
}

}  // namespace

LogThrottle::LogThrottle() : LogThrottle(Limits{}) {}

LogThrottle::LogThrottle(Limits limits, Clock clock)
    : _limits(limits), _clock(clock ? std::move(clock) : Clock(SteadySeconds)), _intervalStart(_clock()) {
    _others.IntervalStart = _intervalStart;
}

LogThrottle::~LogThrottle() {
    std::unique_lock lock(_mutex);
    std::vector<std::string> summaries = FlushLocked(_clock(), true);
    lock.unlock();
    WriteSummaries(summaries);
}

LogThrottle::Scope::Scope(LogThrottle& throttle, std::string source)
    : _throttle(throttle), _source(std::move(source)), _outer(std::exchange(tCurrentScope, this)) {}

LogThrottle::Scope::~Scope() {
    tCurrentScope = _outer;
}

bool LogThrottle::Admits(ELogSeverity severity, size_t bytes) {
    if (severity < ELogSeverity::Warning || !tCurrentScope) return true;
    return tCurrentScope->_throttle.Admit(tCurrentScope->_source, {}, bytes);
}

void LogThrottle::Flush() {
    std::unique_lock lock(_mutex);
    std::vector<std::string> summaries = FlushLocked(_clock(), false);
    lock.unlock();
    WriteSummaries(summaries);
}

bool LogThrottle::Admit(std::string_view source, std::string_view name, size_t bytes) {
    std::unique_lock lock(_mutex);
    const double now = _clock();
    std::vector<std::string> summaries = FlushLocked(now, false);
    bool isWritten = SourceOf(source, name, now).HeldBack++ == 0;  // the first of its interval is the one written
    if (_limits.BytesPerInterval > 0) {
        if (isWritten && _bytesWritten + bytes + kBudgetSummaryBytes <= _limits.BytesPerInterval) {
            _bytesWritten += bytes;
        } else {
            isWritten = false;
            ++_overBudget;
        }
    }
    lock.unlock();
    WriteSummaries(summaries);
    return isWritten;
}

LogThrottle::Source& LogThrottle::SourceOf(std::string_view source, std::string_view name, double now) {
    if (const auto found = _sources.find(source); found != _sources.end()) return found->second;
    if (_sources.size() >= _limits.SourcesPerInterval) return _others;
    return _sources.try_emplace(std::string(source), Source{now, 0, std::string(name)}).first->second;
}

std::vector<std::string> LogThrottle::FlushLocked(double now, bool all) {
    std::vector<std::string> summaries;
    if (_limits.BytesPerInterval > 0) {
        // One line for all: the sources' own intervals end with the budget's.
        if (!all && now - _intervalStart < _limits.IntervalSeconds) return summaries;
        if (_overBudget > 0) {
            summaries.push_back(Format(kBudgetSummary, _overBudget, Truncate<int>(now - _intervalStart)));
        }
        _sources.clear();
        _others.HeldBack = 0;
        _overBudget = 0;
        _bytesWritten = 0;
        _others.IntervalStart = _intervalStart = now;
        return summaries;
    }
    // Each source counts the line that it was let write; only what came after is summed up.
    const auto sumUp = [&](std::string_view name, Source& entry) {
        if (entry.HeldBack > 1) {
            summaries.push_back(Format("{0}: {1} more warnings and errors in the last {2} s", name, entry.HeldBack - 1,
                                       Truncate<int>(now - entry.IntervalStart)));
        }
        entry.HeldBack = 0;
    };
    for (auto each = _sources.begin(); each != _sources.end();) {
        if (!all && now - each->second.IntervalStart < _limits.IntervalSeconds) {
            ++each;
            continue;
        }
        sumUp(each->second.Name.empty() ? each->first : each->second.Name, each->second);
        each = _sources.erase(each);
    }
    if (all || now - _intervalStart >= _limits.IntervalSeconds) {
        sumUp(kOthers, _others);
        _others.IntervalStart = _intervalStart = now;
    }
    return summaries;
}

}  // namespace engine
