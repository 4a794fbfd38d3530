/*
 * Answers questions about a finished match from its results, and holds the actions its closing
 * windows share. Goals come from the match's design record and are checked against the battle's
 * figures by index. Leaving and restarting both depend on whether the game state is Done.
 */
#include "hud/results/match_outcome.h"

#include "engine/frame/time.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "hud/screen/local_battle.h"
#include "hud/screen/match_goals.h"
#include "lobby_ui/missions/pve_episodes_window.h"
#include "lobby_ui/rewards/reward_links.h"
#include "lobby_ui/shell/common_ui_manager.h"

namespace hud {

BattleRewards MatchOutcome::ReadRewards(const Bytes& bytes) {
    // Damaged reward bytes would end the battle's last screens before the summary opened; it shows no rewards instead.
    try {
        // Empty bytes are an ordinary case of no rewards, and are not logged.
        return bytes.empty() ? BattleRewards() : BattleRewards::FromBytes(bytes);
    } catch (const std::exception& error) {
        Debug::LogError("[MatchSummaryWindow] - The rewards cannot be read: {0}", error.what());
        return {};
    }
}

// With no match this gives None, so the category questions can still be asked.
EntityType MatchOutcome::MatchId() const {
    return Match ? Match->Type() : EntityType::None;
}

bool MatchOutcome::IsPve() const {
    return EMatchGroupExt::IsPve(MatchId());
}

// Whole numbers: through floating point 29 hits of 100 would truncate to 28.
int MatchOutcome::Accuracy() const {
    // The floor of 1 avoids a division by zero: no shots and no hits give 0.
    return Results.Hits * 100 / std::max<int>(Results.Shoots, 1);
}

const std::vector<SimpleReward>& MatchOutcome::Goals() const {
    return MatchId().RequiredInfo<MatchInfo>().Rewards().GetRewards();
}

bool MatchOutcome::IsGoalMet(int index) const {
    return IsWin() && IsGoalReached(index);
}

// The index must be one of Goals(); at() throws for any other. A mission goal that is done counts
// as a score of 1, and otherwise the score recorded under the same index is compared with the
// target.
bool MatchOutcome::IsGoalReached(int index) const {
    const SimpleReward& goal = Goals().at(index);
    const int score = IsMissionGoalDone(goal.ScoreType, Results) ? 1 : Results.MatchRewardsScores[index];
    return Holds(goal.Equality, score, goal.TargetScore);
}

bool IsBattleDone() {
    // Without a current world the answer is false, and LocalGame() is not asked.
    return GameWorldView::Current() && LocalGame().State() == GameMode::EState::Done;
}

void CloseBattle(UIWindow& window) {
    IsBattleDone() ? LocalWorld().HardQuit() : window.Close();
}

void RestartBattle() {
    if (IsBattleDone()) LocalWorld().Restart(false);
}

void OpenEpisodeOf(const MatchInfo& match, const UIWindow& from, EOpenType openType) {
    CommonUIManager::Above(from.Owner())
        .PveEpisodesWindow()
        .Open(lobby_ui::PveEpisodesWindow::Data{match.Group(), match.Index(), true, true}, openType);
}

// Both parameters are taken by value, because the coroutine keeps its own copies while it waits
// and a reference could outlive its object.
Task<> ShowEndedTempWeapon(Handle<UIWindow> from, TempWeapon ended) {
    if (ended.Weapon.Type().IsNone()) co_return;
    co_await lobby_ui::DiscardTempWeapon(from->Owner(), ended).WaitCloseView();
}

float TimeScaleToRestore() {
    return std::max(Time::Scale(), 1.0f);
}

}  // namespace hud
