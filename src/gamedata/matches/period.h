#pragma once

#include "engine/calendar/date_time.h"
#include "gamedata/ids/entity_type.h"

namespace gamedata {

struct EventInfo;

/// How often an activity's rewards renew. Up to `Weekly` the value is the length in hours.
enum class EPeriod : uint8_t {
    None = 0,
    Each4Hours = 4,
    Each8Hours = 8,
    Each12Hours = 12,
    Daily = 24,
    Each2Days = 48,
    Each4Days = 96,
    Weekly = 168,
    Season = 250,
    Event = 251,
};

enum class EPeriodState : uint8_t { InActive, Active, Rewarding };

/// All times are UTC, and `id` is the activity that the period belongs to. Hourly periods count from a Tuesday,
/// 04:00. Every period ends with a rewarding span in which its prizes are handed out.
namespace EPeriodExt {

DateTime GetStartCountTime(EPeriod period, EntityType id);
TimeSpan GetTotalTimeSpan(EPeriod period, EntityType id);
TimeSpan GetRewardingTimeSpan(EPeriod period, EntityType id = {});
TimeSpan GetActiveTimeSpan(EPeriod period, EntityType id);
DateTime GetNextRenewTime(EPeriod period, EntityType id, DateTime timePoint);
/// The next renewal from now.
DateTime GetRenewTime(EPeriod period, EntityType id);
DateTime GetStartTime(EPeriod period, EntityType id, std::optional<DateTime> now = {});
DateTime GetEndTime(EPeriod period, EntityType id, std::optional<DateTime> now = {});
EPeriodState GetBoardState(EPeriod period, EntityType id, std::optional<DateTime> time = {});
/// The event of a group, or of the group of a match or leaderboard; null when there is none.
const EventInfo* GetEventInfo(EntityType id);
std::string GetLocalizationKey(EPeriod period);

}  // namespace EPeriodExt
}  // namespace gamedata
