#include "lobby_ui/arsenal/arsenal_window.h"

#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "lobby_ui/arsenal/weapon_tab.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"

namespace lobby_ui {

void ArsenalWindow::Describe(TypeBuilder<ArsenalWindow>& type) {
    using Self = ArsenalWindow;
    type.Base<UIWindow>()
        .Field("_windowWeaponContent", &Self::_windowWeaponContent)
        .Field("_pages", &Self::_pages)
        .Bindable("IsCoreGame", [](Self&) { return !GameView::Meta(); })
        .Bindable("Tab", &Self::Tab, &Self::SelectTab)
        .Bindable("IsSelectedTab", [](Self& self, int tab) { return tab == self._tab; })
        .Callable("SelectTab", &Self::SelectTab)
        // The tier-grouped arsenal has an opener in the lobby manager but no screen that opens it: without this way in
        // from the arsenal, the player could never reach it.
        .Callable("OpenTierWindow", [](Self& self) {
            MetaGameView::Current().ArsenalWindowD().Open(self._windowWeaponContent->SelectedWeapon());
        });
}

ArsenalWindow::Data ArsenalWindow::DataFor(int tab) {
    return {tab, EquippedWeapon()};
}

void ArsenalWindow::Show(bool fromHistory) {
    if (!fromHistory || !ReadyForBind()) {
        const Data data = HistoryData().ValueOr(DataFor());
        _tab = data.Tab;
        _windowWeaponContent->SetSelectedWeapon(data.Weapon);
    }
    // Inside a battle nothing is reframed: this engine draws every canvas flat over the screen, with no world camera
    // for a battle to set to 33.3 degrees, and the rifle stands at its own size in metres before its showcase's own
    // camera, alike in the lobby and in a battle, where a scale of 600 would only fill that camera with one part.
    MakeBindReadyAndRebindAll();
    UIWindow::Show(fromHistory);
    if (!fromHistory) _windowWeaponContent->Spawn(_windowWeaponContent->SetCentringTarget(false));
    Game::ProfileDistributor().Subscribe(EProfileApiMessage::Validate, this, &ArsenalWindow::OnValidated);
}

void ArsenalWindow::Hide(bool toHistory) {
    UIWindow::Hide(toHistory);
    Game::ProfileDistributor().Unsubscribe(EProfileApiMessage::Validate, {this, &ArsenalWindow::OnValidated});
}

void ArsenalWindow::SelectTab(int tab) {
    _tab = tab;
    WindowRebindAll();
}

void ArsenalWindow::MakeBindReadyAndRebindAll() {
    _pages.at(_tab)->MakeBindReadyAndRebindAll();
    for (int tab = 0; tab < std::ssize(_pages); ++tab) _pages[tab]->Owner().SetActive(tab == _tab);
    UIWindow::MakeBindReadyAndRebindAll();
}

void ArsenalWindow::OnValidated(EMessageStatus status) {
    Debug::Log("[ArsenalWindow] - OnValidated: validation status {0}", status);
    WindowRebindAll();
}

}  // namespace lobby_ui
