/*
 * Builds a filtered and ordered list of challenges, keeps one of them chosen and feeds it to one
 * or two setting view models. SetupMap fills the list and rebinds; SelectMatch stores a new index
 * and rebinds, and ChangeMatchButton goes through it. The index lives in a shared service keyed by
 * map element, so tabs on the same map share one choice, while each tab caches its own match
 * pointer until its next rebind. The play button starts that cached match after an asynchronous
 * readiness check.
 */
#include "lobby_ui/world_map/match_tab.h"

#include "core/game/state_manager.h"
#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "lobby_ui/match_cards/match_card.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"

namespace lobby_ui {
namespace {

uint8_t& RememberedIndex(EntityType map) {
    // Indexing creates a missing entry as 0, so a map without a stored choice starts on its first
    // match. The returned reference lets SelectMatch write through it.
    return GlobalMapWindow_MatchTab::Shared()._selectedMatchIndexPerMapId[map.Element()];
}

}  // namespace

GlobalMapWindow_MatchTab::ProcessWide& GlobalMapWindow_MatchTab::Shared() {
    return Service<ProcessWide>();
}

void GlobalMapWindow_MatchTab::Describe(TypeBuilder<GlobalMapWindow_MatchTab>& type) {
    using Self = GlobalMapWindow_MatchTab;
    type.Base<APropertyBindableBehaviour>()
        .Field("_battleVariantViewModel", &Self::_battleVariantViewModel)
        .Field("_battleVariantViewModel2", &Self::_battleVariantViewModel2)
        .Bindable("MatchesCount", &Self::MatchesCount)
        .Bindable("SelectedMatchIndex", &Self::SelectedMatchIndex)
        .Bindable("MatchesLastIndex", [](const Self& self) { return self.MatchesCount() - 1; })
        .Bindable("SelectedMatchMode",
                  [](const Self& self) {
                      return self.SelectedMatch()
                                 ? Game::LocalizerFunc(GetNameLocalizationKey(self.SelectedMatch()->Mode()))
                                 : "";
                  })
        .Callable("ChangeMatchButton", &Self::ChangeMatchButton)
        .Callable("OnPlayButtonClick", &Self::OnPlayButtonClick);
}

MatchSettingViewModel& GlobalMapWindow_MatchTab::ViewModel() const {
    return *_battleVariantViewModel;
}

void GlobalMapWindow_MatchTab::SetupMap(EntityType mapType, uint8_t level, bool showOnlyCompatible) {
    _mapType = mapType;
    _level = level;
    _matches = Game::Info().Matches().ChallengesGroup().GetMatches();
    std::erase_if(_matches, [&](const MatchInfo* match) {
        return (!mapType.IsNone() && match->MapId() != mapType) ||
               (showOnlyCompatible && !match->HaveSettingsForLevel(level));
    });
    const auto place = [level](const MatchInfo* match) {
        // Tuples compare left to right and false sorts before true: open matches come first, then
        // last stand ones, then lower locks. At level 5 a last stand match with lock 3 precedes
        // another mode with lock 1, and a match with lock 6 follows both. Equal places keep the
        // group's order.
        return std::tuple(level < match->LevelLock(), match->Mode() != EGameMode::DeathMatchLastStand,
                          match->LevelLock());
    };
    std::stable_sort(_matches.begin(), _matches.end(), [&](auto* a, auto* b) { return place(a) < place(b); });
    MakeBindReadyAndRebindAll();
}

int GlobalMapWindow_MatchTab::SelectedMatchIndex() const {
    // The stored index can exceed the current list, whose length depends on the filter and level:
    // 4 with three matches gives 2, and an empty list gives max(0, -1) = 0.
    return std::max(0, std::min(int{RememberedIndex(_mapType)}, MatchesCount() - 1));
}

void GlobalMapWindow_MatchTab::MakeBindReadyAndRebindAll() {
    // Set before the base class rebinds, because the SelectedMatchMode binding reads it.
    _selectedMatch = _matches.empty() ? nullptr : _matches[SelectedMatchIndex()];
    APropertyBindableBehaviour::MakeBindReadyAndRebindAll();
    const MatchInfo* match = _selectedMatch;
    if (!match) return;
    const BattleMatchSetting variant(match->Type(), match->GetMatchSettingIndexForLevel(_level), EMapAppearance::Day);
    float allWeights = 0;
    for (const MatchInfo* listed : _matches) allWeights += listed->FakeOnlineWeight;
    // The floor of 1 avoids dividing by zero when the weights sum to 0. A weight of 2 among 2, 3
    // and 5 gives 0.2.
    const float share = match->FakeOnlineWeight / std::max(1.0f, allWeights);
    _battleVariantViewModel->Setup(match->Type(), variant, share);
    if (_battleVariantViewModel2) _battleVariantViewModel2->Setup(match->Type(), variant, share);
}

void GlobalMapWindow_MatchTab::SelectMatch(EntityType matchId) {
    const auto found = std::find_if(_matches.begin(), _matches.end(),
                                    [&](const MatchInfo* match) { return match->Type() == matchId; });
    if (found == _matches.end()) return;
    // Stored before the rebind, which picks the match by this index. The signal goes out last, so
    // listeners find the tab already on the new match.
    RememberedIndex(_mapType) = static_cast<uint8_t>(found - _matches.begin());
    MakeBindReadyAndRebindAll();
    Selected(**found);
}

void GlobalMapWindow_MatchTab::ChangeMatchButton(int direction) {
    if (direction == 0 || _matches.empty()) return;
    // Going back adds the count less one instead of subtracting one, so the remainder is never
    // negative: with 4 matches, index 0 goes to (0 + 3) % 4 = 3.
    SelectMatch(_matches[(SelectedMatchIndex() + (direction > 0 ? 1 : MatchesCount() - 1)) % MatchesCount()]->Type());
}

Task<> GlobalMapWindow_MatchTab::OnPlayButtonClick() {
    const MatchInfo* match = SelectedMatch();
    if (!match || !co_await IsReadyPlayByParameters(*match, &MetaGameView::Current())) co_return;
    // The match was taken before the wait, so the one checked is the one started even if the
    // choice changes meanwhile. Loading is tested only now because it may have begun during the
    // wait.
    if (!Game::StateManager().IsLoading()) MetaGameView::Current().StartMatch(match->Type(), false);
}

}  // namespace lobby_ui
