#include "lobby_ui/hub/menus.h"

#include "engine/types/type_builder.h"
#include "lobby_ui/shell/meta_game_view.h"

namespace lobby_ui {
namespace {

MetaGameView& LobbyAfterBack() {
    MetaGameView::Current().Back();
    return MetaGameView::Current();
}

}  // namespace

void LobbyMenuWindow::Describe(TypeBuilder<LobbyMenuWindow>& type) {
    type.Base<UIWindow>()
        .Callable("OpenGameSettings", &LobbyMenuWindow::OpenGameSettings)
        .Callable("OpenProfile", &LobbyMenuWindow::OpenProfile);
}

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
        .Callable("OpenPerks", &TowerMenu::OpenPerks);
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

}  // namespace lobby_ui
