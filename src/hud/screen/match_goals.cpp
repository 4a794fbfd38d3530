#include "hud/screen/match_goals.h"

#include <stdexcept>

#include "battle/map/npc_spawner.h"
#include "battle/players/player_data.h"
#include "battle_protocol/client/battle_client_distributor.h"
#include "core/game/game.h"
#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/matches/match_group_info.h"
#include "gamedata/matches/match_info.h"
#include "gamedata/rewards/quest_kinds.h"
#include "hud/screen/local_battle.h"
#include "modes/results/match_result_manager.h"
#include "net/game/game.h"
#include "profile/player/player_profile.h"
#include "pve/npc/npc_view.h"
#include "ui/binding/data_store.h"

namespace hud {
namespace {

constexpr BattleScoreTypeId kFinalScoreGoal{158};

/// What the player would score if the match ended now.
int ProjectedFinalScore(const PlayerData& player) {
    const auto [score, place] = StandingOf(player);
    const auto* rules = LocalMatch().ExtAs<MatchInfoExtDM>();
    const EWinState outcome = rules && place < rules->WinnersCount ? EWinState::Win : EWinState::Defeat;
    return MatchResultManager::CalculateFinalBattleScore(LocalMatch(), LocalGame().Settings().LinesTeamLess(), outcome,
                                                         score, place, player.Level);
}

/// A goal that the end of the match counts, as a lesson's: the battle has nothing else to count for it.
bool IsEndOfMatchGoal(const SimpleReward& goal) {
    constexpr uint8_t kFirstCountedGoal = 10;  // those below are the mission's, decided by how it ends
    const BattleScoreTypeInfo* info = core::Game::Info().BattleScoreTypes().TryGet(goal.ScoreType.Id);
    return goal.ScoreType.Id >= kFirstCountedGoal && info && info->ScoreType.Event == EBattleScoreEvent::BattleEnd &&
           info->ScoreType.Filters.empty();
}

/// A side goal is met by its man's fall, as the mission counts it: the results pay it only for a mission won, but
/// the list ticks it as he falls, so that the player sees the shot tell.
bool IsSideTargetDown(BattleScoreTypeId goal) {
    using EStatus = NpcData::EMissionStatus;
    using Id = BattleScoreTypeId;
    const EStatus status = goal == Id::PveSideGoal_1   ? EStatus::SideTarget1
                           : goal == Id::PveSideGoal_2 ? EStatus::SideTarget2
                           : goal == Id::PveSideGoal_3 ? EStatus::SideTarget3
                                                       : EStatus::Neutral;
    if (status == EStatus::Neutral) return false;
    for (NpcSpawner* spawner : Scenes::FindAll<NpcSpawner>()) {
        auto* view = spawner->Owner().Get<pve::NpcView>();
        if (spawner->MissionStatus() == status && view && view->Data().State() == NpcData::EState::Dead) return true;
    }
    return false;
}

/// The goal's count as the HUD and the scoreboard both give it: a final score is the one that the summary would give
/// now, and a goal met by the end or by its man's fall counts as met.
int GoalValue(const SimpleReward& goal, int index, const PlayerData& player) {
    int value = goal.ScoreType == kFinalScoreGoal ? ProjectedFinalScore(player)
                                                  : player.MatchCounters[index].AccumulatedValue();
    // A mission's goals are decided by how it ends, which the battle's results tell once they have come.
    const std::optional<BattleResults>& results = net::Game::BattleDistributor().BattleResults();
    const bool endGoal = IsEndOfMatchGoal(goal);
    const bool pve = EMatchGroupExt::IsPve(LocalGame().MatchId());
    const bool won = results && results->WinState == EWinState::Win;
    // The battle counts an end-of-match goal at any end, lost or won, but a player-versus-environment match pays it
    // only when won: a lost lesson's goal would read as met.
    if (endGoal && pve && !won) value = 0;
    if ((endGoal && LocalGame().State() >= GameMode::EState::Ending && (!pve || won)) ||
        (results && IsMissionGoalDone(goal.ScoreType, *results)) || IsSideTargetDown(goal.ScoreType)) {
        value = std::max<int>(value, goal.TargetScore);
    }
    return value;
}

}  // namespace

bool Holds(EEquality equality, int value, int target) {
    switch (equality) {
        case EEquality::Ge: return value >= target;
        case EEquality::Gt: return value > target;
        case EEquality::Eq: return value == target;
        case EEquality::Ne: return value != target;
        case EEquality::Le: return value <= target;
        case EEquality::Lt: return value < target;
    }
    throw std::logic_error(Format("Unknown goal comparison {0}", static_cast<int>(equality)));
}

bool IsMissionGoalDone(BattleScoreTypeId goal, const BattleResults& results) {
    using Id = BattleScoreTypeId;
    return (goal == Id::PveMainGoal && results.WinState == EWinState::Win) ||
           (goal == Id::PveSideGoal_1 && results.PveSideGoal1Done()) ||
           (goal == Id::PveSideGoal_2 && results.PveSideGoal2Done()) ||
           (goal == Id::PveSideGoal_3 && results.PveSideGoal3Done()) ||
           (goal == Id::PveSecondaryGoal && results.PveSecondaryTargetDone());
}

GoalProgress GoalProgress::Of(const SimpleReward& goal, const std::string& label, int value) {
    const int target = goal.TargetScore;
    // Reaching the target meets only a goal of "at least": one of "fewer than" is missed by it, not met.
    if (value >= target && Holds(goal.Equality, value, target)) {
        return {target < 2 ? "<color=#49DA4B>" + label + "</color>"
                           : Format("<color=#49DA4B>{0} {1}</color>", label, target),
                true};
    }
    if (goal.Equality == EEquality::Ge) return {Format("{0} {1}/{2} ", label, value, target)};
    return {Format("{0} {1} ", label, target)};
}

GoalProgress GoalProgress::OnScoreboard(const SimpleReward& goal, const std::string& label, int value, int paidCount) {
    const int target = goal.TargetScore;
    if (paidCount >= goal.MaxDoneCount) {
        return {target < 2 ? "<color=#555555>" + label + "</color>"
                           : Format("<color=#555555>{0} {1}</color>", label, target)};
    }
    if (value < target) return {Format("{0} {1}/{2} ", label, value, target)};
    return {target < 2 ? label : Format("{0} {1}", label, target), Holds(goal.Equality, value, target)};
}

std::string GoalLabel(const SimpleReward& goal, EntityType matchId) {
    const std::string text =
        core::Game::LocalizerFunc(EBattleConditionExt::GetLocalisationKey(goal.ScoreType, matchId));
    return Replace(Replace(text, "\n", " "), "  ", " ");
}

Collection MatchGoalRows(const PlayerData& player) {
    const EntityType matchId = LocalGame().MatchId();
    std::vector<GoalProgress> rows;
    for (const SimpleReward& goal : LocalMatch().Rewards().GetRewards()) {
        const int index = static_cast<int>(rows.size());
        rows.push_back(GoalProgress::Of(goal, GoalLabel(goal, matchId), GoalValue(goal, index, player)));
    }
    return Collection::Of<BindableDataStore>(
        rows, [matchId](BindableDataStore& row, const GoalProgress& goal, bool, int index) {
            row.SetValue("Description", goal.Description);
            row.SetValue("IsDone", goal.IsDone);
            if (row.HasKey("IsMainGoal")) row.SetValue("IsMainGoal", EMatchGroupExt::IsPve(matchId) && index == 0);
        });
}

Collection ScoreboardGoalRows(const PlayerData& player) {
    const EntityType matchId = LocalGame().MatchId();
    const MatchData paid = net::Game::ProfileCache().Matches()[matchId];
    std::vector<GoalProgress> rows;
    for (const SimpleReward& goal : LocalMatch().Rewards().GetRewards()) {
        const int index = static_cast<int>(rows.size());
        rows.push_back(GoalProgress::OnScoreboard(goal, GoalLabel(goal, matchId), GoalValue(goal, index, player),
                                                  paid.GetCounter(index)));
    }
    return Collection::Of<BindableDataStore>(rows, [](BindableDataStore& row, const GoalProgress& goal, bool, int) {
        row.SetValue("Description", goal.Description);
        row.SetValue("IsDone", goal.IsDone);
    });
}

}  // namespace hud
