#include "hud/results/match_rewards_windows.h"

#include "core/game/state_manager.h"
#include "engine/canvas/layout/rect_transform.h"
#include "engine/frame/time.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "hud/screen/local_battle.h"
#include "hud/screen/player_ui.h"
#include "lobby_ui/rewards/conditional_reward_view_model.h"
#include "net/game/game.h"
#include "ui/panels/items_panel.h"

namespace hud {
namespace {

constexpr float kBarFillSeconds = 1;

PlayerUI& PlayerUIOf(const UIWindow& window) {
    return dynamic_cast<PlayerUI&>(window.Manager());
}

}  // namespace

void MatchRewardsWindow::Describe(TypeBuilder<MatchRewardsWindow>& type) {
    using Self = MatchRewardsWindow;
    type.Base<LootBoxRewardsWindow>()
        .Bindable("IsPve", [](const Self& self) { return self.Outcome().IsPve() && !self.Outcome().IsTutorial(); })
        .Bindable("ShowNextBattle", &Self::ShowNextBattle)
        .Bindable("LocationImage",
                  [](const Self& self) { return lobby_ui::LocationImageOf(*self.Outcome().Match, false); })
        .Callable("BattleRestart", &RestartBattle)
        .Callable("PlayNextMatch", &Self::PlayNextMatch)
        .Callable("ExitToHq", &Self::ExitToHq)
        .Callable("OpenPveMatches", &Self::OpenPveMatches);
}

const MatchInfo* MatchRewardsWindow::NextMatch() const {
    const MatchGroupInfo& group = GroupOf(*Outcome().Match);
    const int next = Outcome().Match->Index() + 1;
    return next < group.MatchesCount() ? &group[next] : nullptr;
}

bool MatchRewardsWindow::ShowNextBattle() const {
    const MatchGroupInfo& group = GroupOf(*Outcome().Match);
    if (!group.Type().IsSubCategory(EMatchGroup::Onboarding)) return !group.Type().IsSubCategory(EMatchGroup::Arena);
    const MatchStore& played = Game::ProfileCache().Matches();
    return NextMatch() && MatchData::IsLockedByMatch(played, *NextMatch()) == MatchLock() &&
           !played.IsGroupMatchesFullDone(group);
}

void MatchRewardsWindow::ExitToHq() {
    // Outside a battle, as in its debug scene, there is only the window to leave.
    GameWorldView::Current() ? LocalWorld().HardQuit() : Close();
}

void MatchRewardsWindow::PlayNextMatch() {
    LocalWorld().LoadNextMatch(NextMatch() ? *NextMatch() : *Outcome().Match);
}

void MatchRewardsWindow::OpenPveMatches() {
    const MatchOutcome outcome = Outcome();
    Close();
    if (!outcome.Rewards.LevelUpReward.IsEmpty())
        PlayerUIOf(*this).LevelUpWindow().Open(outcome.Rewards.LevelUpReward, outcome.MatchId());
    OpenEpisodeOf(*outcome.Match, *this, EOpenType::Schedule);
}

void MatchRewardsVrellWindow::Describe(TypeBuilder<MatchRewardsVrellWindow>& type) {
    using Self = MatchRewardsVrellWindow;
    type.Base<UIWindow>()
        .Field("_rewardsPopup", &Self::_rewardsPopup)
        .Field("_scrollConditions", &Self::_scrollConditions)
        .Field("_conditionPrefab", &Self::_conditionPrefab)
        .Field("_onOpen", &Self::_onOpen)
        .Bindable("ShowRestart",
                  [](const Self& self) { return !self._outcome.IsTutorial() && !self._outcome.IsArena(); })
        .Bindable("IsShowReward",
                  [](const Self& self) { return self._outcome.Results.PrivateMode == EPrivateMode::Public; })
        .Bindable("GloryPoints", [](const Self& self) { return self._gloryPoints.Shown(); })
        .Bindable("XpPoints", [](const Self& self) { return self._expPoints.Shown(); })
        .Bindable("AnimationInProgress", &Self::_animationInProgress)
        .Bindable("Kills", [](const Self& self) -> int { return self._outcome.Results.Kills; })
        .Bindable("Deaths", [](const Self& self) -> int { return self._outcome.Results.Deaths; })
        .Bindable("BattleScore", [](const Self& self) -> int { return self._outcome.Results.BattleScore; })
        .Bindable("HeadShots", [](const Self& self) -> int { return self._outcome.Results.HeadShots; })
        .Bindable("Accuracy", [](const Self& self) { return self._outcome.Accuracy(); })
        .Callable("ArrowButton", &Self::ArrowButton)
        .Callable("BattleClose", [](Self& self) { CloseBattle(self); })
        .Callable("BattleRestart", &RestartBattle);
}

void MatchRewardsVrellWindow::Show(bool fromHistory) {
    Time::SetScale(1);
    if (fromHistory) return UIWindow::Show(true);

    _outcome = HistoryData().As<MatchOutcome>();
    _expPoints = LadderBar::Experience(Game::StateManager().LastKnownStatsStore);
    _gloryPoints = LadderBar::Glory(Game::StateManager().LastKnownStatsStore);
    _animationInProgress = true;
    FillGoals();
    UIWindow::Show(false);
    Spawn(AnimateWindow());
    if (_onOpen.HasValue()) _onOpen.PlayOneShot(this);
}

void MatchRewardsVrellWindow::FillGoals() {
    uint8_t index = 0;
    AnItemsPanel::RefillItems<lobby_ui::ConditionalRewardViewModel>(
        &_scrollConditions->Content()->Owner(), _conditionPrefab, _outcome.Goals(),
        [&](lobby_ui::ConditionalRewardViewModel& card, const SimpleReward& goal) {
            card.PreSetup(goal, index, _outcome.Results.MatchRewardsScores[index], _outcome.Progress.GetCounter(index),
                          *_outcome.Match, false);
            ++index;
        });
}

Task<> MatchRewardsVrellWindow::AnimateWindow() {
    co_await FillBars();
    for (int index = static_cast<int>(_outcome.Goals().size()) - 1; index >= 0; --index) {
        _scrollConditions->SetCenteringTarget(index);
        co_await _scrollConditions->Content()
            ->Owner()
            .Child(index)
            .Require<lobby_ui::ConditionalRewardViewModel>()
            .SetupWithAnimation();

        const LootReward& loot = _outcome.Rewards.MatchRewards[index];
        if (loot.IsEmpty() || loot.Lootbox.IsNone()) continue;
        if (!loot.Lootbox.Exists()) {
            Debug::LogError("[MatchRewardsWindow] - AnimateWindow: Uniexpected Lootbox Type: {0}",
                            loot.Lootbox.ToString());
        } else if (!loot.Lootbox.RequiredInfo<LootBoxInfo>().IsSingleRewardType()) {
            _rewardsPopup->Open(loot);
            co_await WaitWhile([this] { return _rewardsPopup->IsOpened(); });
        }
    }
    co_await ShowEndedTempWeapon(this, _outcome.Rewards.EndedTempWeapon);
    _animationInProgress = false;
    RebindProperty("AnimationInProgress");
}

Task<> MatchRewardsVrellWindow::FillBars() {
    const BattleRewards& rewards = _outcome.Rewards;
    _expPoints.Gain(_outcome.Results.Reward.Xp);
    _gloryPoints.Gain(_outcome.Results.Reward.GloryPoints);
    RebindProperty({"XpPoints", "GloryPoints"});
    co_await Delay(kBarFillSeconds);

    while (_expPoints.CanStep() || _gloryPoints.CanStep()) {
        if (_expPoints.CanStep()) {
            _expPoints.TakeStep();
            if (!rewards.LevelUpReward.IsEmpty())
                co_await PlayerUIOf(*this)
                    .LevelUpWindow()
                    .Open(rewards.LevelUpReward, _outcome.MatchId())
                    .WaitCloseView();
        }
        if (_gloryPoints.CanStep()) {
            _gloryPoints.TakeStep();
            if (!rewards.RankUpReward.IsEmpty())
                co_await PlayerUIOf(*this).RankUpWindow().Open(rewards.RankUpReward).WaitCloseView();
        }
        RebindProperty({"XpPoints", "GloryPoints"});
        if (_expPoints.Overflows() || _gloryPoints.Overflows()) co_await Delay(kBarFillSeconds);
    }
}

void MatchRewardsVrellWindow::ArrowButton(int direction) {
    const int wanted = _scrollConditions->CurrentItem() + std::clamp(direction, -1, 1);
    if (direction != 0 && wanted >= 0 && wanted < std::ssize(_outcome.Goals()))
        _scrollConditions->SetCenteringTarget(wanted);
}

}  // namespace hud
