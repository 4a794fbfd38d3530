#include "lobby_ui/hub/menus.h"

#include "engine/types/type_builder.h"
#include "lobby_ui/feedback/activate_promocode_popup.h"
#include "lobby_ui/shell/meta_game_view.h"

namespace lobby_ui {
namespace {

MetaGameView& LobbyAfterBack() {
    MetaGameView::Current().Back();
    return MetaGameView::Current();
}

}  // namespace

void LobbyMenuWindow::Describe(TypeBuilder<LobbyMenuWindow>& type) {
    using Self = LobbyMenuWindow;
    type.Base<UIWindow>()
        .Callable("OpenGameSettings", &Self::OpenGameSettings)
        .Callable("OpenProfile", &Self::OpenProfile)
        // The menu lives in the lobby scene, and the hub's menu button opens it there: no manager holds its opener.
        .Callable("Open", [](Self& menu) { menu.Open(); });
}

// The settings and the statistics open over the menu, so that going back from them returns to it.
void LobbyMenuWindow::OpenGameSettings() {
    MetaGameView::Current().OpenSettings();
}

void LobbyMenuWindow::OpenProfile() {
    MetaGameView::Current().StatisticsWindow().Open();
}

void TowerMenu::Describe(TypeBuilder<TowerMenu>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Callable("OpenProgress", &TowerMenu::OpenProgress)
        .Callable("OpenProfile", &TowerMenu::OpenProfile)
        .Callable("OpenSkins", &TowerMenu::OpenSkins)
        .Callable("OpenPerks", &TowerMenu::OpenPerks)
        .Callable("EnterPromocode", &TowerMenu::EnterPromocode);
}

void TowerMenu::OpenProgress() {
    LobbyAfterBack().LevelProgressWindow().Open();
}

void TowerMenu::OpenProfile() {
    LobbyAfterBack().ProfileWindow_v2().Open(0);
}

void TowerMenu::OpenSkins() {
    LobbyAfterBack().SkinsWindow().Open();
}

void TowerMenu::EnterPromocode() {
    MetaGameView::Current().ActivatePromocodePopup().Open();
    MakeBindReadyAndRebindAll();
}

}  // namespace lobby_ui
