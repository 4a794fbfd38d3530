/*
 * Works out an episode's progress and its claimable reward from the match store, and wraps the
 * profile calls for claims and energy.
 */
#include "lobby_ui/missions/episode_progress.h"

#include "gamedata/design_data.h"
#include "lobby_ui/shell/lobby_game.h"
#include "ui/windows/ui_manager.h"

namespace lobby_ui {

EpisodeProgress EpisodeProgress::Of(const MatchGroupInfo& episode, const MatchStore& matches) {
    EpisodeProgress progress{.RewardsTaken = matches[episode.Type()].GetCounter(MatchData::kPveRewardsCounter),
                             .AllMissions = matches.IsGroupMatchesPartialDone(episode)};
    for (const MatchInfo* mission : episode.GetMatches()) {
        // Each reward of a mission counts as one flag to win. Three missions with three rewards
        // each and 2, 3 and 0 conditions met give 5 of 9.
        progress.FlagsDone += matches[mission->Type()].GetConditionsCount();
        progress.FlagsCount += static_cast<int>(mission->Rewards().GetRewards().size());
    }
    return progress;
}

EpisodeProgress EpisodeProgress::Of(const MatchGroupInfo& episode) {
    return Of(episode, Game::ProfileCache().Matches());
}

EpisodeProgress::ERewardsState EpisodeProgress::RewardsState() const {
    // The two rewards come in a fixed order. With all flags won and none taken this gives
    // AllMissions first, then AllFlags at one taken, and Nothing at two.
    if (RewardsTaken == 0 && AllMissions) return ERewardsState::AllMissions;
    return RewardsTaken == 1 && AllFlags() ? ERewardsState::AllFlags : ERewardsState::Nothing;
}

std::string EpisodeName(const MatchGroupInfo& episode) {
    return Format("Episode {0}", episode.PveEpisodeIndex + 1);
}

Task<bool> ClaimEpisodeReward(EntityType episode, WindowHandle window) {
    const ApiResponse reply = co_await Game::ProfileApi().ClaimReward(episode, MatchData::kPveRewardsCounter);
    co_await DelayFrames(2);  // in which the manager opens the gained loot
    co_await window.WaitOpenView();
    // A failed claim goes through the same waits before it returns false.
    co_return reply.IsOk();
}

int PveEnergy() {
    return Game::ProfileCache().Matches().PveEnergy_GetLeft();
}

int PveEnergyCap() {
    return Game::Info().Matches().PveEnergyCap();
}

}  // namespace lobby_ui
