#pragma once

#include "hud/kill_cam/final_shot_window.h"
#include "hud/results/match_rewards_windows.h"
#include "hud/results/match_summary_window.h"
#include "hud/windows/death_window.h"
#include "lobby_ui/rewards/promotion_windows.h"
#include "lobby_ui/shell/common_ui_manager.h"
#include "modes/session/game_mode.h"

namespace lobby_service {
struct GainedLoot;
}
namespace scene {
class PlayerController;
}

namespace lobby_ui {
class NotEnoughMoneyPopup;
}

namespace hud {

class Hud;

/// The widgets and windows of one family of game modes.
class GameModeUIBox final : public Component {
public:
    static void Describe(TypeBuilder<GameModeUIBox>& type);

    /// The scoreboard.
    UIWindow* ModeStatsWindow() const { return _modeStatsWindow; }

private:
    Handle<Object> _additionalHuPanel;
    Handle<UIWindow> _enterModeWindow;
    Handle<UIWindow> _exitModeWindow;
    Handle<UIWindow> _modeStatsWindow;
};

/// The window manager of the local player's battle screen. Its desktop is the HUD, and it leads through the end of the
/// match.
class PlayerUI final : public CommonUIManager {
public:
    static void Describe(TypeBuilder<PlayerUI>& type);

    /// Before it is activated. The camera becomes the canvas's.
    void Init(PlayerController& controller, Camera& camera);

    PlayerController* Controller() const { return _controller; }
    hud::Hud& Hud() const;
    hud::DeathWindow::Opener& DeathWindow() { return _deathWindow; }
    lobby_ui::LevelUpWindow::Opener& LevelUpWindow() { return _levelUpWindow; }
    lobby_ui::RankUpWindow::Opener& RankUpWindow() { return _rankUpWindow; }
    hud::MatchSummaryWindow::Opener& MatchSummaryWindow() { return _matchSummaryWindow; }
    /// Null when the screen has none.
    lobby_ui::NotEnoughMoneyPopup* NotEnoughMoneyPopup() const { return _notEnoughMoneyPopup.Get(); }
    /// Nothing opens it from here.
    hud::MatchRewardsWindow::Opener& MatchRewardsWindow() { return _matchRewardsWindow; }
    // Null in a mode that has none.
    GameModeUIBox* GameModeUiBox() const;
    UIWindow* GameModeStatsUI() const;
    void ToggleStats();

    void Awake() override;
    void Update() override;
    /// A battle's last window is not reopened in the next one.
    void OnDestroy() override;

private:
    void OnWindowSwitch(UIWindow& window);
    void OnStateChanged(GameMode::EState state);
    void OnGainLoot(const lobby_service::GainedLoot& data);
    Task<> ShowEndingWindows();
    /// False when they have not come in time.
    Task<bool> WaitForResults();
    void OpenSummary();
    static void RemoveMobs();

    hud::DeathWindow::Opener _deathWindow;
    FinalShotWindow::Opener _finalShotWindow;
    hud::MatchSummaryWindow::Opener _matchSummaryWindow;
    hud::MatchRewardsWindow::Opener _matchRewardsWindow;
    lobby_ui::LevelUpWindow::Opener _levelUpWindow;
    lobby_ui::RankUpWindow::Opener _rankUpWindow;
    Handle<lobby_ui::NotEnoughMoneyPopup> _notEnoughMoneyPopup;
    Handle<GameModeUIBox> _deathMatchUI;
    Handle<GameModeUIBox> _teamDeathMatchUI;
    Handle<GameModeUIBox> _lastStandMatchUI;
    Handle<GameModeUIBox> _teamLastStandMatchUI;
    // Boxes of modes that no battle selects.
    Handle<GameModeUIBox> _single, _artifactHundUI, _captureTheFlagUI;

    Handle<PlayerController> _controller;
    GameMode::EState _oldState = GameMode::EState::None;
    bool _isStartedBattleFinish = false;
};

}  // namespace hud
