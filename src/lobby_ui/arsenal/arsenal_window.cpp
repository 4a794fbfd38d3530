#include "lobby_ui/arsenal/arsenal_window.h"

#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "lobby_ui/arsenal/weapon_tab.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"

namespace lobby_ui {

namespace {

EntityType EquippedChestArmor() {
    return Game::ProfileCache().Characters().GetEquippedWearItem(EWear::ArmorChest);
}

}  // namespace

void ArsenalWindow::Describe(TypeBuilder<ArsenalWindow>& type) {
    using Self = ArsenalWindow;
    type.Base<UIWindow>()
        .Field("_windowWeaponContent", &Self::_windowWeaponContent)
        .Bindable("IsCoreGame", [](Self&) { return !GameView::Meta(); })
        .Bindable("Tab", [](Self&) { return Tab(); })
        .Bindable("IsSelectedTab", [](Self&, int tab) { return IsSelectedTab(tab); })
        .Callable("SelectTab", &Self::SelectTab)
        // The tier-grouped arsenal has an opener in the lobby manager but no screen that opens it: without this way in
        // from the arsenal, the player could never reach it.
        .Callable("OpenTierWindow", [](Self& self) {
            MetaGameView::Current().ArsenalWindowD().Open(self._windowWeaponContent->SelectedWeapon());
        });
}

ArsenalWindow::Data ArsenalWindow::DataFor(int tab) {
    return {tab, EquippedWeapon(), EquippedChestArmor()};
}

ArsenalWindow::Data ArsenalWindow::DataFor(WeaponItem weapon) {
    return {0, weapon, EquippedChestArmor()};
}

void ArsenalWindow::Show(bool fromHistory) {
    if (!fromHistory) _windowWeaponContent->SetSelectedWeapon(HistoryData().ValueOr(DataFor()).Weapon);
    // Inside a battle nothing is reframed: this engine draws every canvas flat over the screen, with no world camera
    // for a battle to set to 33.3 degrees, and the rifle stands at its own size in metres before its showcase's own
    // camera, alike in the lobby and in a battle, where a scale of 600 would only fill that camera with one part.
    UIWindow::Show(fromHistory);
    MakeBindReadyAndRebindAll();
    if (!fromHistory) _windowWeaponContent->Spawn(_windowWeaponContent->SetCentringTarget(false));
    Game::ProfileDistributor().Subscribe(EProfileApiMessage::Validate, this, &ArsenalWindow::OnValidated);
}

void ArsenalWindow::Hide(bool toHistory) {
    UIWindow::Hide(toHistory);
    // The next show rebinds only once its open data is in.
    MakeBindUnready();
    _windowWeaponContent->MakeBindUnready();
    Game::ProfileDistributor().Unsubscribe(EProfileApiMessage::Validate, {this, &ArsenalWindow::OnValidated});
}

void ArsenalWindow::SelectTab(int /*tab*/) {
    WindowRebindAll();
}

void ArsenalWindow::MakeBindReadyAndRebindAll() {
    _windowWeaponContent->MakeBindReadyAndRebindAll();
    UIWindow::MakeBindReadyAndRebindAll();
}

void ArsenalWindow::OnValidated(EMessageStatus status) {
    Debug::Log("[ArsenalWindow] - OnValidated: validation status {0}", status);
    WindowRebindAll();
}

}  // namespace lobby_ui
