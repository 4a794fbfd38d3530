#pragma once

#include "lobby_ui/layer.h"
#include "ui/windows/ui_window.h"

namespace lobby_ui {

/// The way to the settings, the statistics and the rest of the player's career. Each entry takes the menu's place.
class LobbyMenuWindow final : public SimpleOpenUIWindow<LobbyMenuWindow> {
public:
    static void Describe(TypeBuilder<LobbyMenuWindow>& type);

    void OpenGameSettings();
    void OpenProfile();
};

/// A menu inside a window, whose entries take that window's place.
class TowerMenu final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<TowerMenu>& type);

    void OpenProgress();
    void OpenProfile();
    void OpenSkins();
    void OpenPerks() {}
};

}  // namespace lobby_ui
