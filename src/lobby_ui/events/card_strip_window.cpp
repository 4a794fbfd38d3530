/*
 * Shows a strip of cards in groups and keeps three things in step with it: the group buttons, the
 * centred card and the stored selection. Binding "Variants" empties the buttons and the list of
 * first cards, then Cards() builds the collection whose group headers fill both again. Show
 * restores the stored position before it listens for changes, and each later change goes back to
 * the setting. MatchGroupWindow supplies the cards of one match group.
 */
#include "lobby_ui/events/card_strip_window.h"

#include <utility>

#include "core/game/state_manager.h"
#include "core/settings/game_settings.h"
#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "lobby_ui/match_cards/match_card.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/lobby_memory.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "ui/binding/data_store.h"
#include "ui/panels/items_panel.h"
#include "ui/widgets/custom_scroll_rect.h"

namespace lobby_ui {
void CardStripWindow::Describe(TypeBuilder<CardStripWindow>& type) {
    using Self = CardStripWindow;
    type.Base<UIWindow>()
        .Field("_scrollVariants", &Self::_scrollVariants)
        .Field("_gameModesButtonsContainer", &Self::_gameModesButtonsContainer)
        .Field("_gameModeButtonPrefab", &Self::_gameModeButtonPrefab)
        .Field("_notAvaliableLootboxSlots", &Self::_notAvaliableLootboxSlots)
        .Bindable("Variants", &Self::Variants)
        .Bindable("IsSelectedGroup", &Self::IsSelectedGroup)
        .Bindable("HasLeaderboard", [](const Self&) { return false; })
        .Callable("GoToLootboxes", &Self::GoToLootboxes)
        .Callable("OpenLeaderboard", [](Self&) {});
}

void CardStripWindow::Show(bool fromHistory) {
    // Cards() of MatchGroupWindow dereferences this pointer, so it is set before the base shows
    // the window.
    _matchGroup = HistoryData().ValueOr<const MatchGroupInfo*>(nullptr);
    UIWindow::Show(fromHistory);
    // The strip may have become shorter since the index was stored: 9 with six children becomes 5.
    _selectedVariant =
        std::min(Game::Settings()->SelectedBattleVar.Get(), _scrollVariants->Content()->Owner().ChildCount() - 1);
    SetLastSelectedVariant();
    // Connected after the restore, so a change signalled during it does not overwrite the stored
    // index.
    _scrollVariants->onSelectedItemChange.Connect(this, &CardStripWindow::CurrentSelectedVariantChange);
}

void CardStripWindow::Hide(bool toHistory) {
    UIWindow::Hide(toHistory);
    _scrollVariants->onSelectedItemChange.Disconnect(this, &CardStripWindow::CurrentSelectedVariantChange);
}

void CardStripWindow::OnDisable() {
    if (GameView::Meta()) GameView::DisableBlackout(GameView::Meta()->TicketBlackout);
}

void CardStripWindow::SetLastSelectedVariant() {
    // The cards are set up before this runs, so the flag is cleared here, where it is read, and not by their set-up.
    _scrollVariants->SetCurrentSelectedItem(std::exchange(ScrollToEvent(), false) ? 0 : _selectedVariant);
}

void CardStripWindow::CurrentSelectedVariantChange(int index) {
    _selectedVariant = index;
    // Through the setting, which the battles window shares: a write past it left the setting's copy stale, and a later
    // write of that stale value was dropped.
    Game::Settings()->SelectedBattleVar.Set(index);
}

// Both are emptied together because AddGroupButton takes the next group number from the size of
// _groupsItemIndex; leftovers would shift every number.
Collection CardStripWindow::Variants() {
    AnItemsPanel::ClearContainer(*_gameModesButtonsContainer);
    _groupsItemIndex.clear();
    return Cards();
}

void CardStripWindow::AddGroupButton(const BindableDataStore& header, const std::string& title, int icon) {
    // Headers are siblings of the cards, so a group's first card stands one after its header: a
    // second header at sibling 5 gives group 1 and first card 6.
    const int group = static_cast<int>(_groupsItemIndex.size()), firstCard = header.Owner().SiblingIndex() + 1;
    _groupsItemIndex.push_back(firstCard);
    auto& button = AnItemsPanel::SpawnWidget<BindableDataStore>(*_gameModesButtonsContainer, _gameModeButtonPrefab);
    button.SetValue("Icon", icon);
    button.SetValue("Title", title);
    // Bound as a function of the group number, not as a value, because the answer changes while
    // the strip scrolls.
    button.SetValue("IsSelected", [this, group](BindableDataStore&) { return IsSelectedGroup(group); });
    button.Click = {this, [this, firstCard](BindableDataStore&) { _scrollVariants->SetCenteringTarget(firstCard); }};
    button.Owner().SetActive(true);
}

bool CardStripWindow::IsSelectedGroup(int indexGroup) const {
    const auto group = static_cast<size_t>(indexGroup);
    if (indexGroup < 0 || group >= _groupsItemIndex.size()) return false;
    const int current = _scrollVariants->CurrentItem();
    if (current < _groupsItemIndex[group]) return false;
    // A group reaches up to the next group's first card, and the last has no upper end. With
    // starts 1 and 6, card 4 belongs to group 0 and card 8 to group 1.
    return group + 1 == _groupsItemIndex.size() || current < _groupsItemIndex[group + 1];
}

void CardStripWindow::PlayAction(EntityType matchId) {
    if (Game::StateManager().IsLoading()) return;
    // A match id of none skips the question about loot slots.
    if (matchId.IsNone() || Game::ProfileCache().Loot().HaveAvailableTimerLootboxSlot()) {
        return MetaGameView::Current().StartMatch(matchId, false);
    }
    _notAvaliableLootboxSlots->Open(
        {.OnRightChoiceClick = [matchId](ChoosePopupView&) { MetaGameView::Current().StartMatch(matchId, false); }});
}

void CardStripWindow::GoToLootboxes() {
    MetaGameView::Current().LootWindow().Open();
    _notAvaliableLootboxSlots->Close();
}

void MatchGroupWindow::Describe(TypeBuilder<MatchGroupWindow>& type) {
    type.Base<CardStripWindow>();
}

bool& MatchGroupWindow::ScrollToEvent() {
    // The flag lives in the lobby's memory and is returned by reference, so clearing it in
    // SetLastSelectedVariant outlasts this window.
    return Service<LobbyMemory>().MatchGroupStrip._scrollToEvent;
}

Collection MatchGroupWindow::Cards() {
    std::vector<const MatchInfo*> matches = _matchGroup->GetMatches();
    const auto place = [](const MatchInfo* match) {
        return std::tuple(match->Intencity(), GetIndex(match->Mode()), match->LevelLock());
    };
    // Intensity leads the key, which keeps each group's cards together; then mode, then level
    // lock. The sort is stable, so full ties keep the order that the group gave.
    std::stable_sort(matches.begin(), matches.end(), [&](auto* a, auto* b) { return place(a) < place(b); });
    return Collection::Of<MatchSettingViewModel>(
               matches, [](MatchSettingViewModel& card, const MatchInfo* match) { card.Setup(match->Type()); })
        .GroupedBy<const MatchInfo*, BindableDataStore>([](const MatchInfo* match) { return match->Intencity(); },
                                                        [this](BindableDataStore& header, const MatchInfo* first) {
                                                            const std::string name(EnumName(first->Intencity()));
                                                            header.SetValue("Name", name);
                                                            AddGroupButton(header, name);
                                                        });
}

}  // namespace lobby_ui
