#pragma once

#include <cstdint>
#include <memory>

namespace engine {

/// What a deployment lets its clients make it write: so many lines a minute for all the processes of one kind,
/// counted where they all can see it. The lines that a `LogThrottle` lets through spend it; those that the throttle
/// holds back and those that the budget refuses are counted, and one process now and then writes their count in a
/// single line, which the budget pays for too.
class ILogBudget {
public:
    struct Answer {
        bool MayWrite = true;
        /// Held back by every process of the kind since the last count was written: for this one to write now.
        int64_t HeldBackToReport = 0;
    };

    virtual ~ILogBudget() = default;

    /// One more line, and what this process held back since its last call. Called on any thread, never while it
    /// logs itself.
    virtual Answer Spend(int64_t heldBackHere) = 0;
};

}  // namespace engine
