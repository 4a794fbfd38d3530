#pragma once

#include "engine/canvas/canvas.h"
#include "hud/results/match_victory_window.h"
#include "hud/windows/battle_menus.h"
#include "lobby_ui/settings/game_settings_window.h"
#include "lobby_ui/shell/common_ui_manager.h"
#include "ui/windows/choose_popup_view.h"
#include "ui/windows/ui_manager.h"

namespace gamedata {
class MatchInfo;
}

namespace hud {

/// Lists what the match pays for while the battle is being set up.
class WorldUIDesktopWindow final : public UIWindow {
public:
    static void Describe(TypeBuilder<WorldUIDesktopWindow>& type);

    /// Ends when the list has been on view long enough to be read; it stays until it is hidden.
    Task<> ShowMatchRewards();
    void HideMatchRewards();

    bool IsShowMatchRewards = false;

private:
    void FillRewardRows(const MatchInfo& match, EntityType matchId);

    Handle<Object> _matchRewardsContainer;
    ObjectTemplate _matchRewardsPrefab;
};

/// The window manager of the battle's own screens: pause, settings and leaving. It also ends a match whose link is
/// lost.
class WorldUI final : public UIManager, public lobby_ui::ICheatsWindowOwner {
public:
    static void Describe(TypeBuilder<WorldUI>& type);

    WorldUIDesktopWindow& Desktop() const { return dynamic_cast<WorldUIDesktopWindow&>(*DesktopWindow()); }
    hud::MatchVictoryWindow::Opener& MatchVictoryWindow() { return _matchVictoryWindow; }
    hud::GamePauseMenu::Opener& GamePauseMenu() { return _gamePauseMenu; }
    GameSettingsWindow::Opener& GameSettings() { return _gameSettings; }
    lobby_ui::CheatsWindow::Opener& CheatsWindow() override { return _cheatsWindow; }
    hud::EditScopeWindow::Opener& EditScopeWindow() { return _editScopeWindow; }
    EditHudWindow::Opener& EditHUDWindow() { return _editHUDWindow; }
    ChoosePopupView& LeavePopupOnlne() const { return *_leavePopupOnlne; }
    ChoosePopupView& LeavePopupOffline() const { return *_leavePopupOffline; }

    void TogglePauseMenu();
    void ExitToLobby();

    void Update() override;

private:
    void OnBackFromDesktop() override;
    void WatchLink(bool isLost);

    hud::MatchVictoryWindow::Opener _matchVictoryWindow;
    hud::GamePauseMenu::Opener _gamePauseMenu;
    GameSettingsWindow::Opener _gameSettings;
    lobby_ui::CheatsWindow::Opener _cheatsWindow;
    hud::EditScopeWindow::Opener _editScopeWindow;
    EditHudWindow::Opener _editHUDWindow;
    Handle<Canvas> _canvasContainer;  // its own
    Handle<ChoosePopupView> _connectionLostPopup;
    Handle<ChoosePopupView> _leavePopupOnlne;
    Handle<ChoosePopupView> _leavePopupOffline;
    float _timeRequestQuit = 0;  // unscaled
    float _lostSince = 0;        // unscaled
};

}  // namespace hud
