#pragma once

#include "boot/layer.h"
#include "core/game/state_manager.h"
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
    /// One of the three pictures, drawn afresh each time the screen comes up.
    const Sprite& Background() const { return _background; }
    std::string MapNameKey() const;
    std::string GameModeNameL10NKey() const;
    /// The big words over the bar: a lesson's or a mission's own name, or else the mode's.
    std::string HeadingKey() const;
    std::string GameModeDescL10NKey() const;
    /// What the battle asks of the player: a mission's own brief, or else the rules of its mode.
    std::string BriefL10NKey() const;
    /// Whether a contract slot shows one of the player's open contracts, before a battle.
    bool HasContracts() const;
    float Progress() const;
    std::string ProgressPercent() const;
    std::string CurrentTipKey() const { return _currentTip.LocalizationKey; }

    void Awake() override;

private:
    void OnProgressChanged();
    void ShowContracts();
    void UpdateMusic();
    Task<> RotateTips(CancellationToken cancel);

    Handle<StateManager> _stateManager;  // the game's, taken when the screen is made
    Handle<Object> _window;
    Sprite _screen1, _screen2, _screen3;
    // Bound to the screen's picture part, which keeps the picture's shape as it covers the screen: a raw image would
    // stretch it to the screen's shape.
    Sprite _background;
    // Slot i shows contract i of the pack that the battle's intensity names.
    Handle<lobby_ui::ContractViewModel> _contractViewEasy1, _contractViewEasy2, _contractViewMid1, _contractViewMid2,
        _contractViewHard1, _contractViewHard2;
    CancellationSource _cancelTipsHandlerSource;
    std::vector<GameTipInfo> _showedTips;  // since the screen came up
    GameTipInfo _currentTip;
    Task<> _tipRotation;
};

}  // namespace boot
