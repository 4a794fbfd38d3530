#include "framework/timeline/action_timeline.h"

#include <cmath>

#include "engine/frame/time.h"

namespace framework {

ActionTimeline::ActionTimeline(int actionsCapacity)
    : _scaledEntries(std::make_shared<Entries>()), _unscaledEntries(std::make_shared<Entries>()) {
    _scaledEntries->reserve(actionsCapacity);
    _unscaledEntries->reserve(actionsCapacity);
}

void ActionTimeline::AddAction(Action action, float deltaSeconds, float repeatDelta, bool isUnscaledTime) {
    // Refused: an action repeating every 0 s or less would be due again at once, and the pass over the due ones would
    // never end.
    if (repeatDelta <= 0) throw std::invalid_argument("A repeating action needs a period above 0");
    if (!_scaledEntries) throw std::logic_error("The action timeline has no lists");
    const float now = isUnscaledTime ? Time::UnscaledNow() : Time::Now();
    Insert(isUnscaledTime ? *_unscaledEntries : *_scaledEntries, {std::move(action), now + deltaSeconds, repeatDelta});
}

void ActionTimeline::AddUnscaledAction(Action action, float deltaSeconds, float repeatDelta) {
    AddAction(std::move(action), deltaSeconds, repeatDelta, true);
}

void ActionTimeline::RemoveAllActionOccurrences(Action action) {
    const auto matches = [&](const ActionEntry& entry) { return entry.Action == action; };
    if (!_scaledEntries) return;
    std::erase_if(*_scaledEntries, matches);
    std::erase_if(*_unscaledEntries, matches);
}

void ActionTimeline::Update() {
    if (!_scaledEntries) return EngineLog::Error("[ActionTimeline] - _entires is null! Something wrong");
    // Held, so that an action that lets go of the last copy of this timeline does not end the lists under the walk.
    const std::shared_ptr<Entries> scaled = _scaledEntries;
    const std::shared_ptr<Entries> unscaled = _unscaledEntries;
    RunDue(*scaled, Time::Now());
    RunDue(*unscaled, Time::UnscaledNow());
}

void ActionTimeline::Insert(Entries& entries, ActionEntry entry) {
    // A due time that is not a number would never come, and would hold up every entry before it.
    if (std::isnan(entry.Time)) throw std::invalid_argument("The delay of an action is not a number");
    auto position = entries.end();
    while (position != entries.begin() && std::prev(position)->Time < entry.Time) --position;
    entries.insert(position, std::move(entry));
}

void ActionTimeline::RunDue(Entries& entries, float now) {
    while (!entries.empty() && entries.back().Time < now) {
        const ActionEntry due = std::move(entries.back());
        entries.pop_back();
        if (!due.Action) continue;
        if (!std::isnan(due.RepeatDelta)) {
            // Counted from the due time, so that late frames cause no drift. Late in a run a short period can vanish in
            // the rounding; the action then runs once a frame.
            const float next = due.Time + due.RepeatDelta;
            Insert(entries, {due.Action, next > due.Time ? next : now, due.RepeatDelta});
        }
        Guarded("ActionTimeline", due.Action);
    }
}

}  // namespace framework
