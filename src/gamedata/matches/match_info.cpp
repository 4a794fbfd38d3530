/*
 * Picks the variant of a match that fits a player's level and answers the derived questions about
 * a match. FindSetting does the search, and the level getters, here and in the header, build on
 * it. Multipliers come from the match itself or, failing that, from the matches section.
 */
#include "gamedata/matches/match_info.h"

#include "framework/log/debug.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/matches/matches_section.h"

namespace gamedata {

std::string MatchInfo::GetMatchKind() const {
    const auto group = Type().GetSubCategory<EMatchGroup>();
    // Tested first, so a group that passed both tests would still report "onboard".
    if (IsOnboarding(group)) return "onboard";
    return IsPve(group) ? "pve" : "pvp";
}

TimeSpan MatchInfo::RefreshTimeLeft() const {
    // One reading of the clock serves both the renewal and the subtraction.
    const DateTime now = DateTime::UtcNow();
    return EPeriodExt::GetNextRenewTime(Period(), Type(), now) - now;
}

std::vector<SelectedBuff> MatchInfo::PredefinedBuffs() const {
    std::vector<SelectedBuff> buffs;
    for (const SelectedBuffMutable& perk : _predefinedPerks) {
        if (!perk.Type.IsNone()) buffs.push_back(perk);
    }
    return buffs;
}

const MatchMutipliersInfo& MatchInfo::GetMultipliers(uint8_t /*level*/) const {
    return _multipliers ? *_multipliers : GDInfo::Current().Matches().GetMultiplierForMode(_mode);
}

std::optional<uint8_t> MatchInfo::FindSetting(uint8_t level) const {
    std::optional<uint8_t> outgrown;
    for (size_t index = 0; index < _matchSettings.size(); ++index) {
        const RangeInt levels = _matchSettings[index].PlayerMinMaxLevel;
        if (levels.ContainsInclusive(level)) return index;
        // Later variants overwrite earlier ones: with ranges 1-10 and 11-20, level 25 yields index
        // 1.
        if (_allowStatsCutoffAndEnter && levels.Max() <= level) outgrown = index;
    }
    return outgrown;
}

const MatchSetting& MatchInfo::GetMatchSettingForLevel(uint8_t level, bool defaultIfNothing) const {
    const std::optional<uint8_t> index = FindSetting(level);
    if (!index && !defaultIfNothing) {
        Debug::LogError("[MatchInfo] There is no match info for level {0} in MatchInfo {1}, fallback to first variant",
                        level, Type());
    }
    // With no variants at all even index 0 throws, because GetMatchSetting uses at().
    return GetMatchSetting(index.value_or(0));
}

bool MatchInfo::HaveSettingsForTier(ETier tier, bool allowCutoff) const {
    const int first = ETierExt::GetFirstTierLevel(tier);
    const int last = ETierExt::GetLastTierLevel(tier);
    const bool cutoff = allowCutoff && _allowStatsCutoffAndEnter;
    return std::any_of(_matchSettings.begin(), _matchSettings.end(), [&](const MatchSetting& setting) {
        const RangeInt levels = setting.PlayerMinMaxLevel;
        // Any overlap is enough; for a tier of levels 11-20, a variant for 1-10 counts only
        // through the cutoff.
        return (levels.Min() <= last && levels.Max() >= first) || (cutoff && levels.Max() <= first);
    });
}

}  // namespace gamedata
