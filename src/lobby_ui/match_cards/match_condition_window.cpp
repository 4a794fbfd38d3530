/*
 * Shows a match's goals as pages of a scroll rect, with indicators, arrows, multipliers and the
 * time to the next reset. Show takes the match from the window's data and listens for page
 * changes, and Hide stops listening. The scroll rect leads: an arrow only asks it to centre
 * another page, and its signal then updates _selectedVariant, which the arrows and indicators
 * read.
 */
#include "lobby_ui/match_cards/match_condition_window.h"

#include <numeric>

#include "core/game/state_manager.h"
#include "engine/types/type_builder.h"
#include "lobby_ui/match_cards/match_card.h"
#include "lobby_ui/rewards/conditional_reward_view_model.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "ui/binding/data_store.h"
#include "ui/panels/items_panel.h"
#include "ui/widgets/custom_scroll_rect.h"

namespace lobby_ui {

void MatchConditionWindow::Describe(TypeBuilder<MatchConditionWindow>& type) {
    type.Base<UIWindow>()
        .Field("_scrollConditions", &MatchConditionWindow::_scrollConditions)
        .Field("_conditionsIndicatorPanel", &MatchConditionWindow::_conditionsIndicatorPanel)
        .Field("_conditionsIndicatorPrefab", &MatchConditionWindow::_conditionsIndicatorPrefab)
        .Field("_daysTextKey", &MatchConditionWindow::_daysTextKey)
        .Bindable("RewardConditions", &MatchConditionWindow::RewardConditions)
        .Bindable("IsOneRewardCondition", &MatchConditionWindow::IsOneRewardCondition)
        .Bindable("LeftArrowActive", &MatchConditionWindow::LeftArrowActive)
        .Bindable("RightArrowActive", &MatchConditionWindow::RightArrowActive)
        .Bindable("NextResetTime", &MatchConditionWindow::NextResetTime)
        .Bindable("XpMultiplier", &MatchConditionWindow::XpMultiplier)
        .Bindable("GloryMultiplier", &MatchConditionWindow::GloryMultiplier)
        .Bindable("MapId", &MatchConditionWindow::MapId)
        .Callable("ArrowButton", &MatchConditionWindow::ArrowButton)
        .Callable("Play", &MatchConditionWindow::Play);
}

void MatchConditionWindow::Awake() {
    // Match() throws while there is no match, so the bindings must not be read before Show has
    // stored one.
    if (!_matchInfo) MakeBindUnready();
}

void MatchConditionWindow::Start() {
    UIWindow::Start();
    // Emptied before each fill, the indicator panel would otherwise destroy a template that stands in it.
    if (_conditionsIndicatorPanel) AnItemsPanel::ParkTemplate(*_conditionsIndicatorPanel, _conditionsIndicatorPrefab);
}

void MatchConditionWindow::Show(bool fromHistory) {
    // Stored before UIWindow::Show, so that whatever is bound while the window opens finds the new
    // match.
    _matchInfo = HistoryData().As<const MatchInfo*>();
    _scrollConditions->onSelectedItemChange.Connect(this, &MatchConditionWindow::OnPageChanged);
    UIWindow::Show(fromHistory);
    // Opened on another match, the page of the last one may be past this one's goals.
    if (!fromHistory) _scrollConditions->SetCenteringTarget(0);
}

void MatchConditionWindow::Hide(bool toHistory) {
    // Pairs with the Connect in Show, so that one opening leaves no connection behind for the
    // next.
    _scrollConditions->onSelectedItemChange.Disconnect(this, &MatchConditionWindow::OnPageChanged);
    UIWindow::Hide(toHistory);
}

void MatchConditionWindow::OnPageChanged(int page) {
    _selectedVariant = page;
    // Rebinding "RewardConditions" here as well would clear and rebuild the indicators at each
    // turn of a page.
    RebindProperty({"LeftArrowActive", "RightArrowActive"});
}

Collection MatchConditionWindow::RewardConditions() {
    // Filling the pages adds an indicator for each, so those of the last fill must go first or
    // they would pile up.
    if (_conditionsIndicatorPanel) AnItemsPanel::ClearContainer(*_conditionsIndicatorPanel);
    const MatchInfo* match = &Match();
    std::vector<uint8_t> goals(match->Rewards().GetRewards().size());
    // Three goals give 0, 1, 2. The numbers are bytes, so at most 256 goals can be told apart.
    std::iota(goals.begin(), goals.end(), uint8_t{0});
    return Collection::Of<ConditionalRewardViewModel>(goals,
                                                      [this, match](ConditionalRewardViewModel& item, uint8_t goal) {
                                                          SetupConditionalRewardViewModel(item, *match, goal);
                                                      });
}

void MatchConditionWindow::SetupConditionalRewardViewModel(ConditionalRewardViewModel& item, const MatchInfo& match,
                                                           uint8_t goal) {
    item.Setup(match.Rewards().GetRewards().at(goal), goal, 0,
               Game::ProfileCache().Matches()[match.Type()].GetCounter(goal), match);
    // Indicators are optional: without a panel or a template the page itself is already set up.
    if (!_conditionsIndicatorPanel || !_conditionsIndicatorPrefab) return;
    ConditionIndicatorSetup(
        _conditionsIndicatorPrefab.Instantiate(_conditionsIndicatorPanel.Get()).Require<BindableDataStore>(),
        item.Owner().SiblingIndex());
}

void MatchConditionWindow::ConditionIndicatorSetup(BindableDataStore& indicator, int position) {
    indicator.SetValue("Index", position);
    // Given as a function and not as a value, so each read compares with the page centred at that
    // time. It captures this window, which must therefore outlive the indicators.
    indicator.SetValue("IsSelected", [this, position](BindableDataStore&) { return _selectedVariant == position; });
}

std::string MatchConditionWindow::NextResetTime() const {
    return ResetTimeText(Match().RefreshTimeLeft(), _daysTextKey);
}

std::string MatchConditionWindow::XpMultiplier() const {
    return Format("x{0}", Match().GetMultipliers(PlayerLevel()).KBattleScoreToXp);
}

std::string MatchConditionWindow::GloryMultiplier() const {
    // The factor is shown a thousandfold: 2 reads "x2000".
    return Format("x{0}", Match().GetMultipliers(PlayerLevel()).KBattleScoreToGlory * 1000);
}

void MatchConditionWindow::ArrowButton(int value) {
    // Only the sign counts: from page 1, a value of 5 leads to page 2 and -5 to page 0, while 0
    // does nothing.
    if (value != 0) _scrollConditions->SetCenteringTarget(_selectedVariant + (value > 0 ? 1 : -1));
}

void MatchConditionWindow::Play() {
    // A press during loading is dropped, so that no match is started on top of a load under way.
    if (!Game::StateManager().IsLoading()) MetaGameView::Current().StartMatch(Match().Type(), false);
}

}  // namespace lobby_ui
