#pragma once

#include "framework/messages/api_response.h"
#include "gamedata/weapons/weapon_item.h"
#include "lobby_ui/layer.h"
#include "ui/windows/ui_window.h"

namespace lobby_ui {

class ArsenalWindow_WeaponTab;

/// Where every rifle is looked at, bought, equipped and upgraded. The equipment and consumables pages stand beside the
/// rifles' page as children of the window; the scene's tab strip switches them.
class ArsenalWindow final : public UIWindow {
public:
    /// Without it, the window opens on the rifle in hand. Only the weapon is read.
    struct Data {
        bool operator==(const Data&) const = default;

        int Tab = 0;
        WeaponItem Weapon;
        EntityType Equipment;
    };

    static void Describe(TypeBuilder<ArsenalWindow>& type);
    static Data DataFor(int tab = 0);
    static Data DataFor(WeaponItem weapon);

    ArsenalWindow() { MakeBindUnready(); }

    /// The window has one tab of its own: the rifles.
    static int Tab() { return 0; }
    static bool IsSelectedTab(int tab) { return tab == 0; }
    /// Rebinds the whole window; the tab is not kept.
    void SelectTab(int tab);

    void Show(bool fromHistory) override;
    void Hide(bool toHistory) override;
    void MakeBindReadyAndRebindAll() override;

private:
    void OnValidated(EMessageStatus status);

    Handle<ArsenalWindow_WeaponTab> _windowWeaponContent;
};

}  // namespace lobby_ui
