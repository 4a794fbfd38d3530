/*
 * Takes a typed code to the profile service and shows the answer for a moment. The confirm button
 * sends the code and subscribes for one status message; that message starts ShowResult, which
 * closes the popup on success or fades the status out after a refusal. The number in _resultsShown
 * tells a waiting ShowResult whether its answer is still the latest.
 */
#include "lobby_ui/feedback/activate_promocode_popup.h"

#include "engine/text/utf.h"
#include "engine/tween/tween.h"
#include "engine/types/type_builder.h"
#include "lobby_ui/feedback/outside_pages.h"
#include "scene/game/game_view.h"

namespace lobby_ui {

namespace {

// Given to both blackouts: the one while the code is on its way and the one while its answer is
// shown.
constexpr float kPromocodeTimeout = 5;

}  // namespace

void ActivatePromocodePopup::Describe(TypeBuilder<ActivatePromocodePopup>& type) {
    using Self = ActivatePromocodePopup;
    type.Base<APropertyBindableBehaviour>()
        .Bindable("Promocode", &Self::_promocode, &Self::SetPromocode)
        .Bindable("MayConfirm", &Self::MayConfirm)
        .Bindable("PromocodeResponseStatus", &Self::_status)
        .Bindable("PromocodeResponseStatusAlpha", &Self::_statusAlpha)
        .Bindable("Product", [](const Self&) { return kProduct; })
        .Callable("OnButtonConfirm", &Self::OnButtonConfirm)
        .Callable("Close", &Self::Close);
}

void ActivatePromocodePopup::Open() {
    // A fade still running would go on writing over the alpha that is cleared below.
    Tween::KillOwnedBy(this);
    ++_resultsShown;  // an answer to an earlier opening fades nothing here
    _statusAlpha = 0;
    Owner().SetActive(true);
    MakeBindReadyAndRebindAll();
}

void ActivatePromocodePopup::SetPromocode(std::string code) {
    _promocode = std::move(code);
    // MayConfirm is computed from the code, so the button has to be rebound along with the text.
    RebindProperty({"Promocode", "MayConfirm"});
}

bool ActivatePromocodePopup::MayConfirm() const {
    constexpr size_t kShortestCode = 3;
    // Counts characters rather than bytes: two Cyrillic letters take four bytes in UTF-8 but are
    // still too short.
    return CountCodePoints(_promocode) >= kShortestCode;
}

void ActivatePromocodePopup::OnButtonConfirm() {
    if (!MayConfirm()) return;
    GameView::ShowBlackout(kPromocodeTimeout, _blackout, EAlphaChanel::Transparent);
    Spawn(Game::ProfileApi().ActivatePromocode(_promocode));
    Game::ProfileDistributor().SubscribeOnce(EProfileApiMessage::ActivatePromocode,
                                             {this, &ActivatePromocodePopup::OnPromocodeStatus});
}

void ActivatePromocodePopup::OnPromocodeStatus(EMessageStatus status) {
    Spawn(ShowResult(status));
    // Ends the wait for the answer only; ShowResult takes and releases a ticket of its own.
    GameView::DisableBlackout(_blackout);
}

Task<> ActivatePromocodePopup::ShowResult(EMessageStatus status) {
    constexpr float kSuccessSeconds = 0.7f, kRefusalSeconds = 1.5f, kFadeSeconds = 0.2f;
    Tween::KillOwnedBy(this);
    // If a first refusal takes number 1 and another answer comes within its 1.5 seconds, the count
    // is 2 when the first wakes, so it leaves the alpha to the second.
    const int shown = ++_resultsShown;
    int ticket = 0;
    GameView::ShowBlackout(kPromocodeTimeout, ticket, EAlphaChanel::Transparent);
    _status = status;
    _statusAlpha = 1;
    RebindAll();
    if (status == EMessageStatus::Ok) {
        co_await Delay(kSuccessSeconds);
        Close();
    } else {
        // A refusal keeps the popup open for another try once the answer has been read.
        co_await Delay(kRefusalSeconds);
        if (shown == _resultsShown) {  // else a later answer shows now
            // The tween belongs to the popup, which is how KillOwnedBy finds it in Open and in the
            // next ShowResult.
            Tween::To(this, 1.0f, 0.0f, kFadeSeconds, [this](float alpha) {
                SetStatusAlpha(alpha);
            }).SetEase(EEase::InSine);
        }
    }
    // The fade is not awaited, so after a refusal the blackout goes as the fade begins.
    GameView::DisableBlackout(ticket);
}

void ActivatePromocodePopup::SetStatusAlpha(float alpha) {
    _statusAlpha = alpha;
    // Runs for each step of the fade, so it rebinds the alpha alone.
    RebindProperty("PromocodeResponseStatusAlpha");
}

}  // namespace lobby_ui
