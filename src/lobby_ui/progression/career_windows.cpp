/*
 * Registers the bindings of four career windows. Statistics and ranks both take theirs from
 * StatisticsBlock, so a change there reaches both, while medals and easter eggs add nothing to the
 * base window.
 */
#include "lobby_ui/progression/career_windows.h"

#include "engine/input/input.h"
#include "framework/log/debug.h"
#include "lobby_ui/identity/statistics_block.h"
#include "lobby_ui/shell/lobby_game.h"

namespace lobby_ui {

void StatisticsWindow::Describe(TypeBuilder<StatisticsWindow>& type) {
    type.Base<UIWindow>()
        .Bindable("UserPublicId", [](const StatisticsWindow&) { return UserPublicId(); })
        .Callable("PublicIdCopyToBuffer", [](StatisticsWindow&) { PublicIdCopyToBuffer(); });
    StatisticsBlock::AddTo(type);
}

std::string StatisticsWindow::UserPublicId() {
    return PlayerPublicId().ToString();
}

void StatisticsWindow::PublicIdCopyToBuffer() {
    // Copies the same string that the window binds, so the player pastes exactly what is on view.
    Input::SetClipboard(UserPublicId());
    Game::LogInfo("id copied to clipboard!");
}

void RanksWindow::Describe(TypeBuilder<RanksWindow>& type) {
    type.Base<UIWindow>();
    StatisticsBlock::AddTo(type);
}

void MedalsWindow::Describe(TypeBuilder<MedalsWindow>& type) {
    type.Base<UIWindow>();
}

void EasterEggsWindow::Describe(TypeBuilder<EasterEggsWindow>& type) {
    type.Base<UIWindow>();
}

}  // namespace lobby_ui
