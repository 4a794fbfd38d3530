/*
 * Builds the episode lists once the section's records are there, and answers questions about mode
 * multipliers, score payouts and the current season. InitSection must run before the group and
 * episode lists are read. The season methods depend on the clock and share the rewarding span with
 * EPeriodExt.
 */
#include "gamedata/matches/matches_section.h"

#include "framework/log/debug.h"

namespace gamedata {

void MatchesGdInfoSection::InitSection(GDInfo& info) {
    GdInfoSection::InitSection(info);
    _allGroups = TypesOf<MatchGroupInfo>();

    // Collected through non-const pointers because PveEpisodeIndex is written below; the stored
    // lists are const.
    std::vector<MatchGroupInfo*> episodes;
    for (const auto& record : StoredTypes()) {
        auto* group = dynamic_cast<MatchGroupInfo*>(record.get());
        if (group && IsPve(group->Type())) episodes.push_back(group);
    }
    std::stable_sort(episodes.begin(), episodes.end(), [](auto* a, auto* b) { return a->Type() < b->Type(); });

    // Cleared first so that a repeated init does not list episodes twice.
    _pveEpisodes.clear();
    _episodesPerTier.clear();
    for (MatchGroupInfo* episode : episodes) {
        // Read before the push, so the index equals the episode's place in _pveEpisodes.
        episode->PveEpisodeIndex = static_cast<uint8_t>(_pveEpisodes.size());
        _pveEpisodes.push_back(episode);
        _episodesPerTier[PveTier(episode->Type())].push_back(episode);
    }
}

const MatchMutipliersInfo& MatchesGdInfoSection::GetMultiplierForMode(EGameMode mode) const {
    const auto chosen = [&]() -> const std::unique_ptr<MatchMutipliersInfo>& {
        switch (mode) {
            case EGameMode::DeathMatch:
            case EGameMode::ScoredDeathMatch:
            case EGameMode::RoyalSandbox: return _deathMatchMultipliers;
            case EGameMode::Duel: return _duelMultipliers;
            case EGameMode::TeamDeathMatch:
            case EGameMode::ScoredTeamDeathMatch:
            case EGameMode::PveMobWaves:
            case EGameMode::PveShootTargets:
            case EGameMode::PveSimple: return _teamDeathMatchMultipliers;
            default:
                Debug::Log("[MatchesGdInfoSection] - GetMultiplierForMode: Unrecognized mode usong TDM settings");
                return _teamDeathMatchMultipliers;
        }
    };
    const auto& multipliers = chosen();
    if (!multipliers)
        throw std::runtime_error(
            Format("The matches section lacks the multipliers of mode {0}", static_cast<int>(mode)));
    return *multipliers;
}

float MatchesGdInfoSection::BattleScoreToSoftMoneyK01(uint16_t score) const {
    constexpr double kFullScore = 20000;
    // Capped because a score above 20000 would give pow a negative base. With coefficient 3.4, a
    // score of 10000 earns 1 - 0.5^3.4, about 0.905.
    const double share = std::min(score / kFullScore, 1.0);
    return static_cast<float>(1 - std::pow(1 - share, _battleScoreToSoftMoneyPercentCoeff));
}

int MatchesGdInfoSection::GetNearestSeasonIndex() const {
    const DateTime now = DateTime::UtcNow();
    // Must not ask for the season's total span: that reads the season dates, which call this
    // method again.
    const TimeSpan rewarding = EPeriodExt::GetRewardingTimeSpan(EPeriod::Season);
    size_t index = 0;
    while (index + 1 < _seasons.size() && _seasons[index].DateEnd.ToDateTime() + rewarding <= now) ++index;
    return static_cast<int>(index);
}

bool MatchesGdInfoSection::SeasonInStandby() const {
    // Needs no id, since season dates come from this section. True before the season starts and
    // once its rewarding day has passed.
    return EPeriodExt::GetBoardState(EPeriod::Season, EntityType::None) == EPeriodState::InActive;
}

}  // namespace gamedata
