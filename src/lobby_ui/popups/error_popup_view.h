#pragma once

#include "core/game/game.h"
#include "lobby_ui/layer.h"
#include "ui/binding/bindable_behaviour.h"

namespace lobby_ui {

/// Shows the game's errors with their codes, and offers an update.
class ErrorPopupView final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<ErrorPopupView>& type);

    /// Replaces the error that is on view.
    void ShowErrorPopup(GameErrorType type, GameErrorCode code);
    void Awake() override;
    void Close();
    Task<> UpdateButton();

private:
    GameErrorType _errorType = GameErrorType::DefaultError;
    GameErrorCode _errorCode = GameErrorCode::None;
    std::string _applicationUrl;  // the game's page in a store, where a newer version is got
};

}  // namespace lobby_ui
