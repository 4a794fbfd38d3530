/*
 * Holds the design data shared by all matches: the quick battle's candidates, multipliers by mode,
 * energy and ticket limits, seasons and night settings. InitSection derives the group and episode
 * lists from the stored records, and the getters then hand out references to them. The season
 * getters go through NearestSeason, which consults the clock on each call, so their answers change
 * over time without a reload. MatchInfo comes here for multipliers when it has none of its own,
 * and EPeriodExt for the season's dates.
 */
#pragma once

#include "gamedata/matches/match_group_info.h"

namespace gamedata {

/// A candidate for the quick battle.
struct WeightedMatchInfo {
    static void Describe(TypeBuilder<WeightedMatchInfo>& type);

    RangeInt PlayerMinMaxLevel;
    EntityType Match;
    uint8_t MinWeight = 0;  // right after it was drawn
    uint8_t Weight = 0;
};

/// A leaderboard season.
struct SeasonInfo {
    static void Describe(TypeBuilder<SeasonInfo>& type);

    std::string Name;
    UnixDateTimeUtc DateStart;
    UnixDateTimeUtc DateEnd;
};

/// All matches, groups and leaderboards, and the economy and calendar around them.
class MatchesGdInfoSection final : public GdInfoSection {
public:
    /// The preference that holds the quick battle's current weights.
    static constexpr std::string_view PREFS_KEY = "MainWindow_FastBattle_WeightedRandoms";
    // The ids of three fixed groups, each built from its kind and the number 0. The group getters
    // below resolve them to records.
    static constexpr EntityType kMultiplayerGroup = EntityType::GetMatchType(EMatchGroup::Arena, 0);
    static constexpr EntityType kChallengesGroup = EntityType::GetMatchType(EMatchGroup::Challenges, 0);
    static constexpr EntityType kOnboardingGroup = EntityType::GetMatchType(EMatchGroup::Onboarding, 0);
    static constexpr TimeSpan FinishingLeaderboardTime = TimeSpan::FromMinutes(10);

    using Groups = std::vector<const MatchGroupInfo*>;

    static void Describe(TypeBuilder<MatchesGdInfoSection>& type);
    // Fills the three group lists; until it has run they are empty.
    void InitSection(GDInfo& info) override;

    const Groups& AllGroups() const { return _allGroups; }
    /// The onboarding and PvE groups, by id.
    const Groups& PveEpisodes() const { return _pveEpisodes; }
    // Holds only tiers that have at least one episode, so look a tier up with find rather than at.
    // Within a tier the episodes keep the order of PveEpisodes.
    const std::map<ETier, Groups>& PveEpisodesPerTier() const { return _episodesPerTier; }
    const MatchGroupInfo& OnBoardingGroup() const { return kOnboardingGroup.RequiredInfo<MatchGroupInfo>(); }
    const MatchGroupInfo& MultiplayerGroup() const { return kMultiplayerGroup.RequiredInfo<MatchGroupInfo>(); }
    const MatchGroupInfo& ChallengesGroup() const { return kChallengesGroup.RequiredInfo<MatchGroupInfo>(); }

    // Returns the deathmatch, duel or team deathmatch set. A mode it doesn't know gets the team
    // deathmatch set and a log line; a set that is absent throws.
    const MatchMutipliersInfo& GetMultiplierForMode(EGameMode mode) const;
    /// The share of a match's soft money that a score earns.
    float BattleScoreToSoftMoneyK01(uint16_t score) const;

    /// The season that runs or comes next; the last one when all are over.
    int GetNearestSeasonIndex() const;
    // This and the season dates move on to the next season by themselves, one day after DateEnd,
    // when the rewarding span is over. Don't cache them across that moment.
    const std::string& LeaderboardSeason() const { return NearestSeason().Name; }
    DateTime SeasonStartDate() const { return NearestSeason().DateStart; }
    DateTime SeasonEndDate() const { return NearestSeason().DateEnd; }
    // Covers only the span in which the season is played; EPeriodExt::GetTotalTimeSpan adds the
    // rewarding day.
    TimeSpan SeasonTimeSpan() const { return SeasonEndDate() - SeasonStartDate(); }
    bool SeasonInStandby() const;
    uint8_t BoardRewardsClearAfterDays() const { return _boardRewardsClearAfterDays; }

