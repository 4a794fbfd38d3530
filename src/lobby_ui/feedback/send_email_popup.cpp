/*
 * Checks the support form, sends it as a mail and shows how that went. SendEmail drives the form,
 * its notes and the blackout, while SendEmailAsync builds the letter and turns any standard
 * exception into a result code. The fields are emptied only after success, so a failed letter can
 * be sent again as it stands.
 */
#include "lobby_ui/feedback/send_email_popup.h"

#include "engine/platform/device.h"
#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "scene/game/game_view.h"

namespace lobby_ui {

void SendEmailPopup::Describe(TypeBuilder<SendEmailPopup>& type) {
    using Self = SendEmailPopup;
    type.Base<APropertyBindableBehaviour>()
        .Field("_subject", &Self::_subject)
        .Field("_body", &Self::_body)
        .Field("_emailFeedback", &Self::_emailFeedback)
        .Field("_fillFields", &Self::_fillFields)
        .Field("_successSend", &Self::_successSend)
        .Field("_failSend", &Self::_failSend)
        .Callable("SendEmail", &Self::SendEmail)
        .Callable("Close", &Self::Close);
}

void SendEmailPopup::Open() {
    Owner().SetActive(true);
    MakeBindReadyAndRebindAll();
}

Task<> SendEmailPopup::SendEmail() {
    constexpr float kTimeout = 5;
    // Looks only for empty fields. A malformed address passes here, makes SupportMail::Compose
    // throw and comes back as -1, so the player sees the failure note.
    const bool incomplete =
        _subject->GetText().empty() || _body->GetText().empty() || _emailFeedback->GetText().empty();
    // Both notes are lines of the form itself: one left from an earlier try told of a fault that was put right.
    _fillFields->SetActive(incomplete);
    _failSend->SetActive(false);
    if (incomplete) co_return;
    // Checked ahead of the blackout, so an offline player gets the note at once.
    if (Device::Current().Reachability == ENetworkReachability::NotReachable) co_return _failSend->SetActive(true);

    int ticket = 0;
    GameView::ShowBlackout(kTimeout, ticket);
    // Failures arrive as a number rather than an exception, so the blackout below is lifted after
    // them too.
    const int result = co_await SendEmailAsync();
    GameView::DisableBlackout(ticket);
    if (result != 0) co_return _failSend->SetActive(true);
    for (const auto& field : {_subject, _body, _emailFeedback}) field->SetText("");
    Close();
    _successSend->SetActive(true);
}

Task<int> SendEmailPopup::SendEmailAsync() {
    const PlayerProfile& profile = Game::ProfileCache();
    // The build, nickname and public id go ahead of the message to tell support whose letter it
    // is. The text is put together before the send is awaited, so later edits to the form do not
    // reach it.
    const std::string body = Format("{0}\nNickname: {1}, UserId {2}\nMessage: {3}", Game::BuildInfo().InfoString,
                                    profile.NickName(), profile.PublicId(), _body->GetText());
    try {
        co_await SendSupportMail({_emailFeedback->GetText(), _subject->GetText(), body});
        co_return 0;
    } catch (const std::exception& failure) {
        // The reason goes to the log alone; the form shows the same note for each failure.
        EngineLog::Error(Format("[SendEmailPopup] - SendEmailAsync: {0}", std::string(failure.what())));
        co_return -1;
    }
}

}  // namespace lobby_ui
