#pragma once

#include "gamedata/weapons/weapon_item.h"
#include "lobby_ui/layer.h"
#include "ui/binding/collection.h"
#include "ui/windows/ui_window.h"

namespace lobby_ui {

class LobbyLookAround;
class WeaponViewModel;

/// The lobby's home screen, from which every section is reached. It reads the profile in every frame. It says which
/// sections are locked, but it is its file that bars them.
class HQWindow final : public SimpleOpenUIWindow<HQWindow> {
public:
    static void Describe(TypeBuilder<HQWindow>& type);

    HQWindow() { MakeBindUnready(); }

    /// Until the next timer box opens; empty when there is none, or one is ready.
    std::string LootBoxRemainsTime() const;
    bool HaveLootBoxRemainsTime() const { return !LootBoxRemainsTime().empty(); }
    bool IsOnboarding() const;
    bool IsOnDesktop() const;
    bool Lock_Contracts() const;
    Collection ActiveSpecialOffers();
    Collection FreeOffers();

    /// Starts the next onboarding match, always without the briefing.
    void GoFightFast(bool direct);
    /// The list of events, or the only one.
    void OpenEventsSpecial();

    void Show(bool fromHistory) override;
    void Hide(bool toHistory) override;
    void Update() override;

private:
    void SetupLookAround();

    Handle<Object> _cameraStateTransform;      // where the look-around was last set up to look from
    Handle<WeaponViewModel> _weaponViewModel;  // may be absent
    Handle<LobbyLookAround> _lobbyLookAround;
    Handle<Object> _triggers;  // off while the naming popup is open
};

}  // namespace lobby_ui