    float BattleSummaryDelay() const { return _battleSummaryDelay; }
    uint8_t OfflineModeForLevelsBefore() const { return _offlineModeForLevelsBefore; }
    uint8_t MaxBotLevelDeviation() const { return _maxBotLevelDeviation; }
    uint8_t EnterMatchTimeOut() const { return _enterMatchTimeOut; }
    RangeInt SecondsToWaitRealPlayers() const { return _secondsToWaitRealPlayers; }
    RangeInt SecondsBetweenSpawnBots() const { return _secondsBetweenSpawnBots; }
    uint8_t WeightRecoveryStep() const { return _weightRecoveryStep; }
    const std::vector<WeightedMatchInfo>& Randoms() const { return _randoms; }

    uint16_t PveEnergyCap() const { return _pveEnergyCap; }
    uint16_t PveEnergyRestoreMinutes() const { return _pveEnergyRestoreMinutes; }
    uint16_t PveEnergyRestoreCount() const { return _pveEnergyRestoreCount; }
    uint16_t PveEnergyAdRestore() const { return _pveEnergyAdRestore; }
    uint16_t PvpTicketsCap() const { return _pvpTicketsCap; }
    uint16_t PvpTicketsRestoreMinutes() const { return _pvpTicketsRestoreMinutes; }
    uint16_t PvpTicketsRestoreCount() const { return _pvpTicketsRestoreCount; }
    uint16_t PvpTicketsAdRestore() const { return _pvpTicketsAdRestore; }

    uint8_t NightModeLevelLock() const { return _nightModeLevelLock; }
    uint8_t RefreshEnvironmentModeDelay() const { return _refreshEnvironmentModeDelay; }
    RangeInt NightLength() const { return _nightLength; }

private:
    // Throws when there are no seasons, because the index is then 0 and at() checks it.
    const SeasonInfo& NearestSeason() const { return _seasons.at(GetNearestSeasonIndex()); }

    float _battleSummaryDelay = 3;  // s
    uint8_t _offlineModeForLevelsBefore = 20;
    uint8_t _maxBotLevelDeviation = 5;
    // The exponent of the payout curve: 1 makes it linear, and higher values pay more for low
    // scores.
    float _battleScoreToSoftMoneyPercentCoeff = 3.4f;
    uint8_t _enterMatchTimeOut = 30;  // s
    // Each set is owned here and may be null; that shows only when GetMultiplierForMode is asked
    // for a mode that needs it.
    std::unique_ptr<MatchMutipliersInfo> _deathMatchMultipliers;
    // Also serves the PvE modes.
    std::unique_ptr<MatchMutipliersInfo> _teamDeathMatchMultipliers;
    std::unique_ptr<MatchMutipliersInfo> _duelMultipliers;
    uint8_t _weightRecoveryStep = 5;
    std::vector<WeightedMatchInfo> _randoms;
    uint16_t _pveEnergyCap = 0;
    uint16_t _pveEnergyRestoreMinutes = 0;
    uint16_t _pveEnergyRestoreCount = 0;
    uint16_t _pveEnergyAdRestore = 5;
    RangeInt _secondsToWaitRealPlayers{100, 140};
    RangeInt _secondsBetweenSpawnBots{20, 30};
    uint16_t _pvpTicketsCap = 0;
    uint16_t _pvpTicketsRestoreMinutes = 0;
    uint16_t _pvpTicketsRestoreCount = 0;
    uint16_t _pvpTicketsAdRestore = 5;
    // The Tuesday and the hour that renewals count from stand in kPeriodEpoch in period.cpp; to
    // move the cycle, change it there.
    DayOfWeek _cycleStartDayOfWeek = DayOfWeek::Tuesday;  // these three are notes: EPeriodExt fixes the cycle
    uint8_t _cycleStartHour = 4;
    uint8_t _cycleEndingHours = 24;
    // The order matters: the search for the nearest season stops at the first one that is not
    // over.
    std::vector<SeasonInfo> _seasons;  // in time order
    uint8_t _boardRewardsClearAfterDays = 14;
    uint8_t _nightModeLevelLock = 20;
    uint8_t _refreshEnvironmentModeDelay = 4;  // hours
    RangeInt _nightLength{20, 30};             // minutes

    // These lists only point at records that the section stores, and must not outlive them.
    Groups _allGroups;
    Groups _pveEpisodes;
    std::map<ETier, Groups> _episodesPerTier;
};

}  // namespace gamedata
