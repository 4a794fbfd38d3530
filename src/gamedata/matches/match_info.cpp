#include "gamedata/matches/match_info.h"

#include "framework/log/debug.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/matches/matches_section.h"
#include "gamedata/settings/battle_info.h"

namespace gamedata {

std::string MatchInfo::GetMatchKind() const {
    const auto group = Type().GetSubCategory<EMatchGroup>();
    if (IsOnboarding(group)) return "onboard";
    return IsPve(group) ? "pve" : "pvp";
}

bool MatchInfo::CanCount(const BattleScoreType& type, uint16_t inOneBattle) const {
    // Against a mission's figures the player stands alone, and a fall ends it: nobody on his side to avenge, save or
    // help, and no player to hit; and no more takedowns than its cast has men to take down.
    const bool alone = IsPve(Mode());
    const auto* mission = ExtAs<MatchInfoExtPvESimple>();
    const int foes = mission && mission->Foes > 0 ? mission->Foes : std::numeric_limits<int>::max();
    const bool countsKills = std::ranges::any_of(type.Filters, [](const FilterByProp& filter) {
        return filter.Prop == static_cast<uint8_t>(EHitProps::Kill) && filter.Comparator == EComparator::Equals;
    });
    if (countsKills && inOneBattle > foes) return false;
    const auto needsASide = [](uint16_t streak) {
        using enum EKillStreak;
        constexpr std::array kShared{Assist, Revenge, Rescue};
        return std::ranges::find(kShared, static_cast<EKillStreak>(streak)) != kShared.end();
    };
    const bool hasPerks = ActivePerk1HudEnabled || ActivePerk2HudEnabled || ActivePerk3HudEnabled;
    return std::ranges::all_of(type.Filters, [&](const FilterByProp& filter) {
        if (filter.Comparator != EComparator::Equals) return true;
        switch (filter.Prop) {
            case static_cast<uint8_t>(EHitProps::KillStreak): return !alone || !needsASide(filter.Value);
            case static_cast<uint8_t>(EHitProps::KillSeries): return filter.Value <= foes;
            case static_cast<uint8_t>(EHitProps::HitTarget):
                return alone == (filter.Value == static_cast<uint16_t>(EHitTarget::Mob));
            case static_cast<uint8_t>(EHitProps::ThroughCover): return filter.Value == 0 || PiercingBulletsHudEnabled;
            case static_cast<uint8_t>(EMiscActionProps::Use_PiercingBullet): return PiercingBulletsHudEnabled;
            case static_cast<uint8_t>(EMiscActionProps::Use_MedKit): return MedkitHudEnabled;
            case static_cast<uint8_t>(EMiscActionProps::Use_Drone): return DronesHudEnabled;
            case static_cast<uint8_t>(EMiscActionProps::Use_Perk): return hasPerks;
            default: return true;
        }
    });
}

TimeSpan MatchInfo::RefreshTimeLeft() const {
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
    return GetMatchSetting(index.value_or(0));
}

bool MatchInfo::HaveSettingsForTier(ETier tier, bool allowCutoff) const {
    const int first = ETierExt::GetFirstTierLevel(tier);
    const int last = ETierExt::GetLastTierLevel(tier);
    const bool cutoff = allowCutoff && _allowStatsCutoffAndEnter;
    return std::any_of(_matchSettings.begin(), _matchSettings.end(), [&](const MatchSetting& setting) {
        const RangeInt levels = setting.PlayerMinMaxLevel;
        return (levels.Min() <= last && levels.Max() >= first) || (cutoff && levels.Max() <= first);
    });
}

}  // namespace gamedata
