#pragma once

#include "hud/layer.h"
#include "ui/windows/ui_window.h"

namespace hud {

/// The way to the settings and out of the battle, which goes on behind it.
class GamePauseMenu final : public SimpleOpenUIWindow<GamePauseMenu> {
public:
    static void Describe(TypeBuilder<GamePauseMenu>& type);

    /// With the way to the two editors.
    void PauseMenuOpenSettings();
    /// Asks first, and says what leaving costs.
    void LeaveWorld();
};

/// Holds the editor of the HUD's layout.
class EditHudWindow final : public SimpleOpenUIWindow<EditHudWindow> {
public:
    static void Describe(TypeBuilder<EditHudWindow>& type);
};

/// Chooses the scope's reticle.
class EditScopeWindow final : public SimpleOpenUIWindow<EditScopeWindow> {
public:
    static constexpr int kLastReticle = 5;

    static void Describe(TypeBuilder<EditScopeWindow>& type);

    static int CrossOverlay();
    void SetCrossOverlay(int index);
    void ChangeCrossScope(int value) { SetCrossOverlay(Clamp(value, 0, kLastReticle)); }
};

}  // namespace hud
