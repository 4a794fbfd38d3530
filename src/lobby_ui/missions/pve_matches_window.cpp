/*
 * Runs the mission list of one episode, either as a row or as a winding path, and starts battles
 * from it. Setup or Show passes the episode to InitView, the bindings then ask for the missions,
 * and SetupMatch fills and places each card. When the list of the current episode is filled for
 * the first time, an opening scroll moves on to the next open mission and selects it. Two
 * positions are kept apart: the mission given at set-up, which decides the next mission, the play
 * button and the location image, and the selected one, which a click changes and a battle starts.
 */
#include "lobby_ui/missions/pve_matches_window.h"

#include "battle/world/game_world.h"
#include "battle_protocol/client/client_update_system.h"
#include "core/game/state_manager.h"
#include "engine/canvas/layout/rect_transform.h"
#include "engine/lifetime/scope_exit.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/match_cards/match_card.h"
#include "lobby_ui/missions/energy_timer.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/weapons/weapon_windows.h"
#include "ui/binding/data_store.h"
#include "ui/panels/items_panel.h"
#include "ui/widgets/custom_scroll_rect.h"

namespace lobby_ui {
namespace {

constexpr float kOpeningPause = 0.5f;

}  // namespace

// Many of these getters dereference the episode or the selected mission without a check, so they
// must not be evaluated before InitView has set both. Awake and MakeBindReadyAndRebindAll hold the
// binding back until there is an episode.
void PveMatchesWindow::Describe(TypeBuilder<PveMatchesWindow>& type) {
    using Self = PveMatchesWindow;
    type.Base<UIWindow>()
        .Field("_battleVariantViewModel", &Self::_battleVariantViewModel)
        .Field("_battleVariantViewModel2", &Self::_battleVariantViewModel2)
        .Field("_linePrefab", &Self::_linePrefab)
        .Field("_rewardPrefab", &Self::_rewardPrefab)
        .Field("_linesContainer", &Self::_linesContainer)
        .Field("_scroll", &Self::_scroll)
        .Field("_version", &Self::_version)
        .Bindable("MatchesCollection", &Self::MatchesCollection)
        .Bindable("GetMatchesCollection", &Self::GetMatchesCollection)
        .Bindable("IsCoreGame", &Self::IsCoreGame)
        .Bindable("ShowNextBattle", &Self::ShowNextBattle)
        .Bindable("PlayButtonState", &Self::PlayButtonState)
        .Bindable("LocationImage", &Self::LocationImage)
        .Bindable("EpisodeName", [](const Self& self) { return EpisodeName(*self._group); })
        .Bindable(
            "SelectedMatchMode",
            [](const Self& self) { return Game::LocalizerFunc(GetNameLocalizationKey(self._selectedMatch->Mode())); })
        .Bindable("MatchesCount", [](const Self& self) { return self._group->MatchesCount(); })
        .Bindable("MatchesLastIndex", [](const Self& self) { return self._group->MatchesCount() - 1; })
        .Bindable("SelectedMatchIndex", [](const Self& self) { return int{self._selectedMatch->Index()}; })
        .Bindable("FlagsDone", [](const Self& self) { return EpisodeProgress::Of(*self._group).FlagsDone; })
        .Bindable("FlagsCount", [](const Self& self) { return EpisodeProgress::Of(*self._group).FlagsCount; })
        .Bindable("IsDone", [](const Self& self) { return EpisodeProgress::Of(*self._group).AllFlags(); })
        .Bindable("EnergyEnterCost", [](const Self& self) { return int{self._group->PvePvpEnterCost()}; })
        .Bindable("EnergyEnough", [](const Self& self) { return PveEnergy() >= self._group->PvePvpEnterCost(); })
        .Bindable("IsTutorial", [](const Self&) { return false; })
        .Bindable("ShowReturnToHq", [](const Self& self) { return !IsOnboarding(self._group->Type()); })
        .Callable("OpenWeapon", &Self::OpenWeapon)
        .Callable("ExitToHq", &Self::ExitToHq)
        .Callable("CollectReward",
                  [](Self& self, Object* node) { self.Spawn(self.CollectReward(node->Require<BindableDataStore>())); })
        .Callable("OpenArmor", [](Self& self) { CommonUIManager::Above(self.Owner()).ArmorWindow().Open(); })
        .Callable("OpenEnergy", [](Self& self) { EnergyTimer::OpenPopup(CommonUIManager::Above(self.Owner())); });
    for (const char* name : {"OnPlayButtonClick", "PlayBattle", "ReplayBattle"})
        type.Callable(name, &Self::GoToBattleAsync);
    DescribeScrollShortcuts(type);
    DescribeEnergy(type);
}

void PveMatchesWindow::DescribeScrollShortcuts(TypeBuilder<PveMatchesWindow>& type) {
    using Self = PveMatchesWindow;
    // What a designer tries from the scene: the missions 1 to 9, three heights of the path, and the opening again.
    static constexpr std::array kToMission = {"ScrollTo_1", "ScrollTo_2", "ScrollTo_3", "ScrollTo_4", "ScrollTo_5",
                                              "ScrollTo_6", "ScrollTo_7", "ScrollTo_8", "ScrollTo_9"};
    // Each index is a template argument, so every lambda has its own constant and needs no
    // capture. Names count from 1 and indices from 0: "ScrollTo_1" calls ScrollTo(0).
    [&type]<size_t... index>(std::index_sequence<index...>) {
        (type.Callable(kToMission[index], [](Self& self) { self.ScrollTo(static_cast<int>(index)); }), ...);
    }(std::make_index_sequence<kToMission.size()>());
    type.Callable("ScrollTo_N00", [](Self& self) { self._scroll->ScrollToNormalizedPosition({0, 0}); })
        .Callable("ScrollTo_N05", [](Self& self) { self._scroll->ScrollToNormalizedPosition({0, 0.5f}); })
        .Callable("ScrollTo_N10", [](Self& self) { self._scroll->ScrollToNormalizedPosition({0, 1}); });
    type.Callable("ScrollAnim", [](Self& self) {
        // Kept in the member so that InitView can stop this run like any other opening.
        self._openingScroll = self.PlayOpeningScroll();
        self._openingScroll.LogErrors();
    });
}

void PveMatchesWindow::Awake() {
    // If Setup came first, the episode is already there and the binding stays as Setup left it.
    if (!_group) MakeBindUnready();
}

// The window data must name an episode, because it is dereferenced at once. The state is set
// before the base class shows the window.
void PveMatchesWindow::Show(bool fromHistory) {
    const Data& data = HistoryData().As<Data>();
    InitView(*data.Episode, data.SelectedIndex, fromHistory);
    UIWindow::Show(fromHistory);
}

// Every call counts as a fresh entry: it resets the selection and allows the opening to play
// again. The animate flag matters to the row only, since the path plays its opening regardless.
void PveMatchesWindow::Setup(const MatchGroupInfo& group, int firstSelectedMatchIndex, bool animate) {
    _animate = animate;
    InitView(group, firstSelectedMatchIndex, false);
    MakeBindReadyAndRebindAll();
}

void PveMatchesWindow::InitView(const MatchGroupInfo& group, int firstSelectedMatchIndex, bool fromHistory) {
    _group = &group;
    _firstSelectedMatchIndex = firstSelectedMatchIndex;
    // Coming back through the history keeps the player's selection and does not replay the
    // opening.
    if (fromHistory) return;
    _firstEnter = true;
    // An opening still waiting on a delay would otherwise wake up and select a mission over the
    // new set-up.
    _openingScroll.Stop();
    // With -1 the first mission is selected, but the stored index stays -1, which later keeps the
    // opening from playing.
    _selectedMatch = &group[std::max(0, firstSelectedMatchIndex)];
}

// Does nothing until an episode is set. The second variant view is optional, whereas the first
// must be present.
void PveMatchesWindow::MakeBindReadyAndRebindAll() {
    if (!_group) return;
    UIWindow::MakeBindReadyAndRebindAll();
    _battleVariantViewModel->Setup(_selectedMatch->Type());
    if (_battleVariantViewModel2) _battleVariantViewModel2->Setup(_selectedMatch->Type());
}

// Rebinds everything because the mode, the index, the variant views and the cards' highlight all
// depend on the selection. The index given at set-up is left alone, so the play button state does
// not follow a click.
void PveMatchesWindow::SelectMatch(const MatchInfo& mi) {
    _selectedMatch = &mi;
    MakeBindReadyAndRebindAll();
}

bool PveMatchesWindow::IsCoreGame() const {
    return static_cast<bool>(Game::World());
}

// Counts from the index given at set-up, not from the selection. With -1 the candidate is mission
// 0; with the last index there is none.
const MatchInfo* PveMatchesWindow::OpenNextMission() const {
    const int index = _firstSelectedMatchIndex + 1;
    if (index >= _group->MatchesCount()) return nullptr;
    const MatchInfo& next = (*_group)[index];
    const MatchLock lock = MatchData::IsLockedByMatch(Game::ProfileCache().Matches(), next);
    return lock.Reason == EMatchLockReason::None ? &next : nullptr;
}

// The order of the checks matters. The last mission of an ordinary PvE episode has no successor
// and yields Replay, but in onboarding the first check has already turned that into Nothing. A
// locked successor also yields Replay, and an open one yields NextBattle unless the whole episode
// is fully done.
PveMatchesWindow::EPlayButtonState PveMatchesWindow::PlayButtonState() const {
    const bool isLast = _firstSelectedMatchIndex == _group->MatchesCount() - 1;
    if (!IsPve(_group->Type()) || (isLast && IsOnboarding(_group->Type()))) return EPlayButtonState::Nothing;
    if (!OpenNextMission()) return EPlayButtonState::Replay;
    return Game::ProfileCache().Matches().IsGroupMatchesFullDone(*_group) ? EPlayButtonState::Nothing
                                                                          : EPlayButtonState::NextBattle;
}

// Onboarding shows the button only when there is a next battle. Elsewhere it is shown for
// everything but the Arena subcategory, whatever the play button state is.
bool PveMatchesWindow::ShowNextBattle() const {
    if (IsOnboarding(_group->Type())) return PlayButtonState() == EPlayButtonState::NextBattle;
    return !_group->Type().IsSubCategory(EMatchGroup::Arena);
}

Sprite PveMatchesWindow::LocationImage() const {
    const MatchInfo& mission = (*_group)[std::max(0, _firstSelectedMatchIndex)];
    // An image reference set on the mission wins and is loaded synchronously; the icon lookup
    // serves missions without one.
    return mission.MatchImageRef().IsNone() ? UIInfo::Current().GetMatchIcon(mission.MatchImage())
                                            : LoadAssetTypedSync<Sprite>(mission.MatchImageRef());
}

Collection PveMatchesWindow::MatchesCollection() {
    return MissionsOf(*_group);
}

// In the row version the episode comes from the data store around the given object, so the list
// asked for may belong to an episode other than the current one. The path shows the current
// episode only.
Collection PveMatchesWindow::GetMatchesCollection(Object* go) {
    return MissionsOf(IsRow() ? *go->GetInParent<BindableDataStore>()->MainObject.As<const MatchGroupInfo*>()
                              : *_group);
}

Collection PveMatchesWindow::MissionsOf(const MatchGroupInfo& episode) {
    Callback<CollectionBinder&> start;
    if (!IsRow())
        start = {this, [this](CollectionBinder&) {
                     // Lines and rewards live outside the collection and must be cleared by hand
                     // before each fill. Forgetting the last card stops the first new one from
                     // drawing a line from the previous fill.
                     AnItemsPanel::ClearContainer(*_linesContainer);
                     _lastMatchWidget = {};
                 }};
    Callback<CollectionBinder&> done;
    // Only the current episode's list may start the opening, as the indices it uses refer to that
    // episode.
    if (&episode == _group)
        done = {this, [this](CollectionBinder&) {
                    // The flag is used up by the first fill, even when the index is -1. The
                    // opening ends in SelectMatch, which rebinds, and without this a refill would
                    // start the opening over again.
                    if (!std::exchange(_firstEnter, false) || _firstSelectedMatchIndex == -1) return;
                    _openingScroll = PlayOpeningScroll();
                    _openingScroll.LogErrors();
                }};
    return Collection::Of<BindableDataStore>(
        episode.GetMatches(),
        [this](BindableDataStore& widget, const MatchInfo* mi, bool, int index) { SetupMatch(widget, *mi, index); }, {},
        std::move(done), std::move(start));
}

void PveMatchesWindow::SetupMatch(BindableDataStore& widget, const MatchInfo& mi, int index) {
    MatchSettingViewModel& card = widget.Owner().Require<MatchSettingViewModel>();
    card.Setup(mi.Type());
    card.CustomClickAction({this, [this, &mi](MatchSettingViewModel&) { SelectMatch(mi); }});
    widget.SetValue("Name", mi.Type().ToString());
    // Compared by address, so the selection must point into the same mission objects that the
    // episode hands out.
    widget.SetValue("IsSelected", &mi == _selectedMatch);
    widget.SetValue("Icon", false);
    widget.SetValue("IsRight", IsOnTheRight(index));
    IsRow() ? PlaceInRow(widget.Owner(), mi.Group() ? mi.Group()->MatchesCount() : 1, index) : PlaceOnPath(card, index);
}

// Fixed steps of 200 from x 125 put the fourth mission past the right edge of a board narrower than 820, out of reach:
// the row spreads its missions over the board instead, and scrolls only where they cannot stand apart.
void PveMatchesWindow::PlaceInRow(Object& card, int count, int index) {
    constexpr float kWidestStep = 200, kNarrowestGap = 8, kEdge = 12;
    constexpr std::array kHeights{-100.0f, 20.0f, -20.0f, 100.0f};
    constexpr int kHorizontal = 0;
    const float cardWidth = RectTransform::Of(card).Width();
    const float steps = static_cast<float>(std::max(1, count - 1));
    const float view = _scroll ? _scroll->ViewBounds().width : 0;
    // Worked example: four cards 150 wide in a view of 600 would get (600 - 24 - 150) / 3 = 142,
    // which is raised to 158. The row then grows to 474 + 150 + 24 = 648 and scrolls. In a view of
    // 900 the step is capped at 200 and the row keeps the view's width. A card may be at most 192
    // wide, since std::clamp needs its lower bound not to exceed the upper.
    const float step = std::clamp((view - 2 * kEdge - cardWidth) / steps, cardWidth + kNarrowestGap, kWidestStep);
    const float rowWidth = std::max(view, steps * step + cardWidth + 2 * kEdge);
    // Repeated for each card with the same result, because the width depends on the count and not
    // on the index.
    RectTransform::Of(*card.Parent()).SetSize(kHorizontal, rowWidth);
    const float first = (rowWidth - steps * step) / 2;
    // Cards after the fourth all take the last height.
    RectTransform::Of(card).SetAnchoredPosition(
        {first + static_cast<float>(index) * step, kHeights[std::min<size_t>(index, kHeights.size() - 1)]});
}

// The path jumps to its bottom, moves to the mission given at set-up, rests there twice as long,
// then goes on to the next open one. Mission 0 is already at the bottom, so its stop is skipped.
// The row does not scroll and only waits before selecting.
Task<> PveMatchesWindow::PlayOpeningScroll() {
    if (IsRow() && !_animate) co_return;
    if (!IsRow()) _scroll->ScrollToNormalizedPosition({0, 0});
    co_await Delay(kOpeningPause);
    if (!IsRow() && _firstSelectedMatchIndex != 0) {
        ScrollTo(_firstSelectedMatchIndex);
        co_await Delay(2 * kOpeningPause);
    }
    // Asked after the pauses, so it reflects the profile as it is at this moment.
    const MatchInfo* next = OpenNextMission();
    if (!next) co_return;
    if (!IsRow()) ScrollTo(next->Index());
    co_await Delay(kOpeningPause);
    SelectMatch(*next);
}

Task<> PveMatchesWindow::GoToBattleAsync() {
    // A second click while the first is still waiting for an answer must not pay twice.
    if (std::exchange(_isStartBattleInProgress, true)) co_return;
    // Clears the flag on every way out. It goes through a handle because the window may be gone by
    // the time the coroutine ends.
    const ScopeExit finish([self = Handle<PveMatchesWindow>(this)] {
        if (self) self->_isStartBattleInProgress = false;
    });
    // Fixed before the first wait, so a click on another card meanwhile does not change which
    // mission is paid for and started.
    const MatchInfo& mission = *_selectedMatch;
    CommonUIManager& manager = CommonUIManager::Above(Owner());
    if (!co_await IsReadyPlayByParameters(mission, &manager)) co_return;
    if (Game::StateManager().IsLoading()) co_return;  // or the energy would be paid for nothing

    if (_group->PlayWithPrice()) {
        const ApiResponse payment = co_await Game::ProfileApi().TryBuyMatchEnter(mission.Type());
        if (!payment.IsOk()) co_return EnergyTimer::OpenPopup(manager);
    }
    // Inside a battle the running world loads the mission itself. From the lobby the loading state
    // is checked again, since the payment may have taken a while.
    if (IsCoreGame()) {
        Game::World()->LoadNextMatch(&mission);
    } else if (!Game::StateManager().IsLoading()) {
        MetaGameView::Current().PlayPve(mission.Type());
    }
}

// The index of the clicked reward is only logged. The claim names the episode alone, so the node
// does not choose which reward is collected.
Task<> PveMatchesWindow::CollectReward(BindableDataStore& store) {
    Debug::Log("[PveMatchesWindow] - CollectReward: {0}", store.GetInt("RewardIndex"));
    co_await ClaimEpisodeReward(_group->Type(), GetHandle());
}

void PveMatchesWindow::OpenWeapon() {
    CommonUIManager::Above(Owner()).ArsenalWeaponWindow().Open(
        ArsenalWeaponWindow::Data{EquippedWeapon(), IsCoreGame()});
}

void PveMatchesWindow::ExitToHq() {
    if (!LeaveFinishedBattle()) Close();
}

// Without a world or a local session, or while the battle is still going on, this returns false
// and changes nothing; ExitToHq then just closes the window.
bool PveMatchesWindow::LeaveFinishedBattle() {
    const ClientUpdateSystem* session = Game::World() ? Game::World()->LocalSessionSystem() : nullptr;
    if (!session || session->GetLocalGame().State() != GameMode::EState::Done) return false;
    Game::World()->HardQuit();
    return true;
}

}  // namespace lobby_ui
