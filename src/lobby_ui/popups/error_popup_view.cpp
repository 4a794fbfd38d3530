/*
 * Shows one error at a time and leads the player to an update. ShowErrorPopup stores the error and
 * rebinds, and the button then either runs the update in place or opens the store page read in
 * Awake.
 */
#include "lobby_ui/popups/error_popup_view.h"

#include "core/update/update_manager.h"
#include "engine/platform/deployment.h"
#include "engine/types/type_builder.h"
#include "lobby_ui/feedback/outside_pages.h"
#include "scene/game/game_view.h"

namespace lobby_ui {

void ErrorPopupView::Describe(TypeBuilder<ErrorPopupView>& type) {
    using Self = ErrorPopupView;
    type.Base<APropertyBindableBehaviour>()
        .Bindable("ErrorType", &Self::_errorType)
        .Bindable("ErrorCode", &Self::_errorCode)
        .Bindable("Code", [](const Self& popup) { return std::to_string(static_cast<int>(popup._errorCode)); })
        .Callable("Close", &Self::Close)
        .Callable("UpdateButton", &Self::UpdateButton);
}

void ErrorPopupView::Awake() {
    _applicationUrl = Deployment::Get(kStorePageSetting);
}

void ErrorPopupView::ShowErrorPopup(GameErrorType type, GameErrorCode code) {
    _errorType = type;
    _errorCode = code;
    Owner().SetActive(true);
    // Needed even if the popup is already open, or the previous error would stay on view.
    MakeBindReadyAndRebindAll();
}

void ErrorPopupView::Close() {
    EngineLog::Error("[ErrorPopupView]-[Close]");
    Owner().SetActive(false);
}

Task<> ErrorPopupView::UpdateButton() {
    constexpr float kTimeout = 5;
    int ticket = 0;
    // The blackout covers the wait for the update information, and its ticket is what lifts it
    // again afterwards.
    GameView::ShowBlackout(kTimeout, ticket);
    const AppUpdateInfo info = co_await Game::UpdateManager()->GetUpdateInfo();
    GameView::DisableBlackout(ticket);
    if (info.IsImmediateUpdateReady) {
        co_await Game::UpdateManager()->StartUpdate(UpdateType::Immediate);
        co_await Game::UpdateManager()->CompleteUpdate();
    } else {
        OpenOutsideAddress(_applicationUrl);
    }
    // Reached on both paths, so the popup goes away whether the update ran or the store page was
    // opened.
    Close();
}

}  // namespace lobby_ui
