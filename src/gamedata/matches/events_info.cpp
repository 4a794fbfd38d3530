/*
 * Picks the calendar's events that are open or on show by comparing their dates with the current
 * UTC time. Both list queries pass their test to EventsThat as a member pointer, and entries are
 * reached through At, which throws on an empty one. The pointers handed out belong to the calendar
 * and must not outlive it.
 */
#include "gamedata/matches/events_info.h"

namespace gamedata {

bool EventInfo::IsActive() const {
    const DateTime now = DateTime::UtcNow();
    return StartDate.ToDateTime() <= now && now <= EndDate.ToDateTime();
}

bool EventInfo::IsVisible() const {
    const DateTime now = DateTime::UtcNow();
    // Only the start moves: with 24 hours, an event that starts at noon on Friday shows from noon
    // on Thursday.
    return StartDate.ToDateTime().AddHours(-PreStartShowInHours) <= now && now <= EndDate.ToDateTime();
}

TimeSpan EventInfo::TimeSpan() const {
    return EndDate.ToDateTime() - StartDate.ToDateTime();
}

std::vector<const EventInfo*> EventsInfo::GetAllActiveEvents(uint8_t levelFilter) const {
    return EventsThat(&EventInfo::IsActive, levelFilter);
}

std::vector<const EventInfo*> EventsInfo::GetAllVisibleEvents(uint8_t levelFilter) const {
    return EventsThat(&EventInfo::IsVisible, levelFilter);
}

const EventInfo* EventsInfo::GetEventInfoFor(EntityType group) const {
    for (size_t index = 0; index < _pvpEvents.size(); ++index) {
        // The first entry wins when a group is listed twice.
        if (At(index).MatchGroup == group) return &At(index);
    }
    return nullptr;
}

std::vector<const EventInfo*> EventsInfo::EventsThat(bool (EventInfo::*test)() const, uint8_t levelFilter) const {
    std::vector<const EventInfo*> events;
    for (size_t index = 0; index < _pvpEvents.size(); ++index) {
        const EventInfo& event = At(index);
        if ((event.*test)() && (levelFilter == 0 || event.IsForLevel(levelFilter))) events.push_back(&event);
    }
    return events;
}

const EventInfo& EventsInfo::At(size_t index) const {
    if (!_pvpEvents[index]) throw std::runtime_error("The event calendar has no event at " + std::to_string(index));
    return *_pvpEvents[index];
}

}  // namespace gamedata
