/*
 * Turns a period and an activity's id into dates: when it started, when its rewarding span begins
 * and when it renews. Repeating periods are counted in whole lengths from a fixed epoch, while
 * events and seasons take their dates from the design data. GetNextRenewTime is the base: start
 * and end are found by stepping back from it, and GetBoardState compares the end with the clock.
 */
#include "gamedata/matches/period.h"

#include "engine/types/type_builder.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/matches/events_info.h"
#include "gamedata/matches/matches_section.h"

namespace gamedata {

namespace {

/// Tuesday 2020-01-07 04:00 UTC.
constexpr DateTime kPeriodEpoch = DateTime::FromUnixSeconds(1'578'369'600);

/// Events and seasons happen once, between two dates; all other periods repeat.
bool IsDated(EPeriod period) {
    return period == EPeriod::Event || period == EPeriod::Season;
}

/// A board of an event that is not there has no dates to count from: asked for them it throws rather than read none.
const EventInfo& RequiredEvent(EntityType id) {
    // Call GetBoardState or GetEventInfo first where the event may be missing.
    if (const EventInfo* event = EPeriodExt::GetEventInfo(id)) return *event;
    throw std::out_of_range(id.ToString() + " belongs to no event");
}

}  // namespace

DateTime EPeriodExt::GetStartCountTime(EPeriod period, EntityType id) {
    if (period == EPeriod::Event) return RequiredEvent(id).StartDate;
    if (period == EPeriod::Season) return GDInfo::Current().Matches().SeasonStartDate();
    return kPeriodEpoch;
}

TimeSpan EPeriodExt::GetTotalTimeSpan(EPeriod period, EntityType id) {
    // An event that is played for 7 days has a total of 8, as its rewarding day comes on top.
    if (IsDated(period)) return GetActiveTimeSpan(period, id) + GetRewardingTimeSpan(period, id);
    return TimeSpan::FromHours(static_cast<int>(period));
}

TimeSpan EPeriodExt::GetRewardingTimeSpan(EPeriod period, EntityType) {
    return IsDated(period) || period == EPeriod::Weekly ? TimeSpan::FromDays(1) : TimeSpan::FromHours(1);
}

TimeSpan EPeriodExt::GetActiveTimeSpan(EPeriod period, EntityType id) {
    if (period == EPeriod::Event) return RequiredEvent(id).TimeSpan();
    if (period == EPeriod::Season) return GDInfo::Current().Matches().SeasonTimeSpan();
    return TimeSpan::FromHours(static_cast<int>(period) - 1);
}

DateTime EPeriodExt::GetNextRenewTime(EPeriod period, EntityType id, DateTime timePoint) {
    const DateTime start = GetStartCountTime(period, id);
    const int length = Truncate(GetTotalTimeSpan(period, id).TotalHours());
    // Whole periods since the start; the zero check keeps EPeriod::None from dividing by zero. For
    // Each8Hours, 20 hours after the epoch gives 2, so the next renewal is at hour 24. Exactly on
    // a renewal, the following one is returned.
    const int passed = length == 0 ? 0 : Truncate((timePoint - start).TotalHours()) / length;
    return start.AddHours((passed + 1) * length);
}

DateTime EPeriodExt::GetRenewTime(EPeriod period, EntityType id) {
    return GetNextRenewTime(period, id, DateTime::UtcNow());
}

DateTime EPeriodExt::GetStartTime(EPeriod period, EntityType id, std::optional<DateTime> now) {
    return GetNextRenewTime(period, id, now.value_or(DateTime::UtcNow())) - GetTotalTimeSpan(period, id);
}

DateTime EPeriodExt::GetEndTime(EPeriod period, EntityType id, std::optional<DateTime> now) {
    return GetNextRenewTime(period, id, now.value_or(DateTime::UtcNow())) - GetRewardingTimeSpan(period, id);
}

EPeriodState EPeriodExt::GetBoardState(EPeriod period, EntityType id, std::optional<DateTime> time) {
    // Fixed once, so that the date check and GetEndTime judge the same instant.
    const DateTime now = time.value_or(DateTime::UtcNow());
    // Must come before any date is asked for, since an event's dates throw when there is no event.
    if (period == EPeriod::Event && !GetEventInfo(id)) return EPeriodState::InActive;
    if (IsDated(period)) {
        const DateTime start = GetStartCountTime(period, id);
        // The renewal arithmetic would go on repeating an event or season, so moments outside its
        // dates are cut off here.
        if (now < start || now > start + GetTotalTimeSpan(period, id)) return EPeriodState::InActive;
    }
    // A daily board renews at 04:00 and has one rewarding hour, so it turns to Rewarding just
    // after 03:00.
    return now > GetEndTime(period, id, now) ? EPeriodState::Rewarding : EPeriodState::Active;
}

const EventInfo* EPeriodExt::GetEventInfo(EntityType id) {
    const GDInfo& design = GDInfo::Current();
    const TypeInfo* record = design.TryGet(id);
    const MatchGroupInfo* group = nullptr;
    // An unknown id leaves the record null and both casts fail, so the id itself is looked up, as
    // it is for a group.
    if (const auto* board = dynamic_cast<const LeaderboardInfo*>(record)) group = board->Group();
    if (const auto* match = dynamic_cast<const MatchInfo*>(record)) group = match->Group();
    return design.Events().GetEventInfoFor(group ? group->Type() : id);
}

std::string EPeriodExt::GetLocalizationKey(EPeriod period) {
    const bool hasText = period == EPeriod::Daily || period == EPeriod::Weekly || period == EPeriod::Season;
    // Other periods return their bare enum name, without the dictionary prefix.
    return (hasText ? "Common/Dict/" : "") + EnumName(period);
}

}  // namespace gamedata
