#pragma once

#include "engine/scene/instantiate.h"
#include "gamedata/rewards/activity_rewards.h"
#include "lobby_ui/layer.h"
#include "ui/binding/bindable_behaviour.h"

namespace gamedata {
class MatchInfo;
}

namespace lobby_ui {

/// One goal of a match: its steps with their rewards, and how far the player's score has come along them.
class ConditionalRewardViewModel final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<ConditionalRewardViewModel>& type);
    /// From 0 to 1. Each step fills an equal share, whatever its range of scores.
    static float ProgressOf(const SimpleReward& goal, int score);

    void Setup(const SimpleReward& reward, uint8_t rewardIndex, uint8_t rewardScore, uint8_t rewardDoneCount,
               const MatchInfo& matchInfo);
    /// The same, but the bar stays where it is until SetupWithAnimation.
    void PreSetup(const SimpleReward& reward, uint8_t rewardIndex, int rewardScore, uint8_t rewardDoneCount,
                  const MatchInfo& matchInfo, bool allowAllDone);
    Task<> SetupWithAnimation();

    uint8_t RewardIndex() const { return _rewardIndex; }

private:
    static constexpr int32_t kConditionQualityTaken = -1;

    std::string Title() const;
    std::string NextResetTime() const;

    Handle<Object> _conditionContainer;
    ObjectTemplate _conditionPrefab;
    std::string _daysTextKey = "Common/Dict/Days";

    SimpleReward _reward;
    uint8_t _rewardIndex = 0;
    uint8_t _rewardDoneCount = 0;
    int _rewardScore = 0;
    // The bar reads this copy, not the score: a new card's binders bind after PreSetup, so every goal's bar stood
    // full as the window opened, before the window came to that goal to fill it.
    float _shownProgress = 0;
    const MatchInfo* _matchInfo = nullptr;
    bool _allowAllDone = false;
    int32_t _tmpRewardsTakenIndex = -1;  // the row marked as taken: none
};

}  // namespace lobby_ui
