/*
 * Keeps a player's progress as a level plus the experience gained on it, and works out total
 * experience, rank, health and ratios from the stored counters when asked. Level thresholds, ranks
 * and health come from the current design data, so that data must be in place before experience is
 * set, read or loaded. Saving and loading share one field list, and loading then fits the stored
 * experience to the current curve.
 */
#include "gamedata/records/stats_store.h"

#include "framework/serialization/instantiate.h"
#include "framework/util/math_utils.h"
#include "framework/util/unix_time.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/progression/levels_info.h"
#include "gamedata/progression/ranks_info.h"

namespace gamedata {

namespace {

constexpr uint16_t kStatsVersion = 21140;
constexpr int kBaseHealth = 100;

uint32_t XpOfLevel(int level) {
    return static_cast<uint32_t>(GDInfo::Current().Levels().GetExperience(level));
}

// Converts before dividing, so 1 of 4 gives 0.25 and not 0; an empty whole gives 0, as for a
// player without matches or shots.
float Ratio(uint32_t part, uint32_t whole) {
    return whole == 0 ? 0 : static_cast<float>(part) / static_cast<float>(whole);
}

}  // namespace

uint32_t StatsStore::Xp() const {
    return XpOfLevel(_level) + _xpOnCurrentLevel;
}

// The level must be found first, because the remainder is measured from its threshold. If level 3
// starts at 500, 620 experience is stored as level 3 and 120, and `Xp()` adds them back to 620.
void StatsStore::SetXp(uint32_t xp) {
    _level = GDInfo::Current().Levels().GetLevelByXp(xp);
    _xpOnCurrentLevel = xp - XpOfLevel(_level);
}

uint32_t StatsStore::XpToNextLevel() const {
    // 0 on the last level, whose next one the table clamps to itself: a plain difference would wrap round.
    return MathUtils::SafeSubstraction(XpOfLevel(_level + 1), Xp());
}

uint8_t StatsStore::Rank() const {
    return GDInfo::Current().Ranks().GetRank(InternalGlory);
}

uint16_t StatsStore::Health() const {
    return static_cast<uint16_t>(kBaseHealth + GDInfo::Current().Levels().HpAddPerLevel() * _level);
}

// Counts no deaths as one: 7 kills without a death give 7, where `Ratio` alone would give 0.
float StatsStore::KillPerDie() const {
    return Ratio(Kills, std::max(Deaths, 1u));
}

float StatsStore::WinPercent() const {
    return Ratio(Wins, MatchPlayed());
}

float StatsStore::AverageAccuracy() const {
    return Ratio(Hits, Shoots);
}

float StatsStore::HeadshotPercent() const {
    return Ratio(HeadShots, Hits);
}

// Not const, because the first call on a profile with no launch stores the current time; later
// calls then return that same moment.
DateTime StatsStore::LastLaunchTimeInGame() {
    if (_lastLaunchTimeInGame == 0) SetLastLaunchTimeInGame(DateTime::UtcNow());
    return DateTime::FromUnixSeconds(_lastLaunchTimeInGame);
}

void StatsStore::SetLastLaunchTimeInGame(DateTime time) {
    _lastLaunchTimeInGame = UnixDateTimeUtc(time).UnixSeconds;
}

void StatsStore::SetFirstPlayTimeInGameToNow() {
    _firstLaunchTimeInGame = UnixDateTimeUtc(DateTime::UtcNow()).UnixSeconds;
}

void StatsStore::ApplyOfflineGame(const StatsStore& stats, uint32_t xp, uint32_t glory) {
    SetXp(xp);
    InternalGlory = glory;
    // Takes member pointers, so private fields and counters of different widths go through one
    // list, each compared in its own type.
    const auto keepBetter = [&](auto... counter) {
        ((this->*counter = std::max(this->*counter, stats.*counter)), ...);
    };
    using S = StatsStore;
    keepBetter(&S::Kills, &S::Deaths, &S::Wins, &S::Looses, &S::Shoots, &S::Hits, &S::HeadShots, &S::TimeInGame,
               &S::_lastLaunchTimeInGame, &S::LaunchGame, &S::MaxVictorySeries, &S::CurrentVictorySeries,
               &S::CurrentLoseSeries, &S::CurrentNoMvpSeries, &S::MaxScoreInBattle, &S::MaxFragCount,
               &S::MaxKillSeries);
    // A flag set in either profile stays set.
    Flags.Value |= stats.Flags.Value;
}

// `self` is const when saving and mutable when loading, so both directions use the same order. The
// fields run from 32 bits through 16 down to 8 after the alignment; moving one changes the stored
// form.
void StatsStore::Counters(auto io, auto& self) {
    io.Align4();
    io.Field("xpOnLevel", self._xpOnCurrentLevel);
    io.Field("glory", self.InternalGlory);
    io.Field("kills", self.Kills);
    io.Field("death", self.Deaths);
    io.Field("wins", self.Wins);
    io.Field("looses", self.Looses);
    io.Field("shoots", self.Shoots);
    io.Field("hits", self.Hits);
    io.Field("headShots", self.HeadShots);
    io.Field("timeInGame", self.TimeInGame);
    io.Field("lastLaunchTimeInGame", self._lastLaunchTimeInGame);
    io.Field("firstLaunchTimeInGame", self._firstLaunchTimeInGame);
    io.Field("daysInGame", self.DaysInGame);
    io.Field("launchGame", self.LaunchGame);
    io.Field("maxVictorySeries", self.MaxVictorySeries);
    io.Field("currentVictorySeries", self.CurrentVictorySeries);
    io.Field("currentLoseSeries", self.CurrentLoseSeries);
    io.Field("currentNoMvpSeries", self.CurrentNoMvpSeries);
    io.Field("maxScoreInBattle", self.MaxScoreInBattle);
    io.Field("maxFragCount", self.MaxFragCount);
    io.Field("maxKillSeries", self.MaxKillSeries);
    io.Field("level", self._level);
}

void StatsStore::Save(auto& out) const {
    out.Align2();
    out.SetUInt16("version", kStatsVersion);
    Counters(Saving(out), *this);
    out.StartObject("flags");
    out.SetBoolean("serverProfile", ServerProfile());
    out.SetBoolean("freeSkinSelected", FreeSkinSelected());
    out.EndObject();
}

void StatsStore::Load(auto& in) {
    in.Align2();
    Version = in.GetUInt16("version");
    Counters(Loading(in), *this);
    // Clears the flags that the stream doesn't carry, such as `NeedFullFlush`, so nothing survives
    // from the object's earlier state.
    Flags = {};
    in.StartObject("flags");
    SetServerProfile(in.GetBoolean("serverProfile"));
    SetFreeSkinSelected(in.GetBoolean("freeSkinSelected"));
    in.EndObject();

    // A change of the experience curve must not push a stored profile past its level.
    const uint32_t need = MathUtils::SafeSubstraction(XpOfLevel(_level + 1), XpOfLevel(_level));
    // If the level now spans 300, a stored 350 becomes 299, one short of the next level. A span of
    // 0 is skipped, since `need - 1` would wrap round.
    if (need > 0) _xpOnCurrentLevel = std::min(_xpOnCurrentLevel, need - 1);
}

INSTANTIATE_SAVE_LOAD(StatsStore);

}  // namespace gamedata
