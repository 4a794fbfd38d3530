#pragma once

#include "lobby_ui/popups/ads_window.h"
#include "lobby_ui/rewards/loot_windows.h"
#include "lobby_ui/shell/window_opener.h"
#include "ui/windows/choose_popup_view.h"
#include "ui/windows/ui_manager.h"

namespace lobby_ui {

/// The testers' panel. Its file holds all that it does.
class CheatsWindow final : public SimpleOpenUIWindow<CheatsWindow> {
public:
    static void Describe(TypeBuilder<CheatsWindow>& type);
};

/// A window manager that holds the cheats window: the lobby's, and the battle's own beside the player's screens.
class ICheatsWindowOwner {
public:
    virtual lobby_ui::CheatsWindow::Opener& CheatsWindow() = 0;

protected:
    ~ICheatsWindowOwner() = default;
};

/// Base of the lobby's and the battle's window managers: the windows and popups that both of them have.
class CommonUIManager : public UIManager, public ICheatsWindowOwner {
public:
    static void Describe(TypeBuilder<CommonUIManager>& type);
    /// The nearest at or above the object. Throws when there is none.
    static CommonUIManager& Above(const Object& object);

    WindowOpener& Settings() { return _settingsWindow; }
    WindowOpener& ArsenalWindow() { return _arsenalWindow; }
    WindowOpener& ArsenalWeaponWindow() { return _arsenalWeaponWindow; }
    WindowOpener& ArsenalTempWeaponWindow() { return _arsenalTempWeaponWindow; }
    WindowOpener& ArmorWindow() { return _armorWindow; }
    LootBoxRewardsWindow::Opener& LootboxRewardsWindow() { return _lootboxRewardsWindow; }
    lobby_ui::LootInfoWindow::Opener& LootInfoWindow() { return _lootInfoWindow; }
    lobby_ui::AdsWindow::Opener& AdsWindow() { return _adsWindow; }
    WindowOpener& PveMatchesWindow() { return _pveMatchesWindow; }
    WindowOpener& PveEpisodesWindow() { return _pveEpisodesWindow; }
    lobby_ui::CheatsWindow::Opener& CheatsWindow() override { return _cheatsWindow; }

    ChoosePopupView& UpgradeWeaponPopup() const { return *_upgradeWeaponPopup; }
    ChoosePopupView& UpgradeModulesPopup() const { return *_upgradeModulesPopup; }
    ChoosePopupView& UpgradeArmorPopup() const { return *_upgradeArmorPopup; }
    ChoosePopupView& EnergyPopup() const { return *_energyPopup; }

    /// The arsenal, and over it the window of the rifle in hand.
    void OpenArsenalOnEquippedWeapon();

private:
    WindowOpener _settingsWindow;
    WindowOpener _arsenalWindow;
    // The lobby's manager takes these two and `_adsWindow` as its own: a scene file names a field once on an object,
    // so it cannot hold a second set of them under the same names.
    WindowOpener _arsenalWeaponWindow;
    WindowOpener _arsenalTempWeaponWindow;
    WindowOpener _armorWindow;
    LootBoxRewardsWindow::Opener _lootboxRewardsWindow;
    lobby_ui::LootInfoWindow::Opener _lootInfoWindow;
    lobby_ui::AdsWindow::Opener _adsWindow;
    WindowOpener _pveMatchesWindow;
    WindowOpener _pveEpisodesWindow;
    lobby_ui::CheatsWindow::Opener _cheatsWindow;

    Handle<ChoosePopupView> _upgradeWeaponPopup;
    Handle<ChoosePopupView> _upgradeModulesPopup;
    Handle<ChoosePopupView> _upgradeArmorPopup;
    Handle<ChoosePopupView> _energyPopup;
};

/// Ends when the popup has closed, or is gone.
Wait WaitClosed(Component& popup);

}  // namespace lobby_ui
