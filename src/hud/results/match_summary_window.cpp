/*
 * Runs the results screen after a battle: reveals the figures and rewards step by step and offers
 * the ways on. The opener packs match, results and rewards into one outcome, which travels as the
 * window's history data; a fresh showing unpacks it, resets bars and cards and starts the reveal
 * as a coroutine. The layout reads values through bound names, so a change of state shows once its
 * name is rebound. The buttons work on the same stored outcome, and a watched advert changes its
 * coins in place.
 */
#include "hud/results/match_summary_window.h"

#include "core/game/state_manager.h"
#include "engine/animation/timeline_player.h"
#include "engine/canvas/layout/rect_transform.h"
#include "engine/frame/time.h"
#include "engine/lifetime/scope_exit.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/tween/tween.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "gamedata/rewards/quest_kinds.h"
#include "hud/screen/local_battle.h"
#include "hud/screen/match_goals.h"
#include "hud/screen/player_ui.h"
#include "lobby_ui/rewards/reward_strip.h"
#include "services/analytics/analytics.h"
#include "services/outside/iron_source_ads.h"
#include "ui/binding/collection_binder.h"
#include "ui/panels/items_panel.h"

namespace hud {
namespace {

// Seconds
constexpr float kWidgetPause = 0.25f;
constexpr float kWidgetFlight = 0.3f;
constexpr float kFirstFill = 2;
constexpr float kFurtherFill = 1;

constexpr Vec2 kWidgetStart(400, 0);  // where each widget comes in from
constexpr int kAdvertCoinsFactor = 3;

}  // namespace

WindowHandle MatchSummaryWindow::Opener::Open(const MatchInfo& info, MatchData prevData,
                                              const BattleResults& battleStats, const Bytes& battleRewards,
                                              bool inQueue) {
    // The outcome keeps the address of info, not a copy, and the window goes on reading the match
    // through it, so the caller's MatchInfo has to outlive that use.
    return OpenerRoot::Open(MatchOutcome{&info, prevData, battleStats, MatchOutcome::ReadRewards(battleRewards)},
                            inQueue ? EOpenType::Schedule : EOpenType::Open);
}

void MatchSummaryWindow::Describe(TypeBuilder<MatchSummaryWindow>& type) {
    using Self = MatchSummaryWindow;
    type.Base<UIWindow>()
        .Field("_onOpen", &Self::_onOpen)
        .Field("_coinsRewardPrefab", &Self::_coinsRewardPrefab)
        .Field("_xpRewardPrefab", &Self::_xpRewardPrefab)
        .Field("_xp2RewardPrefab", &Self::_xp2RewardPrefab)
        .Field("_mainRewardPrefab", &Self::_mainRewardPrefab)
        .Bindable("RewardConditions", &Self::RewardConditions)
        .Bindable("Flags", &Self::Flags)
        .Bindable("LocationImage",
                  [](const Self& self) {
                      return lobby_ui::LocationImageOf(*self._outcome.Match, lobby_ui::IsAltAppearanceMode());
                  })
        .Bindable("IsAltAppearanceMode", [](const Self&) { return lobby_ui::IsAltAppearanceMode(); })
        .Bindable("IsArena", [](const Self& self) { return self._outcome.IsArena(); })
        .Bindable("IsTutorial", [](const Self& self) { return self._outcome.IsTutorial(); })
        .Bindable("IsArenaOrTutor",
                  [](const Self& self) { return self._outcome.IsArena() || self._outcome.IsTutorial(); })
        .Bindable("ShowReturnToHq", [](const Self& self) { return !self.IsOnboardingGroup(); })
        .Bindable("ShowNextBattle", &Self::ShowNextBattle)
        .Bindable("PlayerName", [](const Self&) { return Game::ProfileCache().NickName(); })
        .Bindable("PlayerLevel", [](const Self&) -> int { return Game::ProfileCache().Stats().Level(); })
        .Bindable("MapModeName", &Self::MapModeName)
        .Bindable("ModeName", &Self::ModeName)
        .Bindable(
            "Description",
            [](const Self& self) { return Game::LocalizerFunc(self._outcome.MatchId().LocalizeDescriptionKey()); })
        .Bindable("IsOffline", [](const Self& self) { return self._outcome.Results.Reward.IsOfflineMatch; })
        .Bindable("IsGloryUp", [](const Self& self) { return self._outcome.Results.Reward.GloryPoints >= 0; })
        .Bindable("CoinsRewarded", &Self::CoinsRewarded)
        .Bindable("HaveMatchRewards", [](const Self&) { return true; })
        .Bindable("AnimationInProgress", [](const Self&) { return false; })
        .Bindable("XpPoints", [](const Self& self) { return self._expPoints.Shown(); })
        .Bindable("BattleScore", [](const Self& self) -> int { return self._outcome.Results.BattleScore; })
        .Bindable("Kills", [](const Self& self) -> int { return self._outcome.Results.Kills; })
        .Bindable("HeadShots", [](const Self& self) -> int { return self._outcome.Results.HeadShots; })
        .Bindable("Streaks", [](const Self& self) -> int { return self._outcome.Results.Streaks; })
        .Bindable("Deaths", [](const Self& self) -> int { return self._outcome.Results.Deaths; })
        .Bindable("Accuracy", [](const Self& self) { return self._outcome.Accuracy(); })
        .Bindable("Place", [](const Self& self) { return self._outcome.IsPve() ? 1 : self._outcome.Results.Place + 1; })
        .Bindable("IsWin", [](const Self& self) { return self._outcome.IsWin(); })
        // No advert plays on a desktop: the offer is hidden rather than shown to fail when it is taken.
        .Bindable("HasAdverts", [](const Self&) { return IronSourceAds::IsAvailable(); })
        .Callable("ShowAllMatchRewards", &Self::ShowAllMatchRewards)
        .Callable("BattleClose", [](Self& self) { CloseBattle(self); })
        .Callable("BattleRestart", &Self::BattleRestart)
        .Callable("BattleNext", &Self::BattleNext)
        .Callable("OpenStats", &Self::OpenStats)
        .Callable("ShowAds", &Self::ShowAds);
}

void MatchSummaryWindow::Show(bool fromHistory) {
    Time::SetScale(1);
    if (!_animation) _animation = Owner().Get<TimelinePlayer>();
    // Coming back from another window keeps the outcome, the bars and the cards as they were. The
    // clip is switched off so that it does not play again, and the reveal is not spawned a second
    // time.
    if (fromHistory) {
        if (_animation) _animation->SetEnabled(false);
        Owner().SetActive(true);
        RebindProperty({"AnimationInProgress", "ShowReturnToHq", "ShowNextBattle", "HaveMatchRewards"});
        return;
    }
    if (_animation) _animation->SetEnabled(true);
    MakeBindUnready();

    _outcome = HistoryData().As<MatchOutcome>();
    _initialCoins = static_cast<int>(_outcome.Rewards.Soft);
    _coinsRewarded = DeltaProp(static_cast<float>(_initialCoins), static_cast<float>(_initialCoins));
    // The bar's maximum is the most that the match could pay: figures of 50, 20 and 3 give 50 + 20
    // * 3 = 110. Without simple rewards the bar stays as constructed from the coins paid.
    if (const SimpleRewards* pay = _outcome.Match->Rewards().Simple) {
        _coinsRewarded.MaxValue = _coinsRewarded.GlobalMaximum = static_cast<float>(
            pay->SoftMoneyFromBattleScore() + pay->SoftMoneyPerCondition() * pay->SoftMoneyFromConditions());
    }
    _expPoints = LadderBar::Experience(Game::StateManager().LastKnownStatsStore);
    // All four cards start hidden; MoveIn activates those that this outcome calls for, and one of
    // the two experience cards stays hidden.
    for (const auto& widget : {_coinsRewardPrefab, _xpRewardPrefab, _xp2RewardPrefab, _mainRewardPrefab})
        widget->Owner().SetActive(false);

    UIWindow::Show(false);
    WindowRebindAll();
    Spawn(AnimateWindow());
    if (_onOpen.HasValue()) _onOpen.PlayOneShot(this);
}

void MatchSummaryWindow::Hide(bool toHistory) {
    UIWindow::Hide(toHistory);
    MakeBindUnready();
}

// Where each rests from its anchors: its place in its parent is known only once the window is laid out, and taken
// before that it would put the widget where the parent's middle was.
static Vec3 RestOf(const BindableDataStore& widget) {
    return Vec3(RectTransform::Of(widget.Owner()).AnchoredPosition(), widget.Owner().LocalPosition().z);
}

// MoveIn overwrites the anchored positions, so the resting places are read once here and kept;
// read later, they could be a point halfway through a flight.
void MatchSummaryWindow::Awake() {
    _initialCoinsPos = RestOf(*_coinsRewardPrefab);
    _initialXpPos = RestOf(*_xpRewardPrefab);
    _initialXp2Pos = RestOf(*_xp2RewardPrefab);
    _initialMainPos = RestOf(*_mainRewardPrefab);
    UIWindow::Awake();
}

PlayerUI& MatchSummaryWindow::Screen() const {
    return dynamic_cast<PlayerUI&>(Manager());
}

std::string MatchSummaryWindow::ModeName() const {
    return Game::LocalizerFunc(EIntencityExt::GetNameLocalizationKey(_outcome.Match->Intencity()));
}

std::string MatchSummaryWindow::MapModeName() const {
    return Game::LocalizerFunc(_outcome.Match->MapId().LocalizeNameKey()) + ":" + ModeName();
}

bool MatchSummaryWindow::IsOnboardingGroup() const {
    return GroupOf(*_outcome.Match).Type().IsSubCategory(EMatchGroup::Onboarding);
}

// In the onboarding group the button stays while matches are left: a group of 3 shows it after 2
// played and not after 3. Other groups show it unless they are arena ones.
bool MatchSummaryWindow::ShowNextBattle() const {
    const MatchGroupInfo& group = GroupOf(*_outcome.Match);
    if (IsOnboardingGroup()) return std::cmp_less(Game::ProfileCache().Stats().MatchPlayed(), group.MatchesCount());
    return !group.Type().IsSubCategory(EMatchGroup::Arena);
}

std::string MatchSummaryWindow::GoalText(const SimpleReward& goal, bool isFlag) const {
    const std::string text =
        Game::LocalizerFunc(EBattleConditionExt::GetLocalisationKey(goal.ScoreType, _outcome.MatchId()));
    const std::string label = isFlag ? Replace(text, "\n", " ") : text;
    // A target of 1 is left out, so the label stands alone; a target of 5 gives "label: 5".
    return goal.TargetScore == 1 ? label : Format("{0}: {1}", label, goal.TargetScore);
}

Collection MatchSummaryWindow::RewardConditions() {
    return Collection::Of<BindableDataStore>(
        _outcome.Goals(),
        [this](BindableDataStore& row, const SimpleReward& goal, bool, int index) {
            // The counter is looked up by the goal's index, so Goals() must keep the order in
            // which the profile counts them. A tutorial does not ask the profile and counts as
            // done once: with a MaxDoneCount of 1 its row reads 1/1.
            const int done =
                _outcome.IsTutorial() ? 1 : Game::ProfileCache().Matches()[_outcome.MatchId()].GetCounter(index);
            row.SetValue("Description", GoalText(goal, false));
            row.SetValue("Numbers", Format("{0}/{1}", done, goal.MaxDoneCount));
            row.SetValue("IsDone", done >= goal.MaxDoneCount);
            row.SetValue("Reward", goal.Reward.Pack());
        },
        {}, {this, [this](CollectionBinder&) { SetupRewards(); }},
        {this, [](CollectionBinder& binder) { AnItemsPanel::ClearContainer(binder.Container()); }});
}

Collection MatchSummaryWindow::Flags() {
    std::vector<SimpleReward> goals = _outcome.Goals();
    // A match not won shows its first goal alone. The empty check matters because resize(1) would
    // add a default-made goal to an empty list; cutting from the end keeps the index right for
    // IsGoalMet.
    if (!_outcome.IsWin() && !goals.empty()) goals.resize(1);
    return Collection::Of<BindableDataStore>(goals,
                                             [this](BindableDataStore& row, const SimpleReward& goal, bool, int index) {
                                                 row.SetValue("Color", _outcome.IsGoalMet(index) ? 1 : 0);
                                                 row.SetValue("Description", GoalText(goal, true));
                                                 row.SetValue("Reward", goal.Reward.Pack());
                                                 if (row.HasKey("IsMainGoal"))
                                                     row.SetValue("IsMainGoal", index == 0 && _outcome.IsPve());
                                             });
}

// The bars' task is kept and awaited near the end, so the cards come in without waiting for the
// bars to fill. With pauses of 0.25 s the coins start at about 0.25 s, the experience at 0.5 s and
// the prize, if there is one, at 0.75 s.
Task<> MatchSummaryWindow::AnimateWindow() {
    Task<> bars = FillBarsAsync();
    co_await Delay(kWidgetPause);
    SetupRewards();
    MoveIn(*_coinsRewardPrefab, _initialCoinsPos);

    co_await Delay(kWidgetPause);
    // A match without goals has no prize to show, whatever its rewards carry, rather than read a goal it lacks.
    const bool hasLoot = !_outcome.Rewards.MatchRewards[0].IsEmpty() && !_outcome.Goals().empty();
    BindableDataStore& experience = hasLoot ? *_xpRewardPrefab : *_xp2RewardPrefab;
    experience.SetValue("Xp", _outcome.Rewards.Xp);
    MoveIn(experience, hasLoot ? _initialXpPos : _initialXp2Pos);

    if (hasLoot) {
        co_await Delay(kWidgetPause);
        const LootItem prize = _outcome.Goals().front().Reward;
        _mainRewardPrefab->SetValue("Name", EnumName(prize.Reward));
        _mainRewardPrefab->SetValue("Reward", prize.Pack());
        MoveIn(*_mainRewardPrefab, _initialMainPos);
    }
    co_await bars;
    co_await ShowEndedTempWeapon(this, _outcome.Rewards.EndedTempWeapon);
}

Task<> MatchSummaryWindow::FillBarsAsync() {
    _expPoints.Gain(static_cast<int>(_outcome.Rewards.Xp));
    // The current value moves into Delta and becomes 0: 120 coins paid leave CurValue 0 and Delta
    // 120. Show has to set CurValue beforehand, as a second run without that would find 0.
    _coinsRewarded.Delta = std::exchange(_coinsRewarded.CurValue, 0.0f);
    RebindProperty({"XpPoints", "CoinsRewarded"});
    co_await Delay(kFirstFill);
    // Each step is shown at once, and the further pause follows only if the bar still overflows
    // after it, so the last step does not hold up the end of the task.
    while (_expPoints.CanStep()) {
        _expPoints.TakeStep();
        RebindProperty("XpPoints");
        if (_expPoints.Overflows()) co_await Delay(kFurtherFill);
    }
}

// The card is activated and bound before it moves, so it flies in with its values filled. It is
// put at the start at once, which keeps it from standing at rest before the tween's first update.
void MatchSummaryWindow::MoveIn(BindableDataStore& widget, Vec3 rest) {
    Object& card = widget.Owner();
    card.SetActive(true);
    widget.MakeBindReadyAndRebindAll();
    RectTransform& place = RectTransform::Of(card);
    place.SetAnchoredPosition(kWidgetStart);
    Tween::To(&card, kWidgetStart, Vec2(rest), kWidgetFlight, [&place](Vec2 at) {
        place.SetAnchoredPosition(at);
    }).SetEase(EEase::OutBounce);
}

// Can be called repeatedly, as each call rewrites the card from the stored outcome. With 100 coins
// at first, a later total of 300 differs from _initialCoins and turns AdWatched on.
void MatchSummaryWindow::SetupRewards() {
    const int coins = static_cast<int>(_outcome.Rewards.Soft);
    _coinsRewardPrefab->SetValue("Coins", coins);
    _coinsRewardPrefab->SetValue("AdWatched", coins != _initialCoins);
    _coinsRewardPrefab->SetValue("CoinsInitial", _initialCoins);
    _coinsRewardPrefab->MakeBindReadyAndRebindAll();
}

// The windows open one after another, each awaited until it closes, and empty rewards are passed
// over. With neither reward the call goes straight to BattleNext.
Task<> MatchSummaryWindow::ShowAllMatchRewards() {
    const BattleRewards& rewards = _outcome.Rewards;
    if (const LootReward& loot = rewards.MatchRewards[0]; !loot.IsEmpty()) {
        co_await Screen().LootboxRewardsWindow().Open({EGainLootMessageType::None, loot.Lootbox, loot}).WaitClose();
        // The box's window gives way to its first loan at once: without this wait the level-up window would open over
        // the loan, and the episodes over both.
        co_await WaitUntil([this] { return IsOpened(); });
    }
    if (!rewards.LevelUpReward.IsEmpty()) {
        co_await Screen().LevelUpWindow().Open(rewards.LevelUpReward, _outcome.MatchId()).WaitClose();
    }
    BattleNext();
}

void MatchSummaryWindow::BattleNext() {
    // A lesson belongs to no episode: the episodes window, given the lessons' group, would show them as an episode
    // that its own list does not have.
    _outcome.IsPve() && !_outcome.IsTutorial() ? OpenEpisodeOf(*_outcome.Match, *this, EOpenType::Open)
                                               : CloseBattle(*this);
}

Task<> MatchSummaryWindow::BattleRestart() {
    if (!_outcome.IsPve()) co_return RestartBattle();
    // The flag is set before the first co_await, so a second tap during the purchase finds it true
    // and returns without sending another purchase.
    if (std::exchange(_isStartBattleInProgress, true)) co_return;
    // The flag is released on each way out below, a throw included. A handle is captured because
    // the coroutine may end after the window has gone, when a plain this would point at a dead
    // object.
    const ScopeExit release([self = Handle<MatchSummaryWindow>(this)] {
        if (self) self->_isStartBattleInProgress = false;
    });

    // The order matters: a match without a price stops at the first test and sends no purchase.
    // With a price, any answer other than Ok opens the energy popup and leaves the battle as it
    // is.
    if (GroupOf(*_outcome.Match).PlayWithPrice() &&
        !(co_await Game::ProfileApi().TryBuyMatchEnter(_outcome.MatchId())).IsOk()) {
        Screen().EnergyPopup().Open(
            {.CustomData = static_cast<int>(Game::ProfileCache().Matches().PveEnergy_GetNextTime())});
        co_return;
    }
    LocalWorld().Restart(false);
}

void MatchSummaryWindow::OpenStats() {
    // A null here means that there is no stats window to open, and the button then does nothing.
    if (UIWindow* stats = Screen().GameModeStatsUI()) Manager().Open(*stats);
}

Task<> MatchSummaryWindow::ShowAds() {
    const ResultWindowHandle<AdsShowResult> advert = Screen().AdsWindow().ShowAd(Game::Ads_MatchSummayCoins);
    const AdsShowResult result = co_await advert.WaitResult();
    if (result == AdsShowResult::Finished) {
        Debug::Log("[MatchSummaryWindow] - ShowAds: Add More coins");
        // The coins are tripled locally only after the profile service has confirmed the grant:
        // 100 becomes 300, or stays 100 if the call fails. _initialCoins keeps the 100, which the
        // card receives as CoinsInitial.
        const bool isGranted = (co_await Game::ProfileApi().X3CoinsForAd()).IsOk();
        Debug::Log("[MatchSummaryWindow] - ShowAds: Add More coins: {0}", isGranted ? "DONE" : "FAIL");
        if (isGranted) {
            _outcome.Rewards.Soft *= kAdvertCoinsFactor;
            RebindProperty("RewardConditions");
            SetupRewards();
        }
    } else {
        Debug::Log("[MatchSummaryWindow] - ShowAds: Ad Skipped");
        // Any result but Finished comes here. The coins stay unchanged, and -1 makes them differ
        // from _initialCoins, so SetupRewards turns AdWatched on in this case too.
        _initialCoins = -1;
        RebindProperty("RewardConditions");
        SetupRewards();
    }
    // The report goes out after either branch. The cast copies the number, so AdsShowResult and
    // EAdsState must number their states alike.
    AnalyticsShowAds(static_cast<Analytics::EAdsState>(result));
}

void MatchSummaryWindow::AnalyticsShowAds(Analytics::EAdsState showResult) const {
    using namespace Analytics::Ad;
    const BattleResults& results = _outcome.Results;
    Ads(Guid::NewGuid(), _outcome.Match->GetMatchKind(), results.BattleNumber, results.MatchId,
        _outcome.IsPve() ? EAdsPlacement::CoinsPve : EAdsPlacement::CoinsPvp, showResult, results.BattleKey);
}

}  // namespace hud
