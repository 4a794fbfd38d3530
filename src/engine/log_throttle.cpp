#include "engine/log_throttle.h"

#include <atomic>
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

/// The process's budget, and what its throttles held back since they last told it.
struct Budget {
    std::mutex Mutex;
    std::shared_ptr<ILogBudget> Shared;
    std::atomic<int64_t> HeldBack = 0;
};

Budget& TheBudget() {
    static auto* const budget = new Budget();  // threads log until the very end
    return *budget;
}

std::shared_ptr<ILogBudget> CurrentBudget() {
    Budget& budget = TheBudget();
    const std::lock_guard lock(budget.Mutex);
    return budget.Shared;
}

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

void LogThrottle::SetBudget(std::shared_ptr<ILogBudget> budget) {
    Budget& shared = TheBudget();
    const std::lock_guard lock(shared.Mutex);
    shared.Shared = std::move(budget);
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
    const std::shared_ptr<ILogBudget> budget = CurrentBudget();
    if (!budget) return isWritten;
    Budget& shared = TheBudget();
    if (!isWritten) {
        ++shared.HeldBack;
        return false;
    }
    // The budget may log on its own account, and that line must not come back here.
    static thread_local bool tSpending = false;
    if (tSpending) return true;
    tSpending = true;
    ILogBudget::Answer answer;
    try {
        answer = budget->Spend(shared.HeldBack.exchange(0));
    } catch (...) {  // NOLINT(bugprone-empty-catch): a budget that fails lets the line through
    }
    tSpending = false;
    if (answer.HeldBackToReport > 0) {
        WriteSummaries(
            {Format("[Log] - {0} warnings and errors that clients caused were held back since the last count",
                    answer.HeldBackToReport)});
    }
    if (!answer.MayWrite) ++shared.HeldBack;
    return answer.MayWrite;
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
    // Under a budget of the process, what was held back has been counted into it already.
    const bool isCounted = CurrentBudget() != nullptr;
    // Each source counts the line that it was let write; only what came after is summed up.
    const auto sumUp = [&](std::string_view name, Source& entry) {
        if (entry.HeldBack > 1 && !isCounted) {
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
