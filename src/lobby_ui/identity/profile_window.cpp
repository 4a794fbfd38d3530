/*
 * Shows the player's picture, name, statistics and rename price, and lets the player choose
 * another picture or go on to a rename. The name, the picture and the price are read from the
 * profile cache when their bindings are evaluated, so a change reaches the screen through a
 * rebind. The chosen picture is kept apart from the one in the profile: a button reports its index
 * to the window, the window passes it to the buttons of the last list, and EquipButtonClick sends
 * it to the service.
 */
#include "lobby_ui/identity/profile_window.h"

#include "engine/types/type_builder.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/identity/rename_popup_view.h"
#include "lobby_ui/identity/statistics_block.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "scene/game/game_view.h"

namespace lobby_ui {

namespace {

const InfoStore& Identity() {
    return Game::ProfileCache().Info();
}

}  // namespace

void PlayerIconViewModel::Describe(TypeBuilder<PlayerIconViewModel>& type) {
    using Self = PlayerIconViewModel;
    type.Base<APropertyBindableBehaviour>()
        .Field("_iconIndex", &Self::_iconIndex)
        .Bindable("IconIndex", &Self::_iconIndex)
        .Bindable("Icon", [](const Self& button) { return UIInfo::Current().GetPlayerIcon(button._iconIndex); })
        .Bindable("IsCurrentIcon", [](const Self& button) { return button._iconIndex == Identity().ProfileIconIndex; })
        .Bindable("IsIconSelected", &Self::_isSelected)
        .Callable("ProfileIconClick", &Self::ProfileIconClick);
}

void PlayerIconViewModel::Setup(int iconIndex) {
    _iconIndex = iconIndex;
    MakeBindReadyAndRebindAll();
}

void PlayerIconViewModel::UpdateSelected(int selectedIconIndex) {
    _isSelected = selectedIconIndex == _iconIndex;
    RebindProperty("IsIconSelected");
}

void PlayerIconViewModel::ProfileIconClick() {
    // A click on the picture already chosen is dropped, so the window does not rebind for nothing.
    if (!_isSelected) OnSelectAction(_iconIndex);
}

void ProfileWindow_v2::Describe(TypeBuilder<ProfileWindow_v2>& type) {
    using Self = ProfileWindow_v2;
    type.Base<UIWindow>()
        .Bindable("Tab", &Self::_tab, &Self::ActivateTab)
        .Bindable("PlayerIcon",
                  [](const Self&) { return UIInfo::Current().GetPlayerIcon(Identity().ProfileIconIndex); })
        .Bindable("PlayerName", [](const Self&) { return Identity().Name; })
        .Bindable("IsNewIconSelected",
                  [](const Self& window) { return window._selectedIconIndex != Identity().ProfileIconIndex; })
        .Bindable("PlayerIcons", &Self::PlayerIcons)
        .Bindable("RenameNicknamePrice", [](const Self&) { return Identity().CalculateRenameNicknamePrice().Amount; })
        .Callable("ActivateTab", &Self::ActivateTab)
        .Callable("EquipButtonClick", &Self::EquipButtonClick)
        .Callable("RenameNicknameClick", &Self::RenameNicknameClick)
        .Callable("OpenProgress", [](Self&) { GameView::Meta()->LevelProgressWindow().Open(); });
    StatisticsBlock::AddTo(type);
}

void ProfileWindow_v2::Show(bool fromHistory) {
    _tab = HistoryData().ValueOr(0);
    // Starting from the applied picture keeps IsNewIconSelected false at first. With 4 in the
    // profile, choosing 7 turns it true and choosing 4 again turns it false.
    _selectedIconIndex = Identity().ProfileIconIndex;
    MetaGameView::Current().ShowHero(MetaGameView::ECameraState::ProfileWindow);
    // Hide must unsubscribe the same method. Until then a rename refreshes the name and the price
    // through OnRenamed.
    Game::ProfileDistributor().Subscribe(EProfileApiMessage::ChangeName, this, &ProfileWindow_v2::OnRenamed);
    UIWindow::Show(fromHistory);
}

void ProfileWindow_v2::Hide(bool toHistory) {
    Game::ProfileDistributor().Unsubscribe(EProfileApiMessage::ChangeName, {this, &ProfileWindow_v2::OnRenamed});
    UIWindow::Hide(toHistory);
    MetaGameView::Current().HideHero();
    MetaGameView::Current().SetCameraState(MetaGameView::ECameraState::Default);
}

void ProfileWindow_v2::ActivateTab(int tab) {
    _tab = tab;
    RebindProperty("Tab");
}

Collection ProfileWindow_v2::PlayerIcons() {
    // The handles belong to the previous list, so they go before the new buttons are added.
    _iconButtons.clear();
    return Collection::Of<PlayerIconViewModel>(
        UIInfo::Current().PlayerIcons().Sprites,
        [this](PlayerIconViewModel& button, const std::string&, bool, int index) {
            button.Setup(index);
            // Compares with the index that Setup has just stored, so the two calls cannot change
            // places.
            button.UpdateSelected(_selectedIconIndex);
            button.OnSelectAction = {this, &ProfileWindow_v2::OnSelectIcon};
            _iconButtons.emplace_back(&button);
        });
}

void ProfileWindow_v2::OnSelectIcon(int iconIndex) {
    _selectedIconIndex = iconIndex;
    for (const Handle<PlayerIconViewModel>& button : _iconButtons) {
        if (button) button->UpdateSelected(iconIndex);
    }
    // Comes after the loop, because rebinding PlayerIcons clears and refills the vector that the
    // loop walks.
    RebindAll();
}

Task<> ProfileWindow_v2::EquipButtonClick() {
    // The index travels as 16 bits. The rebind waits for the call to end, so that the bindings
    // read the cache after it.
    co_await Game::ProfileApi().ChangeProfileIcon(static_cast<uint16_t>(_selectedIconIndex));
    WindowRebindAll();
}

void ProfileWindow_v2::RenameNicknameClick() {
    const Price price = Identity().CalculateRenameNicknamePrice();
    // A free rename opens the popup without asking whether the player can pay.
    if (price.Amount == 0 || Game::ProfileCache().Resources().CanPayPrice(price)) {
        GameView::Meta()->RenamePopupView().Open({});
    } else {
        GameView::Meta()->OpenNotEnoughMoneyPopup(price);
    }
    RebindAll();
}

}  // namespace lobby_ui
