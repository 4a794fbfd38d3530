#pragma once

#include <memory>

#include "framework/util/range_int.h"
#include "framework/util/unix_time.h"
#include "gamedata/design/asset_ref.h"
#include "gamedata/ids/entity_type.h"

namespace gamedata {

/// A match group that is open between two dates.
struct EventInfo {
    static void Describe(TypeBuilder<EventInfo>& type);

    bool IsActive() const;
    /// Active, or about to be.
    bool IsVisible() const;
    bool IsForLevel(uint8_t level) const { return PlayerMinMaxLevel.ContainsInclusive(level); }
    engine::TimeSpan TimeSpan() const;
    std::string NameKey() const { return MatchGroup.LocalizeNameKey(); }
    std::string DescriptionKey() const { return MatchGroup.LocalizeDescriptionKey(); }

    EntityType MatchGroup;
    RangeInt PlayerMinMaxLevel;
    uint8_t PreStartShowInHours = 0;
    UnixDateTimeUtc StartDate;
    UnixDateTimeUtc EndDate;
    AssetRef BackSpriteRef;
};

/// The calendar of PvP events.
class EventsInfo {
public:
    static void Describe(TypeBuilder<EventsInfo>& type);

    int EventOpenLevel() const { return _eventOpenLevel; }
    bool AnyActive() const { return !GetAllActiveEvents().empty(); }
    bool AnyVisible() const { return !GetAllVisibleEvents().empty(); }
    // A level filter of 0 lets all events through.
    std::vector<const EventInfo*> GetAllActiveEvents(uint8_t levelFilter = 0) const;
    std::vector<const EventInfo*> GetAllVisibleEvents(uint8_t levelFilter = 0) const;
    const EventInfo* GetEventInfoFor(EntityType group) const;

private:
    std::vector<const EventInfo*> EventsThat(bool (EventInfo::*test)() const, uint8_t levelFilter) const;
    /// Throws for an entry that the document left empty: an event is an object that each list reads through.
    const EventInfo& At(size_t index) const;

    int _eventOpenLevel = 0;
    std::vector<std::unique_ptr<EventInfo>> _pvpEvents;
};

}  // namespace gamedata
