/*
 * Shows one goal of a match as a row of steps with a progress bar, a title and a reset time. Setup
 * fills the card and puts the bar in place at once. PreSetup fills it without moving the bar, and
 * SetupWithAnimation, called afterwards, brings the bar to the stored score. The bound properties
 * read the stored fields, so a new value shows only after a rebind.
 */
#include "lobby_ui/rewards/conditional_reward_view_model.h"

#include "core/game/game.h"
#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "gamedata/matches/match_info.h"
#include "gamedata/rewards/quest_kinds.h"
#include "lobby_ui/match_cards/match_card_base.h"
#include "lobby_ui/rewards/reward_view_model.h"
#include "lobby_ui/shell/lobby_game.h"
#include "ui/binding/data_store.h"
#include "ui/panels/items_panel.h"

namespace lobby_ui {

void ConditionalRewardViewModel::Describe(TypeBuilder<ConditionalRewardViewModel>& type) {
    using Self = ConditionalRewardViewModel;
    // IsAllDone needs the permission given to PreSetup as well as the count: 3 of 3 done still
    // reads false when _allowAllDone is false.
    type.Base<APropertyBindableBehaviour>()
        .Field("_conditionContainer", &Self::_conditionContainer)
        .Field("_conditionPrefab", &Self::_conditionPrefab)
        .Field("_daysTextKey", &Self::_daysTextKey)
        .Bindable("Title", &Self::Title)
        .Bindable("DoneAble",
                  [](const Self& self) { return Format("{0}/{1}", self._rewardDoneCount, self._reward.MaxDoneCount); })
        .Bindable(
            "IsAllDone",
            [](const Self& self) { return self._allowAllDone && self._rewardDoneCount >= self._reward.MaxDoneCount; })
        .Bindable("ConditionProgress", [](const Self& self) { return self._shownProgress; })
        .Bindable("ConditionQualityTaken", [](const Self&) { return kConditionQualityTaken; })
        .Bindable("NextResetTime", &Self::NextResetTime);
}

// With targets 10, 20 and 40, a score of 15 has one step behind it and half of the next, so the
// result is (1 + 0.5) / 3 = 0.5. A score equal to a target completes that step: 10 gives 1/3.
// Targets must ascend, as the first one above the score ends the search.
float ConditionalRewardViewModel::ProgressOf(const SimpleReward& goal, int score) {
    if (score >= goal.MaxReward().TargetScore) return 1;
    int previous = 0;
    for (uint8_t step = 0; step < goal.Length(); ++step) {
        const int target = goal[step].TargetScore;
        if (target > score) return (step + InverseLerp(previous, target, score)) / goal.Length();
        previous = target;
    }
    return 0;
}

void ConditionalRewardViewModel::Setup(const SimpleReward& reward, uint8_t rewardIndex, uint8_t rewardScore,
                                       uint8_t rewardDoneCount, const MatchInfo& matchInfo) {
    // The flag is passed back to itself, so Setup keeps what an earlier PreSetup allowed, or false
    // if there was none.
    PreSetup(reward, rewardIndex, rewardScore, rewardDoneCount, matchInfo, _allowAllDone);
    _tmpRewardsTakenIndex = -1;
    // This must follow PreSetup, which stores the goal and score read here, and precede the full
    // rebind that shows the result.
    _shownProgress = ProgressOf(_reward, _rewardScore);
    MakeBindReadyAndRebindAll();
}

void ConditionalRewardViewModel::PreSetup(const SimpleReward& reward, uint8_t rewardIndex, int rewardScore,
                                          uint8_t rewardDoneCount, const MatchInfo& matchInfo, bool allowAllDone) {
    _reward = reward;
    _rewardIndex = rewardIndex;
    _rewardScore = rewardScore;
    _rewardDoneCount = rewardDoneCount;
    // Only the address is kept, and Title and NextResetTime read through it later, so the match
    // info must outlive its use by this card.
    _matchInfo = &matchInfo;
    _allowAllDone = allowAllDone;

    std::vector<RewardStep> steps;
    steps.reserve(reward.Length());
    for (uint8_t step = 0; step < reward.Length(); ++step) steps.push_back(reward[step]);
    AnItemsPanel::RefillItems<BindableDataStore>(_conditionContainer, _conditionPrefab, steps,
                                                 [](BindableDataStore& row, const RewardStep& step) {
                                                     row.SetValue("Count", step.TargetScore);
                                                     row.SetValue("IsSelected", false);
                                                     // A step without a reward leaves its card alone: set up with the
                                                     // empty entry, it logged an unsupported kind for every such step.
                                                     if (!step.Reward.IsEmpty())
                                                         row.Owner().Require<RewardViewModel>().Setup(step.Reward);
                                                 });
    // ConditionProgress is left out of this rebind, since _shownProgress has not changed here.
    RebindProperty({"Title", "IsAllDone"});
}

Task<> ConditionalRewardViewModel::SetupWithAnimation() {
    constexpr float kPause = 0.5f;  // seconds
    constexpr float kFill = 1;
    constexpr float kRest = 1;
    co_await Delay(kPause);
    // A goal without progress has nothing to fill and takes 0.5 + 0.5 = 1 second; any other takes
    // 0.5 + 1 + 1 = 2.5 seconds. A caller that awaits this can start the next goal when it ends.
    if (ProgressOf(_reward, _rewardScore) <= 0) co_return co_await Delay(kPause);
    // The bar's final value is set in one step, and the delay after the rebind only leaves time
    // before the task goes on.
    _shownProgress = ProgressOf(_reward, _rewardScore);
    RebindProperty("ConditionProgress");
    co_await Delay(kFill);
    _tmpRewardsTakenIndex = kConditionQualityTaken;  // no row is marked
    co_await Delay(kRest);
}

// Empty until a match is set, and also when the goal's condition has no translation.
std::string ConditionalRewardViewModel::Title() const {
    if (!_matchInfo) return {};
    return core::Game::LocalizerTryGetFunc(
               EBattleConditionExt::GetLocalisationKey(_reward.ScoreType, _matchInfo->Type()))
        .value_or("");
}

std::string ConditionalRewardViewModel::NextResetTime() const {
    // Before a match is set, a zero time span is formatted instead of reading through a null
    // pointer.
    return ResetTimeText(_matchInfo ? _matchInfo->RefreshTimeLeft() : TimeSpan(), _daysTextKey);
}

}  // namespace lobby_ui
