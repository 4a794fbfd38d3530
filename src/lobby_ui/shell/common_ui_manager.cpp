/*
 * Registers the windows and popups shared by the lobby's and the battle's managers, and adds
 * helpers to find the manager above an object, open the arsenal on the weapon in hand, and wait
 * for a popup to close.
 */
#include "lobby_ui/shell/common_ui_manager.h"

#include "engine/types/type_builder.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/weapons/weapon_windows.h"

namespace lobby_ui {

void CheatsWindow::Describe(TypeBuilder<CheatsWindow>& type) {
    type.Base<UIWindow>();
}

void CommonUIManager::Describe(TypeBuilder<CommonUIManager>& type) {
    // A scene file refers to these fields by name, so a renamed string no longer matches it.
    type.Base<UIManager>()
        .Field("_settingsWindow", &CommonUIManager::_settingsWindow)
        .Field("_arsenalWindow", &CommonUIManager::_arsenalWindow)
        .Field("_arsenalWeaponWindow", &CommonUIManager::_arsenalWeaponWindow)
        .Field("_arsenalTempWeaponWindow", &CommonUIManager::_arsenalTempWeaponWindow)
        .Field("_armorWindow", &CommonUIManager::_armorWindow)
        .Field("_lootboxRewardsWindow", &CommonUIManager::_lootboxRewardsWindow)
        .Field("_lootInfoWindow", &CommonUIManager::_lootInfoWindow)
        .Field("_adsWindow", &CommonUIManager::_adsWindow)
        .Field("_pveMatchesWindow", &CommonUIManager::_pveMatchesWindow)
        .Field("_pveEpisodesWindow", &CommonUIManager::_pveEpisodesWindow)
        .Field("_cheatsWindow", &CommonUIManager::_cheatsWindow)
        .Field("_upgradeWeaponPopup", &CommonUIManager::_upgradeWeaponPopup)
        .Field("_upgradeModulesPopup", &CommonUIManager::_upgradeModulesPopup)
        .Field("_upgradeArmorPopup", &CommonUIManager::_upgradeArmorPopup)
        .Field("_energyPopup", &CommonUIManager::_energyPopup);
}

CommonUIManager& CommonUIManager::Above(const Object& object) {
    auto* manager = object.GetInParent<CommonUIManager>();
    // Throwing here lets callers use the reference without a null test.
    if (!manager) throw std::logic_error(object.Path() + " stands under no window manager");
    return *manager;
}

void CommonUIManager::OpenArsenalOnEquippedWeapon() {
    ArsenalWindow().Open(0);
    // Opened second, so that it lies over the arsenal. Before `::` the name means the window type,
    // since lookup there skips the accessor function.
    ArsenalWeaponWindow().Open(ArsenalWeaponWindow::Data{EquippedWeapon(), false});
}

Wait WaitClosed(Component& popup) {
    // The lambda holds a handle, not the popup, so it can notice that the object is gone. A popup
    // that is not yet open ends the wait at once.
    return WaitWhile([shown = Handle<Object>(popup.Owner())] { return shown && shown->ActiveInHierarchy(); });
}

}  // namespace lobby_ui
