/*
 * Runs the pause menu's way out of a battle and the choice of the scope's reticle. The chosen
 * reticle lives in the game settings rather than in the window, so the bindings read it back from
 * there after a change. Leaving goes through a question, and the quit is requested only from its
 * right-hand choice.
 */
#include "hud/windows/battle_menus.h"

#include "core/game/state_manager.h"
#include "core/settings/game_settings.h"
#include "engine/types/type_builder.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/matches/match_group_info.h"
#include "gamedata/progression/ranks_info.h"
#include "hud/screen/local_battle.h"
#include "hud/screen/world_ui.h"
#include "lobby_ui/assets/ui_info.h"
#include "net/game/game.h"
#include "profile/player/player_profile.h"

namespace hud {
namespace {

Sprite ReticleIcon(int index, TypeWeaponIcon form) {
    return UIInfo::Current().GetCrossOverlayIcon(index, form);
}

}  // namespace

void GamePauseMenu::Describe(TypeBuilder<GamePauseMenu>& type) {
    type.Base<UIWindow>()
        .Bindable("IsInOnboarding", [] { return IsOnboarding(LocalGame().MatchId()); })
        .Callable("PauseMenuOpenSettings", &GamePauseMenu::PauseMenuOpenSettings)
        .Callable("LeaveWorld", &GamePauseMenu::LeaveWorld);
}

void GamePauseMenu::PauseMenuOpenSettings() {
    WorldUI& ui = LocalWorld().UI();
    // The settings window is handed the ways to open the two editors as callbacks.
    ui.GameSettings().Open({.OpenScope = {&ui, [&ui] { ui.EditScopeWindow().Open(); }},
                            .OpenHud = {&ui, [&ui] { ui.EditHUDWindow().Open(); }}});
}

void GamePauseMenu::LeaveWorld() {
    const int defeatPoints = core::Game::Info().Ranks()[net::Game::ProfileCache().Stats().Rank()].DefeatPoints;
    // A private match or an offline game gets the offline question, any other the online one. Both
    // receive the defeat points of the player's present rank as their message parameter.
    const bool isUnranked = LocalGame().Settings().PrivateMode() == EPrivateMode::Private ||
                            core::Game::StateManager().WorldData.IsOfflineGame();
    const WorldUI& ui = LocalWorld().UI();
    ChoosePopupView& question = isUnranked ? ui.LeavePopupOffline() : ui.LeavePopupOnlne();
    question.Open({.MessageParams = TextParams{defeatPoints},
                   .OnRightChoiceClick = {&LocalWorld(), &GameWorld::RequestOnlineQuit}});
}

void EditHudWindow::Describe(TypeBuilder<EditHudWindow>& type) {
    type.Base<UIWindow>();
}

void EditScopeWindow::Describe(TypeBuilder<EditScopeWindow>& type) {
    type.Base<UIWindow>()
        .Bindable("CrossOverlay", &EditScopeWindow::CrossOverlay, &EditScopeWindow::SetCrossOverlay)
        .Bindable("IsScopeIndex", [](int index) { return index == CrossOverlay(); })
        .Bindable("CrossSolidIcon", [](int index) { return ReticleIcon(index, TypeWeaponIcon::Solid); })
        .Bindable("CurrentCrossRenderIcon", [] { return ReticleIcon(CrossOverlay(), TypeWeaponIcon::Renderer); })
        .Callable("ChangeCrossScope", &EditScopeWindow::ChangeCrossScope);
}

int EditScopeWindow::CrossOverlay() {
    return core::Game::Settings()->CrossOverlay;
}

// The setting is written before the rebind, because the bound icons and the selected mark read it
// again. The index is stored as given; ChangeCrossScope clamps it first, so 7 arrives here as 5.
void EditScopeWindow::SetCrossOverlay(int index) {
    core::Game::Settings()->CrossOverlay.Set(index);
    RebindAll();
}

}  // namespace hud
