#include "gamedata/matches/events_info.h"

namespace gamedata {

bool EventInfo::IsActive() const {
    const DateTime now = DateTime::UtcNow();
    return StartDate.ToDateTime() <= now && now <= EndDate.ToDateTime();
}

bool EventInfo::IsVisible() const {
    const DateTime now = DateTime::UtcNow();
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
    for (const EventInfo& event : _pvpEvents) {
        if (event.MatchGroup == group) return &event;
    }
    return nullptr;
}

std::vector<const EventInfo*> EventsInfo::EventsThat(bool (EventInfo::*test)() const, uint8_t levelFilter) const {
    std::vector<const EventInfo*> events;
    for (const EventInfo& event : _pvpEvents) {
        if ((event.*test)() && (levelFilter == 0 || event.IsForLevel(levelFilter))) events.push_back(&event);
    }
    return events;
}

}  // namespace gamedata
