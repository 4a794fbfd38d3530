#pragma once

#include "lobby_ui/layer.h"
#include "ui/binding/bindable_behaviour.h"

namespace lobby_ui {

/// Asks for a new nickname, and checks it before the service does.
class RenamePopupView final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<RenamePopupView>& type);

    /// `confirmClick` runs when the service has answered, whatever it said.
    void Open(Callback<> confirmClick);
    void Close();
    void SetNickName(std::string nickName);
    bool IsValid() const;
    void OnButtonConfirm();

    void Awake() override;
    void Update() override;

private:
    void OnRenameStatus();

    bool _firstTimeChange = false;  // the profile had no name when it opened
    std::string _nickName;
    Callback<> _onConfirmClick;
    int _blackout = 0;
};

}  // namespace lobby_ui
