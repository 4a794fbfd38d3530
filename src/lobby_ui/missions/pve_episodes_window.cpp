/*
 * Lists the PvE episodes by tier, keeps one of them selected, shows its missions and claims its
 * rewards. Show chooses the episode, and SelectEpisode records it, fills the missions panel and
 * calls SetupEpisodes, which starts a fresh BuildEpisodes. The build adds one tier per frame and
 * reads the current and the previous selection for the state of each card, so both must be set
 * before it starts. A claim that succeeds rebuilds the list and may move the selection on to the
 * next episode.
 */
#include "lobby_ui/missions/pve_episodes_window.h"

#include <utility>

#include "engine/canvas/graphics/image.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/missions/pve_matches_window.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "ui/binding/data_store.h"
#include "ui/panels/items_panel.h"
#include "ui/widgets/custom_scroll_rect.h"

namespace lobby_ui {
namespace {

constexpr float kEpisodeStep = 525;
constexpr float kEpisodeLead = 100;
constexpr float kQuickScrollDelay = 0.25f;
constexpr float kScrollDelay = 0.5f;

bool IsOpenToPlayer(const MatchGroupInfo& episode) {
    return MatchGroupInfoExt::IsUnlocked(episode, Game::ProfileCache());
}

/// The first mission without a flag, or else the last.
int NextMissionIndex(const MatchGroupInfo& episode) {
    for (const MatchInfo* mission : episode.GetMatches()) {
        if (Game::ProfileCache().Matches()[mission->Type()].GetConditionsCount() == 0) return mission->Index();
    }
    // With no missions there is no last one to read, hence -1. If the missions have 3, 1, 0 and 0
    // conditions met, the loop has already returned the third.
    return episode.GetMatches().empty() ? -1 : episode.GetMatches().back()->Index();
}

}  // namespace

void PveEpisodesWindow::Describe(TypeBuilder<PveEpisodesWindow>& type) {
    using Self = PveEpisodesWindow;
    type.Base<UIWindow>()
        .Field("_episodesScroll", &Self::_episodesScroll)
        .Field("_groupPrefab", &Self::_groupPrefab)
        .Field("_episodePrefab", &Self::_episodePrefab)
        .Field("_tiersButtonsContainer", &Self::_tiersButtonsContainer)
        .Field("_tierButtonPrefab", &Self::_tierButtonPrefab)
        .Field("_pveMatches", &Self::_pveMatches)
        .Field("_back", &Self::_back)
        .Field("_matchesInline", &Self::_matchesInline)
        .Bindable("IsEpisodeClaim", &Self::IsEpisodeClaim)
        .Bindable("IsCoreGame", [](const Self& self) { return self._isCoreGame; })
        .Bindable("IsTutorial", [](const Self&) { return false; })
        .Bindable("Consumables_MedKit",
                  [](const Self&) { return int{Game::ProfileCache().Resources().ConsumableMedKit()}; })
        .Bindable("Consumables_Ammo",
                  [](const Self&) { return int{Game::ProfileCache().Resources().ConsumableAmmoKit()}; })
        .Bindable("Consumables_Drone",
                  [](const Self&) { return int{Game::ProfileCache().Resources().ConsumableDrone()}; })
        .Bindable("IsSelectedGroup",
                  [](const Self& self, int group) { return group == self._episodesScroll->CurrentItem(); })
        .Callable("OpenDChallengesMap", [](Self&) { MetaGameView::Current().BattlesChallengeWindow().Open(); })
        .Callable("CollectRewardSelected", &Self::CollectRewardSelected)
        .Callable("CollectReward", &Self::CollectReward);
    DescribeEnergy(type);
}

void PveEpisodesWindow::Awake() {
    UIWindow::Awake();
    // Emptying a container would destroy a template that stands in it.
    if (_groupPrefab.Original) {
        const auto* group = _groupPrefab.Original->Get<BindableDataStore>();
        // Episode cards are spawned into the group's exposed object, so that is the container from
        // which their template must be moved.
        if (group && group->ExposedObject()) AnItemsPanel::ParkTemplate(*group->ExposedObject(), _episodePrefab);
    }
    if (_episodesScroll && _episodesScroll->Content())
        AnItemsPanel::ParkTemplate(_episodesScroll->Content()->Owner(), _groupPrefab);
    if (_tiersButtonsContainer) AnItemsPanel::ParkTemplate(*_tiersButtonsContainer, _tierButtonPrefab);
    for (const ObjectTemplate* prefab : {&_episodePrefab, &_groupPrefab, &_tierButtonPrefab}) {
        // Widgets spawned from these templates are switched on once they are filled, in
        // SetupEpisode and BuildEpisodes.
        if (prefab->Original) prefab->Original->SetActive(false);
    }
}

void PveEpisodesWindow::Show(bool fromHistory) {
    // A return through the history keeps the selection, and ignores the request data.
    if (fromHistory) return UIWindow::Show(true);
    const Data data = HistoryData().ValueOr(Data());
    _selectedPrevEpisode = nullptr;
    MakeBindUnready();
    _isCoreGame = data.IsCoreGame;
    UIWindow::Show(false);
    // Both branches end in SelectEpisode, so the selection is set when the next line dereferences
    // it.
    data.Episode ? SelectEpisode(*data.Episode, data.SelectedIndex, data.Animate) : SelectWhereThePlayerIs();
    Spawn(ScrollAsyncTo(ScrollOffsetOf(*_selectedEpisode), data.Episode ? kQuickScrollDelay : kScrollDelay));
    MakeBindReadyAndRebindAll();
}

void PveEpisodesWindow::SelectWhereThePlayerIs() {
    const auto& episodes = Game::Info().Matches().PveEpisodes();
    // The first episode is the fallback even while it is locked, and at() throws if there are no
    // episodes.
    const MatchGroupInfo* reached = episodes.at(0);
    for (const MatchGroupInfo* episode : episodes) {
        // Stops at the first locked episode: with open, open, locked, open, the second is chosen
        // and not the fourth.
        if (!IsOpenToPlayer(*episode)) break;
        reached = episode;
    }
    SelectEpisode(*reached, NextMissionIndex(*reached), false);
}

void PveEpisodesWindow::SelectEpisode(const MatchGroupInfo& item, int firstSelectedMatchIndex, bool animate) {
    // The old selection is kept so that its card can be shown closing. Only the address of the new
    // one is stored, so the episode must outlive its selection.
    _selectedPrevEpisode = std::exchange(_selectedEpisode, &item);
    _pveMatches->Setup(item, firstSelectedMatchIndex, animate);
    _back->SetSprite(UIInfo::Current().GetMatchIcon(item.PveEpisodeImage()));
    SetupEpisodes();
    RebindProperty("IsTutorial");
    // The claim button follows the selection: with IsTutorial alone it went on showing the earlier episode's claim.
    RebindProperty("IsEpisodeClaim");
}

void PveEpisodesWindow::MakeBindReadyAndRebindAll() {
    // Nothing can be bound before an episode is selected, which is why Show selects first.
    if (!_selectedEpisode) return;
    UIWindow::MakeBindReadyAndRebindAll();
    _pveMatches->MakeBindReadyAndRebindAll();
    // After a fresh Show this replaces the build that SelectEpisode has just started.
    SetupEpisodes();
}

void PveEpisodesWindow::SetupEpisodes() {
    if (!_selectedEpisode) {
        const auto& perTier = Game::Info().Matches().PveEpisodesPerTier();
        const auto tierD = perTier.find(ETier::D);
        // The selection builds the list again.
        if (tierD != perTier.end() && !tierD->second.empty()) return SelectEpisode(*tierD->second.front(), 0, false);
    }
    // A build still waiting for its next frame is dropped here, so it adds nothing more.
    _episodesBuild = BuildEpisodes();
    // Nothing awaits this task, so its errors are logged from here.
    _episodesBuild.LogErrors();
}

Task<> PveEpisodesWindow::BuildEpisodes() {
    Object& content = _episodesScroll->Content()->Owner();
    if (_tiersButtonsContainer) AnItemsPanel::ClearContainer(*_tiersButtonsContainer);
    AnItemsPanel::ClearContainer(content);
    // The card it pointed to went with the cleared container; SetupEpisode sets it again when it
    // reaches the selected episode.
    _selectedEpisodeStore = {};
    for (const auto& [tier, episodes] : Game::Info().Matches().PveEpisodesPerTier()) {
        auto& group = AnItemsPanel::SpawnWidget<BindableDataStore>(content, _groupPrefab);
        group.SetValue("Name", ETierExt::ToNiceString(tier));
        for (const MatchGroupInfo* episode : episodes) {
            SetupEpisode(AnItemsPanel::SpawnWidget<BindableDataStore>(*group.ExposedObject(), _episodePrefab),
                         *episode);
        }
        // The group is shown only when all its cards are in place, and the work then pauses until
        // the next frame, so a long list is spread over several.
        group.Owner().SetActive(true);
        co_await NextFrame();
    }
    // A negative number means that no scroll was asked for. The request is used up only here,
    // after the last tier, so a build that is dropped midway leaves it to the next one.
    if (_forceScrollAtGroup < 0) co_return;
    _episodesScroll->SetCurrentSelectedItem(std::exchange(_forceScrollAtGroup, -1));
}

void PveEpisodesWindow::SetupEpisode(BindableDataStore& card, const MatchGroupInfo& episode) {
    const EpisodeProgress progress = EpisodeProgress::Of(episode);
    const bool selected = &episode == _selectedEpisode, wasSelected = &episode == _selectedPrevEpisode;
    // CollectReward reads the episode back from here when a claim button on the card is pressed.
    card.MainObject = &episode;
    if (selected) _selectedEpisodeStore = &card;
    card.SetValue("Number", "Episode 01");
    card.SetValue("Name", EpisodeName(episode));
    card.SetValue("BackSprite", UIInfo::Current().GetMatchIcon(episode.PveEpisodeImage()));
    card.SetValue("ComingSoon", episode.ComingSoon());
    card.SetValue("State", true);
    card.SetValue("FlagsDone", progress.FlagsDone);
    card.SetValue("FlagsCount", progress.FlagsCount);
    card.SetValue("Progress01", progress.Share());
    card.SetValue("IsDone", Game::ProfileCache().Matches().IsGroupDone(episode.Type()));
    card.SetValue("IsLocked", !IsOpenToPlayer(episode));
    card.SetValue("IsSelected", selected);
    // The card of the previous selection starts out open and closing. On going from episode 2 to
    // 3, both cards are opened, only 2 is closing and only 3 is selected.
    card.SetValue("IsOpened", selected || wasSelected);
    card.SetValue("IsClosing", wasSelected && !selected);
    card.SetValue("IsAllMissionComplete", progress.AllMissions);
    card.SetValue("IsAllFlagsCollected", progress.AllFlags());
    card.SetValue("RewardsState", progress.RewardsState());
    // A locked episode gets no click handler. The lambda refers to the episode itself, not to the
    // card, which the next build replaces.
    if (IsOpenToPlayer(episode)) card.Click = {this, [this, &episode](BindableDataStore&) { OnEpisodeClick(episode); }};
    card.Owner().SetActive(true);
}

void PveEpisodesWindow::OnEpisodeClick(const MatchGroupInfo& episode) {
    // With the missions shown in this window a click just changes the selection; otherwise they
    // open in a window of their own.
    if (_matchesInline) return SelectEpisode(episode, 0, false);
    CommonUIManager::Above(Owner()).PveMatchesWindow().Open(PveMatchesWindow::Data{&episode});
}

int PveEpisodesWindow::ScrollOffsetOf(const MatchGroupInfo& episode) {
    // Worked out from the index alone, so it does not depend on cards that are still being built:
    // index 0 gives 100, and index 3 gives 3 * 525 + 100 = 1675.
    return static_cast<int>(static_cast<float>(episode.PveEpisodeIndex) * kEpisodeStep + kEpisodeLead);
}

Task<> PveEpisodesWindow::ScrollAsyncTo(int scrollOffset, float delay) {
    // The list is still being filled frame by frame when this is spawned, so the scroll is put off
    // for a while.
    co_await Delay(delay);
    _episodesScroll->ScrollToPositionX({static_cast<float>(scrollOffset), 0});
}

bool PveEpisodesWindow::IsEpisodeClaim() const {
    // Worked out anew from the cached profile on each read, so a claim or a new selection has to
    // rebind the property.
    return _selectedEpisode &&
           EpisodeProgress::Of(*_selectedEpisode).RewardsState() != EpisodeProgress::ERewardsState::Nothing;
}

void PveEpisodesWindow::CollectReward(Object* claimButtonGo) {
    // The button must stand inside a card that SetupEpisode has filled, as the parent found is
    // dereferenced and its episode is claimed.
    BindableDataStore& card = *claimButtonGo->GetInParent<BindableDataStore>();
    Debug::Log("[PveMatchesWindow] - CollectReward: {0}", card.GetInt("RewardIndex"));
    Spawn(ClaimNextReward(card.MainObject.As<const MatchGroupInfo*>(), &card));
}

Task<> PveEpisodesWindow::ClaimNextReward(const MatchGroupInfo* episode, Handle<BindableDataStore> store) {
    // The list may be rebuilt during this wait, which destroys the card; that is why the card
    // comes as a handle and is tested afterwards.
    if (co_await ClaimEpisodeReward(episode->Type(), GetHandle())) {
        if (store) MakeBindReadyAndRebindAll();
        const auto& episodes = Game::Info().Matches().PveEpisodes();
        const size_t next = episode->PveEpisodeIndex + 1;
        // Moves on only if the claimed episode is still selected, has no further reward ready, and
        // is followed by an open one. If the reward for all flags is ready as well, the selection
        // stays until that is claimed too.
        if (episode == _selectedEpisode && !IsEpisodeClaim() && next < episodes.size() &&
            IsOpenToPlayer(*episodes[next])) {
            SelectEpisode(*episodes[next], -1, false);
            Spawn(ScrollAsyncTo(ScrollOffsetOf(*episodes[next]), kScrollDelay));
        }
    }
    // Done after a failed claim as well, so the button shows the present state either way.
    RebindProperty("IsEpisodeClaim");
}

}  // namespace lobby_ui
