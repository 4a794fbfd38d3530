/*
 * Lets the player pick a map, a level or a rank and fills the tab that belongs to the choice. Each
 * Select method first stores the choice, the map in the preferences and the tab and step in the
 * process-wide state, and then calls MakeBindReadyAndRebindAll, which reads it back to refresh the
 * rows and set up the tab. The two progression collections also fill the unlock tables from which
 * the level and rank tabs get their items. Apart from this, Update checks every frame whether the
 * day or the night picture should be showing.
 */
#include "lobby_ui/world_map/global_map_window.h"

#include "engine/canvas/canvas.h"
#include "engine/platform/prefs.h"
#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/identity/statistics_block.h"
#include "lobby_ui/progression/progression_tabs.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/shop/offer_rows.h"
#include "lobby_ui/world_map/map_points.h"
#include "lobby_ui/world_map/match_tab.h"
#include "ui/binding/data_store.h"

namespace lobby_ui {
namespace {

constexpr float kNotReachedAlpha = 0.4f;

const MatchGroupInfo& Challenges() {
    return Game::Info().Matches().ChallengesGroup();
}

MetaGameView& Lobby() {
    return MetaGameView::Current();
}

/// How far the player has come from `step` to `next`, the following step of the list (the same for the last one).
float StepProgress(int step, int next, int reached, double gained, double atStep, double atNext) {
    // With steps 5 and 10 at 500 and 1000 points, a player at level 7 with 700 points gets 0.4.
    // For the last step next equals step, so this test fails and the division by zero is not
    // reached.
    if (step <= reached && reached < next) return static_cast<float>((gained - atStep) / (atNext - atStep));
    // A step already left behind is full, and one still ahead is empty.
    return step < reached && reached >= next ? 1.0f : 0.0f;
}

/// The key after `key`, or `key` itself for the last one.
uint8_t NextStep(const UnlockTable& table, uint8_t key) {
    // Finds the first key greater than the given one: with keys 1, 5 and 10, 5 leads to 10 and 10
    // to itself. The key need not be in the table.
    const auto next = table.upper_bound(key);
    return next == table.end() ? key : next->first;
}

// The lock level is a template argument, so the lambdas capture nothing. A lock of 5 holds at
// level 4 and is open at level 5.
template <uint8_t UILevelLocks::* level>
void DescribeLock(TypeBuilder<GlobalMapWindow>& type, std::string_view isLocked, std::string_view opensAt) {
    type.Bindable(isLocked, [](const GlobalMapWindow&) { return PlayerLevel() < Game::Info().UILevelLocks().*level; })
        .Bindable(opensAt, [](const GlobalMapWindow&) { return int{Game::Info().UILevelLocks().*level}; });
}

}  // namespace

void GlobalMapWindow::Describe(TypeBuilder<GlobalMapWindow>& type) {
    using Self = GlobalMapWindow;
    type.Base<UIWindow>()
        .Field("_matchTab", &Self::_matchTab)
        .Field("_levelTab", &Self::_levelTab)
        .Field("_rankTab", &Self::_rankTab)
        .Field("_dayMap", &Self::_dayMap)
        .Field("_nightMapMap", &Self::_nightMapMap)
        .Field("_autoOpenLevelProgress", &Self::_autoOpenLevelProgress)
        .Bindable("IsSelectedMap", &Self::IsSelectedMap)
        .Bindable("MapContractsProgress", &Self::MapContractsProgress)
        .Bindable("SelectedTab", [](const Self&) { return static_cast<int>(SelectedTab()); })
        .Bindable("PlayerProgressionLevels", &Self::PlayerProgressionLevels)
        .Bindable("PlayerProgressionRanks", &Self::PlayerProgressionRanks)
        .Bindable("ActiveSpecialOffers", [](Self& self) { return SpecialOfferRows(self); })
        .Callable("SelectMap", &Self::SelectMap)
        .Callable("SelectLevelProgression", &Self::SelectLevelProgression)
        .Callable("SelectRankProgression", &Self::SelectRankProgression);
    DescribeLock<&UILevelLocks::MainWindow_Arsenal>(type, "Lock_Arsenal", "Lock_ArsenalLevel");
    DescribeLock<&UILevelLocks::GlobalMap_Leaderboards>(type, "Lock_Leaderboard", "Lock_LeaderboardLevel");
    DescribeLock<&UILevelLocks::GlobalMap_CubaContracts>(type, "Lock_CubaContracts", "Lock_CubaContractsLevel");
    // The map points read the challenge group here; the points, their selection and the contents
    // of the match tab have to agree on that group.
    DescribeMapPoints<&Challenges>(type);
    DescribeShortcuts(type);
}

void GlobalMapWindow::DescribeShortcuts(TypeBuilder<GlobalMapWindow>& type) {
    using Self = GlobalMapWindow;
    type.Callable("OpenArsenal", [](Self&) { Lobby().ArsenalWindow().Open(0); })
        .Callable("OpenContractsCuba", [](Self&) { Lobby().ContractsWindow().Open(EQuestGroup::Cuba); })
        .Callable("OpenContractsHotel", [](Self&) { Lobby().ContractsWindow().Open(EQuestGroup::Hotel); })
        .Callable("OpenContractsAirport", [](Self&) { Lobby().ContractsWindow().Open(EQuestGroup::Airport); })
        .Callable("OpenLeaderboards", [](Self&) { Lobby().LeaderboardsWindow().Open(Challenges().Leaderboards()); })
        .Callable("OpenArena",
                  [](Self&) {
                      // While offline, the popup takes the place of the arena window.
                      if (IsOffline()) return Lobby().OpenNoInternetConnectionPopup();
                      Lobby().ArenaWindow().Open();
                  })
        .Callable("OpenMatchbrowser", [](Self&) { Lobby().MatchBrowserWindow().Open(); })
        .Callable("OpenPrivateMatchPopup", [](Self&) { Lobby().OpenPrivateMatchPopup(); });
}

// Kept outside the window so that static methods such as SelectedTab can read it without an
// instance.
GlobalMapWindow::ProcessWide& GlobalMapWindow::Shared() {
    return Service<ProcessWide>();
}

int GlobalMapWindow::SelectedMapIndex() {
    const int index = Prefs::GetInt(kSelectedMapKey, kNoMap);
    // The saved number is checked at every read, as the matches on a map can differ from when it
    // was stored. The range test comes first, so only 0 to 254 reach the lookup.
    return index >= 0 && index < kNoMap && HasMatchesOnMap(Challenges(), index) ? index : kNoMap;
}

GlobalMapWindow::ETab GlobalMapWindow::SelectedTab() {
    const auto tab = static_cast<ETab>(Shared()._selectedTab);
    // The map tab counts only while a valid map is saved; the level and rank tabs need no such
    // check.
    return tab == ETab::Map && SelectedMapIndex() == kNoMap ? ETab::None : tab;
}

// The index is not used: every map shows the same share of the Cuba score, so 30 points of 120
// give 0.25.
float GlobalMapWindow::MapContractsProgress(int) const {
    const float score = static_cast<float>(Game::ProfileCache().Quests()[EQuestGroup::Cuba].Score);
    // Design data without a reward line would fill every point beyond its end.
    return score / std::max<float>(1, Game::Info().Quests().RewardLineMaxScore());
}

void GlobalMapWindow::SelectMap(int index) {
    // A map without matches of the group left the match card on the last map's match, whose play button started it.
    if (!HasMatchesOnMap(Challenges(), index)) return;
    // Written before the rebind, because SelectedTab and IsSelectedMap read the preference back.
    Prefs::SetInt(kSelectedMapKey, index & 0xFF);
    Shared()._selectedTab = static_cast<uint8_t>(ETab::Map);
    MakeBindReadyAndRebindAll();
}

void GlobalMapWindow::SelectLevelProgression(int level) {
    // Clears the saved map, so that no map stays marked beside the chosen level.
    Prefs::SetInt(kSelectedMapKey, kNoMap);
    Shared()._selectedProgressionLevel = static_cast<uint8_t>(level);
    Shared()._selectedTab = static_cast<uint8_t>(ETab::Level);
    MakeBindReadyAndRebindAll();
}

void GlobalMapWindow::SelectRankProgression(int rank) {
    // As with a level, choosing a rank gives up the saved map.
    Prefs::SetInt(kSelectedMapKey, kNoMap);
    Shared()._selectedProgressionRank = static_cast<uint8_t>(rank);
    Shared()._selectedTab = static_cast<uint8_t>(ETab::Rank);
    MakeBindReadyAndRebindAll();
}

Collection GlobalMapWindow::PlayerProgressionLevels() {
    // Stored before the rows are built: SetupProgressionLevel looks up the following level in this
    // table, and the level tab takes its items from it.
    _unlockedItemsPerLevel = PlayerProgressionWindow::CollectUnlockedItemsPerLevels();
    std::vector<uint8_t> levels;
    for (const auto& [level, items] : _unlockedItemsPerLevel) levels.push_back(level);
    return Collection::Of<BindableDataStore>(
        levels, [this](BindableDataStore& item, uint8_t level) { SetupProgressionLevel(item, level); });
}

Collection GlobalMapWindow::PlayerProgressionRanks() {
    // The rank rows and the rank tab depend on this table in the same way.
    _unlockedItemsPerRank = PlayerProgressionWindow::CollectUnlockedItemsPerRanks();
    std::vector<uint8_t> ranks;
    for (const auto& [rank, items] : _unlockedItemsPerRank) ranks.push_back(rank);
    return Collection::Of<BindableDataStore>(
        ranks, [this](BindableDataStore& item, uint8_t rank) { SetupProgressionRank(item, rank); });
}

void GlobalMapWindow::SetupProgressionLevel(BindableDataStore& item, uint8_t level) {
    const LevelsInfo& levels = Game::Info().Levels();
    const int reached = PlayerLevel(), next = NextStep(_unlockedItemsPerLevel, level);
    // Level 1 opens the first tier although it is not a multiple of the tier size; if the size
    // were 10, levels 1, 10 and 20 would count.
    const bool isTier = level == 1 || level % ETierExt::TierSize == 0;
    item.SetValue("Level", int{level});
    item.SetValue("Progress", StepProgress(level, next, reached, Game::ProfileCache().Stats().Xp(),
                                           levels.GetExperience(level), levels.GetExperience(next)));
    item.SetValue("IsTier", isTier);
    // Tier levels keep full opacity even before they are reached; the others are dimmed until
    // then.
    item.SetValue("ColorAlpha", !isTier && reached < level ? kNotReachedAlpha : 1.0f);
    // The chosen level stays stored after the player moves to another tab, so the tab has to match
    // as well.
    item.SetValue("Selected", level == Shared()._selectedProgressionLevel && SelectedTab() == ETab::Level);
    item.SetValue("TierIcon", UIInfo::Current().GetTierIcon(ETierExt::FromLevel(level)));
    // The level is captured by value because the click comes long after this call has returned.
    item.Click = {this, [this, level](BindableDataStore&) { SelectLevelProgression(level); }};
    item.MakeBindReadyAndRebindAll();
}

void GlobalMapWindow::SetupProgressionRank(BindableDataStore& item, uint8_t rank) {
    const RanksInfo& ranks = Game::Info().Ranks();
    const int reached = Game::ProfileCache().Stats().Rank(), next = NextStep(_unlockedItemsPerRank, rank);
    item.SetValue("Rank", int{rank});
    item.SetValue("RankName", StatisticsBlock::RankName(rank));
    item.SetValue("RankIcon", UIInfo::Current().GetRankIcon(rank));
    // Ranks are measured in glory against rank points, where levels use experience.
    item.SetValue("Progress", StepProgress(rank, next, reached, Game::ProfileCache().Stats().InternalGlory,
                                           ranks.GetRankPoints(rank), ranks.GetRankPoints(next)));
    item.SetValue("ColorAlpha", reached < rank ? kNotReachedAlpha : 1.0f);
    item.SetValue("Selected", rank == Shared()._selectedProgressionRank && SelectedTab() == ETab::Rank);
    item.Click = {this, [this, rank](BindableDataStore&) { SelectRankProgression(rank); }};
    // Comes last, so that the row is bound with all its values and its click handler in place.
    item.MakeBindReadyAndRebindAll();
}

void GlobalMapWindow::MakeBindReadyAndRebindAll() {
    // The bound values are refreshed before the tab is set up. The tables used below are filled by
    // the progression collections; a step that is not in its table gives the tab an empty list.
    UIWindow::MakeBindReadyAndRebindAll();
    const auto itemsOf = [](const UnlockTable& table, uint8_t step) {
        const auto found = table.find(step);
        return found == table.end() ? std::vector<UnlockedItem>() : found->second;
    };
    switch (SelectedTab()) {
        case ETab::Map:
            // Sets up the tab again on each rebind, with the map read back from the preferences.
            if (_matchTab) _matchTab->SetupMap(MapAt(SelectedMapIndex()), PlayerLevel(), false);
            return;
        case ETab::Level:
            return _levelTab->Setup(Shared()._selectedProgressionLevel,
                                    itemsOf(_unlockedItemsPerLevel, Shared()._selectedProgressionLevel));
        case ETab::Rank:
            return _rankTab->Setup(Shared()._selectedProgressionRank,
                                   itemsOf(_unlockedItemsPerRank, Shared()._selectedProgressionRank));
        case ETab::None: return;
    }
}

void GlobalMapWindow::Show(bool fromHistory) {
    MetaGameView& lobby = MetaGameView::Current();
    lobby.ShowHeroLayer();
    lobby.SetCameraState(MetaGameView::ECameraState::ProgressWindow);
    UIWindow::Show(fromHistory);
    // An empty value equals no appearance, so the first Update check that gets past its guards
    // starts a fade, even if the same picture was up last time.
    _shownAppearance.reset();
    if (_autoOpenLevelProgress) {
        // This rebinds everything by itself, hence the return before the rebind below. It also
        // clears the saved map.
        SelectLevelProgression(1);
        lobby.ShowHero(MetaGameView::ECameraState::ProgressWindow);
        return;
    }
    // The tab is forgotten between runs but the map is not: a valid saved map brings its tab back
    // when none has been chosen in this run.
    if (Shared()._selectedTab == static_cast<uint8_t>(ETab::None) && SelectedMapIndex() != kNoMap) {
        Shared()._selectedTab = static_cast<uint8_t>(ETab::Map);
    }
    MakeBindReadyAndRebindAll();
}

void GlobalMapWindow::Hide(bool toHistory) {
    if (_autoOpenLevelProgress) MetaGameView::Current().HideHero();
    UIWindow::Hide(toHistory);
    MetaGameView::Current().HideHero();
}

void GlobalMapWindow::Update() {
    if (!ReadyForBind() || !_matchTab || !_dayMap || !_nightMapMap) return;
    const MatchInfo* match = _matchTab->SelectedMatch();
    // For a match that is still locked, the picture keeps the last appearance seen with an
    // unlocked match or with none, starting from day. With a lock level of 8, a player at level 5
    // keeps that picture, while one at level 8 follows the matchmaker's environment.
    EMapAppearance wanted = _unlockedRememberedAppearance;
    if (!match || PlayerLevel() >= match->LevelLock()) {
        wanted = _unlockedRememberedAppearance = Game::MatchMakerCache().Environment();
    }
    if (_shownAppearance != wanted) CrossfadeTo(wanted);
}

void GlobalMapWindow::CrossfadeTo(EMapAppearance appearance) {
    // Recorded as the fade starts, or Update would start it again in the next frame.
    _shownAppearance = appearance;
    const bool night = appearance == EMapAppearance::Night;
    CrossfadeMapPictures(this, night ? *_nightMapMap : *_dayMap, night ? *_dayMap : *_nightMapMap);
}

}  // namespace lobby_ui
