#pragma once

#include "gamedata/matches/game_mode.h"
#include "gamedata/rewards/rewarded_activity.h"

namespace gamedata {

class MatchGroupInfo;
class MatchInfo;

/// A leaderboard of a group, fed by those of the group's matches that pass its filters.
class LeaderboardInfo final : public RewardedActivityInfo {
public:
    /// Match ids from this element up are leaderboards.
    static constexpr uint8_t MinIdElement = 240;
    static constexpr EIntensity kAnyIntensity{255};
    static constexpr EGameMode kAnyMode{255};

    static void Describe(TypeBuilder<LeaderboardInfo>& type);

    const MatchGroupInfo* Group() const { return _group; }
    void SetGroup(const MatchGroupInfo* group) { _group = group; }
    bool Covers(const MatchInfo& match) const;
    std::string NameLocalizationKey() const;
    std::string GetLocalizationKey() const;

    std::string Name;
    std::string LocalisationKey;
    uint8_t IconIndex = 0;
    ETier Tier = ETier::None;  // None: any
    EntityType Match;
    EntityType Map;  // None: any
    EIntensity Intensity = EIntensity::Skirmish;
    std::vector<EGameMode> GameMode;

private:
    const MatchGroupInfo* _group = nullptr;
};

}  // namespace gamedata
