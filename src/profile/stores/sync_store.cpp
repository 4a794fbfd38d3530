/*
 * Tracks the offline experience pool and works out when it is due for a refill. Restore fills the
 * pool and notes the current hour, and the reset times are then computed from that hour and the
 * rhythm in the design data. The rhythm is not stored, so both a fresh profile and a loaded one
 * must fetch it through TakeResetRhythm.
 */
#include "profile/stores/sync_store.h"

#include "framework/util/math_utils.h"
#include "gamedata/progression/levels_info.h"
#include "gamedata/progression/profile_defaults.h"
#include "profile/stores/time_stamps.h"

namespace profile {

void SyncStore::SetupFreshProfileState() {
    const LevelsInfo& levels = GameCore::Info().Levels();
    Restore(levels.GetExperience(2) - levels.GetExperience(1));
    TakeResetRhythm();
}

void SyncStore::Restore(uint32_t xpToNextLevel) {
    constexpr uint32_t kSecondsPerHour = 3600;
    LastResetDate_Hours = ToStamp(DateTime::UtcNow()) / kSecondsPerHour;
    // With 100 experience to the next level and a limit of 500 the pool is 99, so it cannot give
    // the level by itself. For 0 it stays 0.
    OfflineModeXpPool = std::min(MathUtils::SafeSubstraction(xpToNextLevel, 1),
                                 GameCore::Info().OfflineRewardLimits().OfflineModeXpPool);
}

void SyncStore::TakeResetRhythm() {
    const OfflineRewardInfo& limits = GameCore::Info().OfflineRewardLimits();
    _resetTimeOffset = TimeSpan::FromHours(limits.OfflineRewardResetOffset);
    _resetTimePeriod = TimeSpan::FromHours(limits.OfflineRewardResetPeriod);
}

DateTime SyncStore::LastResetDate() const {
    return GameCore::UtcRefPoint.AddHours(LastResetDate_Hours);
}

DateTime SyncStore::GetNextResetTime() const {
    // A period of zero or less would keep the loop below from ever ending, so a day stands in for
    // it.
    const TimeSpan period = _resetTimePeriod > TimeSpan() ? _resetTimePeriod : TimeSpan::FromDays(1);
    const DateTime last = LastResetDate();
    DateTime next = last.Date() + _resetTimeOffset;
    while (next <= last && next.Date() == last.Date()) next += period;
    // The rhythm starts anew at the offset each day. With offset 4 h and period 10 h, resets fall
    // at 04:00 and 14:00; after 15:00 the next step lands on midnight, which becomes 04:00 of that
    // day.
    return next.Date() == last.Date() ? next : next.Date() + _resetTimeOffset;
}

TimeSpan SyncStore::GetTimeLeftToRewardReset() const {
    const double seconds = (GetNextResetTime() - DateTime::UtcNow()).TotalSeconds();
    // A reset that is overdue reads as zero.
    return TimeSpan::FromSeconds(RoundHalfEven(std::max(seconds, 0.0)));
}

void SyncStore::Fields(auto io, auto& self) {
    io.Align4();
    VersionField(io, "Version", self.Version);
    io.Align4();
    io.Field("OfflineModeXp", self.OfflineModeXpPool);
    io.Field("LastResetDate", self.LastResetDate_Hours);
}

void SyncStore::Save(ISerializer& out) const {
    Fields(Saving(out), *this);
}

void SyncStore::Load(ISerializer& in) {
    Fields(Loading(in), *this);
    TakeResetRhythm();
}

}  // namespace profile
