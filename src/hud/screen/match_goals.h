#pragma once

#include "gamedata/records/battle_results.h"
#include "gamedata/rewards/activity_rewards.h"
#include "hud/layer.h"
#include "ui/binding/collection.h"

namespace battle {
class PlayerData;
}

namespace hud {

/// How one goal of a match stands, in words.
struct GoalProgress {
    /// A goal is done only while its own comparison holds.
    static GoalProgress Of(const SimpleReward& goal, const std::string& label, int value);

    /// On the scoreboard a goal already paid as often as it can be is greyed out and no longer done.
    static GoalProgress OnScoreboard(const SimpleReward& goal, const std::string& label, int value, int paidCount);

    std::string Description;
    bool IsDone = false;
};

bool Holds(EEquality equality, int value, int target);
/// A mission's goals are flags of the results, not scores.
bool IsMissionGoalDone(BattleScoreTypeId goal, const BattleResults& results);
/// The goal's condition on one line.
std::string GoalLabel(const SimpleReward& goal, EntityType matchId);
/// The local match's goals, for rows with the keys Description, IsDone and perhaps IsMainGoal.
Collection MatchGoalRows(const PlayerData& player);
/// The same goals for the scoreboard, which also knows how often the profile was paid for each.
Collection ScoreboardGoalRows(const PlayerData& player);

}  // namespace hud
