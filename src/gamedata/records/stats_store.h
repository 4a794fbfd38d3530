#pragma once

#include "engine/calendar/date_time.h"
#include "framework/util/bits.h"
#include "gamedata/progression/tier.h"

namespace gamedata {

/// A player's level, glory and lifetime statistics.
class StatsStore {
public:
    uint8_t Level() const { return _level; }
    ETier Tier() const { return ETierExt::FromLevel(_level); }
    uint32_t Xp() const;
    /// Also sets the level.
    void SetXp(uint32_t xp);
    uint32_t XpOnCurrentLevel() const { return _xpOnCurrentLevel; }
    /// 0 at the last level.
    uint32_t XpToNextLevel() const;
    uint32_t Glory() const { return InternalGlory; }
    uint8_t Rank() const;
    uint16_t Health() const;

    uint32_t MatchPlayed() const { return Wins + Looses; }
    float KillPerDie() const;
    // Shares, from 0 to 1.
    float WinPercent() const;
    float AverageAccuracy() const;
    float HeadshotPercent() const;
    uint32_t WastedTimeInGame() const { return TimeInGame; }
    uint16_t LaunchGameCount() const { return LaunchGame; }
    uint16_t BestVictorySeries() const { return MaxVictorySeries; }
    uint8_t KillsPerBattle() const { return MaxFragCount; }
    uint8_t BestKillSeries() const { return MaxKillSeries; }
    uint16_t MaxScorePerBattle() const { return MaxScoreInBattle; }

    /// A profile that was never launched counts as launched now, from here on.
    DateTime LastLaunchTimeInGame();
    void SetLastLaunchTimeInGame(DateTime time);
    DateTime FirstLaunchTimeInGame() const { return DateTime::FromUnixSeconds(_firstLaunchTimeInGame); }
    void SetFirstPlayTimeInGameToNow();

    /// The profile service keeps this profile.
    bool ServerProfile() const { return Flags[kServerProfile]; }
    void SetServerProfile(bool on) { Flags.Set(kServerProfile, on); }
    /// Not saved.
    bool NeedFullFlush() const { return Flags[kNeedFullFlush]; }
    void SetNeedFullFlush(bool on) { Flags.Set(kNeedFullFlush, on); }
    bool FreeSkinSelected() const { return Flags[kFreeSkinSelected]; }
    void SetFreeSkinSelected(bool on) { Flags.Set(kFreeSkinSelected, on); }
    void CopyFlags(const StatsStore& from) { Flags = from.Flags; }

    /// Takes over an offline profile: the given experience and glory, and the better of each counter.
    void ApplyOfflineGame(const StatsStore& stats, uint32_t xp, uint32_t glory);

    void Save(auto& out) const;
    void Load(auto& in);
    static StatsStore CreateAndLoad(auto& in) {
        StatsStore stats;
        stats.Load(in);
        return stats;
    }
    bool operator==(const StatsStore&) const = default;

    uint32_t InternalGlory = 0;
    uint32_t Kills = 0;
    uint32_t Deaths = 0;
    uint32_t Wins = 0;
    uint32_t Looses = 0;
    uint32_t Shoots = 0;
    uint32_t Hits = 0;
    uint32_t HeadShots = 0;
    uint32_t TimeInGame = 0;
    uint16_t DaysInGame = 0;
    uint16_t Version = 0;  // of the form that it was loaded from
    uint16_t LaunchGame = 0;
    uint16_t MaxVictorySeries = 0;
    uint16_t CurrentVictorySeries = 0;
    uint16_t CurrentLoseSeries = 0;
    uint16_t CurrentNoMvpSeries = 0;
    uint16_t MaxScoreInBattle = 0;
    uint8_t MaxFragCount = 0;
    uint8_t MaxKillSeries = 0;
    ByteFlags Flags;

private:
    enum Flag { kServerProfile = 4, kNeedFullFlush, kFreeSkinSelected };

    static void Counters(auto io, auto& self);

    uint8_t _level = 0;
    uint32_t _xpOnCurrentLevel = 0;
    uint32_t _firstLaunchTimeInGame = 0;  // Unix seconds
    uint32_t _lastLaunchTimeInGame = 0;   // Unix seconds; 0 for never
};

}  // namespace gamedata
