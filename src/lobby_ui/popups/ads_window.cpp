/*
 * Resets the result to Failed, shows the window, waits one frame, then plays the video for the
 * placement in the window's data and closes once its result is stored.
 */
#include "lobby_ui/popups/ads_window.h"

#include "engine/types/type_builder.h"
#include "scene/game/game_view.h"

namespace lobby_ui {

void AdsWindow::Describe(TypeBuilder<AdsWindow>& type) {
    type.Base<UIWindow>();
}

void AdsWindow::Show(bool fromHistory) {
    _result = AdsShowResult::Failed;
    UIWindow::Show(fromHistory);
    Spawn(ShowAdAsync());
}

Task<> AdsWindow::ShowAdAsync() {
    _result = AdsShowResult::Failed;
    co_await NextFrame();
    _result = co_await GameView::Ads().ShowRewardVideo(HistoryData().As<std::string>());
    Close();
}

}  // namespace lobby_ui
