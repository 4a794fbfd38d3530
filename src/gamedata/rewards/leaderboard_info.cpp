/*
 * Decides which matches feed a leaderboard and builds the text keys that name it.
 */
#include "gamedata/rewards/leaderboard_info.h"

#include "engine/types/type_builder.h"
#include "gamedata/matches/match_info.h"

namespace gamedata {

// Tier, map, intensity and mode each have a value that lets any match through. An empty GameMode
// list covers no match, because any_of answers false for it.
bool LeaderboardInfo::Covers(const MatchInfo& match) const {
    const auto fitsMode = [&](EGameMode mode) { return mode == kAnyMode || mode == match.Mode(); };
    return (Tier == ETier::None || match.HaveSettingsForTier(Tier, false)) && (Map.IsNone() || Map == match.MapId()) &&
           (Intensity == kAnyIntensity || Intensity == match.Intencity()) &&
           std::any_of(GameMode.begin(), GameMode.end(), fitsMode);
}

std::string LeaderboardInfo::NameLocalizationKey() const {
    return "Leaderboard_" + EnumName(Type().GetSubCategory<EMatchGroup>()) + "_" + Name;
}

std::string LeaderboardInfo::GetLocalizationKey() const {
    return LocalisationKey.empty() ? EPeriodExt::GetLocalizationKey(Period()) : LocalisationKey;
}

}  // namespace gamedata
