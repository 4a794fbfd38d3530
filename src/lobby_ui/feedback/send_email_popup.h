#pragma once

#include "engine/canvas/controls/input_field.h"
#include "lobby_ui/feedback/support_mail.h"
#include "ui/binding/bindable_behaviour.h"

namespace lobby_ui {

/// The form for a letter to the game's support.
class SendEmailPopup final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<SendEmailPopup>& type);
    static bool IsAvailable() { return SupportMail::IsConfigured(); }

    void Open();
    void Close() { Owner().SetActive(false); }
    Task<> SendEmail();

private:
    /// 0 once sent, -1 when it failed, which the log tells.
    Task<int> SendEmailAsync();

    Handle<InputField> _subject, _body, _emailFeedback;
    Handle<Object> _fillFields, _successSend, _failSend;
};

}  // namespace lobby_ui
