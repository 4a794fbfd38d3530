#pragma once

#include <limits>

#include "engine/lifetime/signal.h"
#include "framework/layer.h"

namespace framework {

/// Runs actions after a delay, on the game clock or the unscaled one. Actions due at the same time run in reverse
/// order of adding, and a delay of 0 waits a frame. An action whose owner has died is dropped. A small value: its
/// copies share the lists, so an action added through any of them runs on the owner's tick.
///
///     timeline.AddAction({this, &HitMark::Hide}, 0.5f);
class ActionTimeline {
public:
    using Action = Callback<>;
    static constexpr float kOnce = std::numeric_limits<float>::quiet_NaN();

    /// Without lists: it runs nothing, and says so at each update.
    ActionTimeline() = default;
    /// Both lists, with room for so many entries to start with.
    explicit ActionTimeline(int actionsCapacity);

    /// `repeatDelta` is the period, which must be above 0. Throws on a timeline without lists.
    void AddAction(Action action, float deltaSeconds, float repeatDelta = kOnce, bool isUnscaledTime = false);
    void AddUnscaledAction(Action action, float deltaSeconds, float repeatDelta = kOnce);
    /// Finds actions made from the same method and owner.
    void RemoveAllActionOccurrences(Action action);
    /// Call once a frame. What an action throws is logged.
    void Update();

private:
    struct ActionEntry {
        ActionTimeline::Action Action;
        float Time;
        float RepeatDelta;
    };
    /// Sorted from the latest to the earliest.
    using Entries = std::vector<ActionEntry>;

    static void Insert(Entries& entries, ActionEntry entry);
    static void RunDue(Entries& entries, float now);

    // Both made together, or neither.
    std::shared_ptr<Entries> _scaledEntries;
    std::shared_ptr<Entries> _unscaledEntries;
};

}  // namespace framework
