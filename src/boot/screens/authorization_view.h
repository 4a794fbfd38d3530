#pragma once

#include "boot/layer.h"
#include "framework/audio/audio_item.h"
#include "profile/stores/connection_id.h"
#include "ui/windows/choose_popup_view.h"

namespace boot {

/// The first launch's choice of account. Every choice needs the privacy policy agreed, and asks for that first.
class AuthorizationView final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<AuthorizationView>& type);

    /// Ends with the first choice that succeeds.
    Task<ConnectionId> ShowDialog();

    bool AgreePrivacyPolicy() const { return _agreePrivacyPolicy; }
    void SetAgreePrivacyPolicy(bool agreed);
    bool EnableGooglePlayLogin() const;

    void ContinueAsGuest();
    void ContinueWithPlayGames();
    void ContinueWithFB();
    void ShowPrivacyPolicy();
    void ShowTermsOfService() { _termsOfService->Open({}); }

private:
    using Choice = void (AuthorizationView::*)();

    /// True when the policy is agreed; otherwise asks, and makes the choice again after a yes.
    bool RequireAgreement(Choice choice, bool rebindAll);
    /// Explains why the policy is needed; a yes agrees and makes the choice again, a no leaves the dialog as it is.
    void OpenCancelPP(Choice action);
    /// Agrees to the privacy policy, then goes on with `choice`, if any.
    Callback<ChoosePopupView&> AgreeAnd(Choice choice, bool rebindAll);
    Task<> SignInToPlatform();

    bool _agreePrivacyPolicy = false;
    Handle<ChoosePopupView> _approvePrivacyPolicy;
    Handle<ChoosePopupView> _termsOfService;
    Handle<ChoosePopupView> _cancelPrivacyPolicy;
    Handle<ChoosePopupView> _recommendedPlayGames;  // set in the scene where there is one; nothing opens it
    AudioItem _musicTheme;
    CompletionSource<ConnectionId> _resultCompletion;
};

}  // namespace boot
