#pragma once

#include <functional>
#include <map>
#include <mutex>

#include "engine/log.h"
#include "engine/log_budget.h"

namespace engine {

/// Keeps one source from flooding the log: of the warnings and errors written on its behalf, the first of each
/// interval is printed, and the rest are counted into a single line once the interval is over. Few sources get a line
/// of their own in an interval; the rest share one, so a flood from many sources takes bounded memory. With a budget,
/// all sources together write at most so many bytes an interval, the one line that counts what they held back
/// included, however many they are. Any thread may use it.
///
///     const LogThrottle::Scope from(_throttle, peerAddress);
///     HandleDatagram();  // whatever it logs counts for peerAddress
///
///     if (_throttle.Admit(client + pattern, pattern)) EngineLog::Error(line);  // counted under the pattern alone
class LogThrottle final : Pinned {
public:
    struct Limits {
        double IntervalSeconds = 60;
        size_t SourcesPerInterval = 16;  // with a line of their own; the others are summed up together
        size_t BytesPerInterval = 0;     // of every source and the count together; 0 for no such budget
    };
    using Clock = std::function<double()>;  // seconds, never going back

    LogThrottle();
    explicit LogThrottle(Limits limits, Clock clock = {});
    /// Writes what is still held back.
    ~LogThrottle();

    /// While it lives, the warnings and errors that this thread writes count for `source`. Scopes nest; the innermost
    /// holds.
    class Scope final : Pinned {
    public:
        Scope(LogThrottle& throttle, std::string source);
        ~Scope();

    private:
        friend class LogThrottle;
        LogThrottle& _throttle;
        std::string _source;
        Scope* _outer;
    };

    /// Whether a line of `source` is to be printed: the first of its interval is, the rest are counted. The count is
    /// written under `name`, or the source itself when that is empty: a source that must not be written, such as a
    /// client's address, is named by what it logged.
    bool Admit(std::string_view source, std::string_view name = {}, size_t bytes = 0);

    /// Writes the counts of the intervals that are over. The next line of a source does it too; call this now and then
    /// so that a source that has fallen silent is summed up as well.
    void Flush();

    /// For the log: whether a line of this thread's current source, of so many bytes, is printed. True outside any
    /// scope.
    static bool Admits(ELogSeverity severity, size_t bytes);

    /// From now on, what every throttle of this process lets through spends that budget as well, and what they hold
    /// back is counted into it rather than summed up source by source. None: each throttle sums up its own.
    static void SetBudget(std::shared_ptr<ILogBudget> budget);

private:
    struct Source {
        double IntervalStart = 0;
        int HeldBack = 0;
        std::string Name;  // empty for the source itself
    };

    /// The summaries to write once the lock is let go.
    std::vector<std::string> FlushLocked(double now, bool all);
    Source& SourceOf(std::string_view source, std::string_view name, double now);

    Limits _limits;
    Clock _clock;
    std::mutex _mutex;
    std::map<std::string, Source, std::less<>> _sources;  // those with a line of their own in the current interval
    Source _others;                                       // all the rest
    double _intervalStart;
    size_t _bytesWritten = 0;  // in this interval, against the budget
    int _overBudget = 0;       // lines held back in this interval for want of bytes alone
};

}  // namespace engine
