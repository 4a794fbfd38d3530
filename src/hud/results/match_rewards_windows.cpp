/*
 * Presents a match's rewards in two windows, one built on the loot box window and one that
 * animates bars and goal cards. Each unpacks its window data into fields in Show, and its bindings
 * and handlers read those fields, often through a MatchOutcome rebuilt on demand. In the second,
 * Show starts AnimateWindow as a separate task, which awaits the opening clip, FillBars and then
 * each pop-up in turn, so that one thing is shown at a time.
 */
#include "hud/results/match_rewards_windows.h"

#include "core/game/state_manager.h"
#include "engine/animation/timeline_player.h"
#include "engine/canvas/layout/rect_transform.h"
#include "engine/frame/time.h"
#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "hud/screen/local_battle.h"
#include "hud/screen/player_ui.h"
#include "lobby_ui/rewards/conditional_reward_view_model.h"
#include "net/game/game.h"
#include "ui/binding/data_store.h"
#include "ui/panels/items_panel.h"

namespace hud {
namespace {

// Waited once after the gain is set, and again before a further step while a bar still overflows.
constexpr float kBarFillSeconds = 1;

// The cast is to a reference, so a window under another kind of manager throws std::bad_cast here
// instead of yielding null.
PlayerUI& PlayerUIOf(const UIWindow& window) {
    return dynamic_cast<PlayerUI&>(window.Manager());
}

}  // namespace

void MatchRewardsWindow::Describe(TypeBuilder<MatchRewardsWindow>& type) {
    using Self = MatchRewardsWindow;
    type.Base<LootBoxRewardsWindow>()
        .Bindable("IsPve", [](const Self& self) { return self.Outcome().IsPve(); })
        .Bindable("IsTutorial", [](const Self&) { return false; })
        .Bindable("ShowReturnToHq", [](const Self&) { return true; })
        .Bindable("ShowNextBattle", &Self::ShowNextBattle)
        .Bindable("LocationImage",
                  [](const Self& self) { return lobby_ui::LocationImageOf(*self.Outcome().Match, false); })
        .Callable("BattleRestart", &RestartBattle)
        .Callable("PlayNextMatch", &Self::PlayNextMatch)
        .Callable("ExitToHq", &Self::ExitToHq)
        .Callable("OpenPveMatches", &Self::OpenPveMatches);
}

// The fields are filled before the base window shows, because the bindings read them through
// Outcome(), and LocationImage dereferences the match.
void MatchRewardsWindow::Show(bool fromHistory) {
    const MatchOutcome& outcome = HistoryData().As<Data>().Outcome;
    _matchInfo = outcome.Match;
    _matchData = outcome.Progress;
    _matchResults = outcome.Results;
    _matchRewards = outcome.Rewards;
    LootBoxRewardsWindow::Show(fromHistory);
}

// Indices count from 0: in a group of 5, the match at index 3 leads to index 4, and the one at
// index 4 has no next.
const MatchInfo* MatchRewardsWindow::NextMatch() const {
    const MatchGroupInfo& group = GroupOf(*Outcome().Match);
    const int next = Outcome().Match->Index() + 1;
    return next < group.MatchesCount() ? &group[next] : nullptr;
}

bool MatchRewardsWindow::ShowNextBattle() const {
    const MatchGroupInfo& group = GroupOf(*Outcome().Match);
    // Outside onboarding the group alone decides: arena groups get no next battle, and others do.
    if (!group.Type().IsSubCategory(EMatchGroup::Onboarding)) return !group.Type().IsSubCategory(EMatchGroup::Arena);
    const MatchStore& played = Game::ProfileCache().Matches();
    // An onboarding match needs a next one that is not locked, which is what an empty MatchLock
    // stands for, in a group not yet fully done. NextMatch() is tested first because the lock
    // check dereferences it.
    return NextMatch() && MatchData::IsLockedByMatch(played, *NextMatch()) == MatchLock() &&
           !played.IsGroupMatchesFullDone(group);
}

void MatchRewardsWindow::ExitToHq() {
    // Outside a battle, as in its debug scene, there is only the window to leave.
    GameWorldView::Current() ? LocalWorld().HardQuit() : Close();
}

void MatchRewardsWindow::PlayNextMatch() {
    LocalWorld().LoadNextMatch();
}

void MatchRewardsWindow::OpenPveMatches() {
    // A copy taken before Close(), so that what follows does not depend on the fields of a closed
    // window.
    const MatchOutcome outcome = Outcome();
    Close();
    // The level-up window is asked for first, and the episode list is then opened with Schedule.
    if (!outcome.Rewards.LevelUpReward.IsEmpty())
        PlayerUIOf(*this).LevelUpWindow().Open(outcome.Rewards.LevelUpReward, outcome.MatchId());
    OpenEpisodeOf(*outcome.Match, *this, EOpenType::Schedule);
}

// The bars and _animationInProgress change while the window is open, and the code that changes
// them then calls RebindProperty with the names given here. A name changed here must change there
// too. IsGloryUp counts a glory change of 0 as up.
void MatchRewardsVrellWindow::Describe(TypeBuilder<MatchRewardsVrellWindow>& type) {
    using Self = MatchRewardsVrellWindow;
    type.Base<UIWindow>()
        .Field("_rewardsPopup", &Self::_rewardsPopup)
        .Field("_scrollConditions", &Self::_scrollConditions)
        .Field("_conditionsIndicatorPanel", &Self::_conditionsIndicatorPanel)
        .Field("_conditionsIndicatorPrefab", &Self::_conditionsIndicatorPrefab)
        .Field("_onOpen", &Self::_onOpen)
        .Bindable("RewardConditions", &Self::RewardConditions)
        .Bindable("ShowRestart",
                  [](const Self& self) { return !self.Outcome().IsTutorial() && !self.Outcome().IsArena(); })
        .Bindable("IsTutorial", [](const Self& self) { return self.Outcome().IsTutorial(); })
        .Bindable("IsOffline", [](const Self& self) { return self._battleStats.Reward.IsOfflineMatch; })
        .Bindable("IsGloryUp", [](const Self& self) { return self._battleStats.Reward.GloryPoints >= 0; })
        .Bindable("GloryPoints", [](const Self& self) { return self._gloryPoints.Shown(); })
        .Bindable("XpPoints", [](const Self& self) { return self._expPoints.Shown(); })
        .Bindable("AnimationInProgress", &Self::_animationInProgress)
        .Bindable("IsOneRewardCondition", &Self::IsOneRewardCondition)
        .Bindable("IsShowReward",
                  [](const Self& self) { return self._battleStats.PrivateMode == EPrivateMode::Public; })
        .Bindable("LeftArrowActive", &Self::LeftArrowActive)
        .Bindable("RightArrowActive", &Self::RightArrowActive)
        .Bindable("Kills", &Self::Kills)
        .Bindable("Deaths", &Self::Deaths)
        .Bindable("BattleScore", &Self::BattleScore)
        .Bindable("HeadShots", &Self::HeadShots)
        .Bindable("Accuracy", &Self::Accuracy)
        .Callable("ArrowButton", &Self::ArrowButton)
        .Callable("BattleClose", [](Self& self) { CloseBattle(self); })
        .Callable("BattleRestart", &RestartBattle);
}

std::string MatchRewardsVrellWindow::Kills(const std::string& text) const {
    return Format(text, _battleStats.Kills);
}

std::string MatchRewardsVrellWindow::Deaths(const std::string& text) const {
    return Format(text, _battleStats.Deaths);
}

std::string MatchRewardsVrellWindow::BattleScore(const std::string& text) const {
    return Format(text, _battleStats.BattleScore);
}

std::string MatchRewardsVrellWindow::HeadShots(const std::string& text) const {
    return Format(text, _battleStats.HeadShots);
}

std::string MatchRewardsVrellWindow::Accuracy(const std::string& text) const {
    // In whole numbers: as a float, 29 hits of 100 came to 28.999 and so to 28.
    return Format(text, Outcome().Accuracy());
}

// A return from history keeps the fields and bars as they were and does not start AnimateWindow
// again. A fresh show loads the data, resets the bars and starts the animation.
void MatchRewardsVrellWindow::Show(bool fromHistory) {
    Time::SetScale(1);
    // The object may have no player, so each use of _animation checks it first.
    if (!_animation) _animation = Owner().Get<TimelinePlayer>();
    // Connected on both paths below, because Hide disconnects it whichever way the window was
    // shown.
    _scrollConditions->onSelectedItemChange.Connect(this, &MatchRewardsVrellWindow::CurrentSelectedConditionChange);
    if (fromHistory) {
        if (_animation) _animation->SetEnabled(false);
        Owner().SetActive(true);
        RebindProperty("AnimationInProgress");
        return;
    }
    if (_animation) _animation->SetEnabled(true);
    // Bindings stay unready while the fields are replaced, so that none is read from a mix of old
    // and new data.
    MakeBindUnready();
    const auto& data = HistoryData().As<MatchOutcome>();
    _matchInfo = data.Match;
    _oldMatchData = data.Progress;
    _battleStats = data.Results;
    _battleRewards = data.Rewards;
    // FillBars adds this match's points on top, so the store must still hold the totals from
    // before the match; otherwise the gain would be counted twice.
    _expPoints = LadderBar::Experience(Game::StateManager().LastKnownStatsStore);
    _gloryPoints = LadderBar::Glory(Game::StateManager().LastKnownStatsStore);
    UIWindow::Show(false);
    MakeBindReadyAndRebindAll();
    // The carousel starts on the last card, where AnimateWindow begins its walk back to the first.
    _scrollConditions->SetCenteringTarget(CardCount() - 1);
    // Spawned and not awaited: Show returns while the animation goes on.
    Spawn(AnimateWindow());
    if (_onOpen.HasValue()) _onOpen.PlayOneShot(this);
}

void MatchRewardsVrellWindow::Hide(bool toHistory) {
    UIWindow::Hide(toHistory);
    _scrollConditions->onSelectedItemChange.Disconnect(this, &MatchRewardsVrellWindow::CurrentSelectedConditionChange);
    MakeBindUnready();
}

Collection MatchRewardsVrellWindow::RewardConditions() {
    // The dots are made anew with the cards, so the old ones go first; otherwise each rebind would
    // add another set.
    if (_conditionsIndicatorPanel) AnItemsPanel::ClearContainer(*_conditionsIndicatorPanel);
    return Collection::Of<lobby_ui::ConditionalRewardViewModel>(
        Outcome().Goals(),
        [this](lobby_ui::ConditionalRewardViewModel& card, const SimpleReward& goal, bool, int index) {
            const auto at = static_cast<uint8_t>(index);
            card.PreSetup(goal, at, _battleStats.MatchRewardsScores[at], _oldMatchData.GetCounter(at), *_matchInfo,
                          false);
            // The dots are optional: without a panel or a prefab the cards are still set up.
            if (!_conditionsIndicatorPanel || !_conditionsIndicatorPrefab) return;
            // The dot follows the card's place among its siblings, not the goal's index, because
            // _selectedVariant is the place that the carousel reports.
            const int position = card.Owner().SiblingIndex();
            auto& indicator =
                _conditionsIndicatorPrefab.Instantiate(_conditionsIndicatorPanel.Get()).Require<BindableDataStore>();
            indicator.SetValue("Index", position);
            indicator.SetValue("IsSelected",
                               [this, position](BindableDataStore&) { return _selectedVariant == position; });
        });
}

// The steps run strictly in order, each awaited before the next. The flag is raised at the start
// and lowered only after the last pop-up has closed.
Task<> MatchRewardsVrellWindow::AnimateWindow() {
    _animationInProgress = true;
    RebindProperty("AnimationInProgress");
    if (_animation) {
        _animation->Play();
        // The handle is tested on each check, so the wait also ends if the player goes away.
        co_await WaitWhile([this] { return _animation && _animation->IsPlaying(); });
    }
    co_await FillBars();
    Object& cards = _scrollConditions->Content()->Owner();
    for (int index = CardCount() - 1; index >= 0; --index) {
        _scrollConditions->SetCenteringTarget(index);
        // There may be fewer child objects than goals, or a child without a card; the goal's loot
        // is still handled then, without a card animation.
        auto* card =
            index < cards.ChildCount() ? cards.Child(index).Get<lobby_ui::ConditionalRewardViewModel>() : nullptr;
        if (card) co_await card->SetupWithAnimation();

        // A card knows which goal it shows, and that may differ from its place in the carousel.
        // Only without a card does the place serve as the index.
        const LootReward& loot = _battleRewards.MatchRewards[card ? card->RewardIndex() : index];
        // Goals without a loot box have nothing to open, so the walk goes on to the next card.
        if (loot.IsEmpty() || loot.Lootbox.IsNone()) continue;
        // An unknown box is logged and skipped, so that the remaining cards are still shown.
        if (!loot.Lootbox.Exists()) {
            Debug::LogError("[MatchRewardsWindow] - AnimateWindow: Uniexpected Lootbox Type: {0}",
                            loot.Lootbox.ToString());
        } else if (!loot.Lootbox.RequiredInfo<LootBoxInfo>().IsSingleRewardType()) {
            // Only boxes with more than a single reward type get the pop-up, and the next card
            // waits until it is closed.
            _rewardsPopup->Open(loot);
            co_await WaitWhile([this] { return _rewardsPopup->IsOpened(); });
        }
    }
    // Finishes at once when no borrowed weapon has ended.
    co_await ShowEndedTempWeapon(this, _battleRewards.EndedTempWeapon);
    _animationInProgress = false;
    RebindProperty("AnimationInProgress");
}

// Both bars take their whole gain at once but show at most the current step. Each pass of the loop
// then moves each bar that is full up by one step, so a gain worth three levels takes three
// passes. A bar that cannot step is left alone while the other goes on.
Task<> MatchRewardsVrellWindow::FillBars() {
    const BattleRewards& rewards = _battleRewards;
    _expPoints.Gain(_battleStats.Reward.Xp);
    _gloryPoints.Gain(_battleStats.Reward.GloryPoints);
    RebindProperty({"XpPoints", "GloryPoints"});
    co_await Delay(kBarFillSeconds);

    while (_expPoints.CanStep() || _gloryPoints.CanStep()) {
        if (_expPoints.CanStep()) {
            // The step is taken before the level-up window opens but rebound only after it closes,
            // so the bar moves on once the player is back.
            _expPoints.TakeStep();
            if (!rewards.LevelUpReward.IsEmpty())
                co_await PlayerUIOf(*this)
                    .LevelUpWindow()
                    .Open(rewards.LevelUpReward, Outcome().MatchId())
                    .WaitCloseView();
            RebindProperty("XpPoints");
        }
        if (_gloryPoints.CanStep()) {
            // Not limited, unlike experience: the bar is given all the points left over, even when
            // they exceed the new rank's span.
            _gloryPoints.TakeStep(false);
            if (!rewards.RankUpReward.IsEmpty())
                co_await PlayerUIOf(*this).RankUpWindow().Open(rewards.RankUpReward).WaitCloseView();
            RebindProperty("GloryPoints");
        }
        // Gives a bar that is filled past its end time to be seen before the next pass empties it.
        // When neither overflows there is no wait.
        if (_expPoints.Overflows() || _gloryPoints.Overflows()) co_await Delay(kBarFillSeconds);
    }
}

void MatchRewardsVrellWindow::ArrowButton(int value) {
    // Only the sign of the value counts: with card 2 selected, both 1 and 5 lead to card 3, and 0
    // does nothing. _selectedVariant is not set here; it changes when the carousel reports the new
    // selection.
    if (value != 0) _scrollConditions->SetCenteringTarget(_selectedVariant + (value > 0 ? 1 : -1));
}

}  // namespace hud
