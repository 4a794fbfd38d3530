#pragma once

#include "boot/layer.h"
#include "core/game/state_manager.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/sprite.h"
#include "gamedata/settings/client_settings.h"
#include "ui/binding/bindable_behaviour.h"

namespace lobby_ui {
class ContractViewModel;
}

namespace boot {

/// The screen that covers every load of a battle or of the lobby. It also starts and stops the battle's music.
class LoaderView final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<LoaderView>& type);

    bool IsBattle() const;
    std::string GameModeNameL10NKey() const;
    std::string GameModeDescL10NKey() const;
    float Progress() const;
    std::string ProgressPercent() const;
    std::string CurrentTipKey() const { return _currentTip.LocalizationKey; }

    void Awake() override;
    void Update() override;

private:
    void OnProgressChanged();
    void ShowContracts();
    void UpdateMusic();
    Task<> RotateTips(CancellationToken cancel);

    Handle<StateManager> _stateManager;  // the game's, taken when the screen is made
    Handle<Object> _window;
    // Shows one of the three pictures, drawn afresh each time the screen comes up. A picture part rather than a raw
    // image, as it keeps the picture's shape while it covers the screen.
    Handle<Image> _image;
    Sprite _screen1, _screen2, _screen3;
    // Slot i shows contract i of the pack that the battle's intensity names.
    Handle<lobby_ui::ContractViewModel> _contractViewEasy1, _contractViewEasy2, _contractViewMid1, _contractViewMid2,
        _contractViewHard1, _contractViewHard2;
    CancellationSource _cancelTipsHandlerSource;
    std::vector<GameTipInfo> _showedTips;  // since the screen came up
    GameTipInfo _currentTip;
    Task<> _tipRotation;
};

}  // namespace boot
