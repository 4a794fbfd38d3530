#pragma once

#include "framework/messages/api_response.h"
#include "gamedata/weapons/weapon_item.h"
#include "lobby_ui/layer.h"
#include "ui/windows/ui_window.h"

namespace lobby_ui {

class ArsenalWindow_WeaponTab;

/// Where rifles, equipment and consumables are looked at and bought, a page for each.
class ArsenalWindow final : public UIWindow {
public:
    /// Without it, the window opens on the rifle in hand.
    struct Data {
        bool operator==(const Data&) const = default;

        int Tab = 0;
        WeaponItem Weapon;
    };

    static void Describe(TypeBuilder<ArsenalWindow>& type);
    static Data DataFor(int tab = 0);
    static Data DataFor(WeaponItem weapon) { return {0, weapon}; }

    ArsenalWindow() { MakeBindUnready(); }

    int Tab() const { return _tab; }
    void SelectTab(int tab);

    void Show(bool fromHistory) override;
    void Hide(bool toHistory) override;
    void MakeBindReadyAndRebindAll() override;

private:
    void OnValidated(EMessageStatus status);

    Handle<ArsenalWindow_WeaponTab> _windowWeaponContent;
    std::vector<Handle<APropertyBindableBehaviour>> _pages;  // by tab
    int _tab = 0;
};

}  // namespace lobby_ui
