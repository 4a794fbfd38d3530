/*
 * Turns the player's button presses in the account dialog into one connection id for the boot.
 * ShowDialog opens the dialog and suspends on a completion source, which the guest, platform and
 * Facebook handlers fill when they succeed. Each of those handlers first passes through
 * RequireAgreement. Without consent it opens a popup and gives up the press, and a later yes calls
 * the same handler again through AgreeAnd.
 */
#include "boot/screens/authorization_view.h"

#include "engine/platform/device.h"
#include "engine/types/type_builder.h"
#include "net/manager/init_data.h"
#include "scene/game/game_view.h"
#include "services/analytics/analytics.h"
#include "services/outside/auth.h"

namespace boot {
namespace {

constexpr float kSignInBlackoutSeconds = 30;

}  // namespace

void AuthorizationView::Describe(TypeBuilder<AuthorizationView>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Field("_approvePrivacyPolicy", &AuthorizationView::_approvePrivacyPolicy)
        .Field("_termsOfService", &AuthorizationView::_termsOfService)
        .Field("_cancelPrivacyPolicy", &AuthorizationView::_cancelPrivacyPolicy)
        .Field("_recommendedPlayGames", &AuthorizationView::_recommendedPlayGames)
        .Field("_musicTheme", &AuthorizationView::_musicTheme)
        .Bindable("AgreePrivacyPolicy", &AuthorizationView::AgreePrivacyPolicy,
                  &AuthorizationView::SetAgreePrivacyPolicy)
        .Bindable("IsPlatformAndroid", [](const AuthorizationView&) { return true; })
        .Bindable("EnableGooglePlayLogin", &AuthorizationView::EnableGooglePlayLogin)
        .Callable("ContinueAsGuest", &AuthorizationView::ContinueAsGuest)
        .Callable("ContinueWithPlayGames", &AuthorizationView::ContinueWithPlayGames)
        .Callable("ContinueWithFB", &AuthorizationView::ContinueWithFB)
        .Callable("ShowPrivacyPolicy", &AuthorizationView::ShowPrivacyPolicy)
        .Callable("ShowTermsOfService", &AuthorizationView::ShowTermsOfService);
}

Task<ConnectionId> AuthorizationView::ShowDialog() {
    Owner().SetActive(true);
    MakeBindReadyAndRebindAll();
    Analytics::UI::WindowOpen("Authorization");
    if (!_musicTheme.IsPlaying()) _musicTheme.PlayLooped(this);
    // A fresh source for each showing, so that a result left from an earlier one cannot end this
    // wait at once.
    _resultCompletion = {};
    const ConnectionId id = co_await _resultCompletion.Result();
    if (_musicTheme.IsPlaying()) _musicTheme.Stop(this);
    Owner().SetActive(false);
    co_return id;
}

void AuthorizationView::SetAgreePrivacyPolicy(bool agreed) {
    // AgreeAnd sets true even when the policy is already agreed; stopping here keeps such a repeat
    // out of the analytics.
    if (agreed == _agreePrivacyPolicy) return;
    Analytics::UI::Action(Format("AgreePrivacyPolicy{0}", agreed));
    _agreePrivacyPolicy = agreed;
    // The name must match the one bound in Describe.
    RebindProperty("AgreePrivacyPolicy");
}

bool AuthorizationView::EnableGooglePlayLogin() const {
    // Without init data the answer is false.
    const std::optional<InitData>& initData = InitDataManager::LastInitData();
    return initData && initData->google_play_auth_enable;
}

Callback<ChoosePopupView&> AuthorizationView::AgreeAnd(Choice choice, bool rebindAll) {
    return {this, [this, choice, rebindAll](ChoosePopupView&) {
                // The flag has to be set before the choice runs: the choice asks RequireAgreement
                // again, and with the flag still false the popup would open a second time.
                SetAgreePrivacyPolicy(true);
                if (rebindAll) RebindAll();
                // ShowPrivacyPolicy passes null, so a yes there only records the consent.
                if (choice) (this->*choice)();
            }};
}

bool AuthorizationView::RequireAgreement(Choice choice, bool rebindAll) {
    if (_agreePrivacyPolicy) return true;
    // The left button leads to the second popup, which carries the same choice along, so a yes
    // there still completes the first press.
    const auto explain = [this, choice](ChoosePopupView&) { OpenCancelPP(choice); };
    _approvePrivacyPolicy->Open(
        {.OnLeftChoiceClick = {this, explain}, .OnRightChoiceClick = AgreeAnd(choice, rebindAll)});
    return false;
}

void AuthorizationView::OpenCancelPP(Choice action) {
    _cancelPrivacyPolicy->Open({.OnRightChoiceClick = AgreeAnd(action, true)});
}

void AuthorizationView::ShowPrivacyPolicy() {
    _approvePrivacyPolicy->Open({.OnRightChoiceClick = AgreeAnd(nullptr, true)});
}

void AuthorizationView::ContinueAsGuest() {
    // A guest is let in at once; a sign-in shows the dialog as agreed while it runs.
    if (!RequireAgreement(&AuthorizationView::ContinueAsGuest, false)) return;
    _resultCompletion.SetResult({ETypeConnection::DeviceId, Device::UniqueIdentifier()});
}

void AuthorizationView::ContinueWithPlayGames() {
    // The sign-in runs as a task of its own while ShowDialog goes on waiting for the result.
    if (RequireAgreement(&AuthorizationView::ContinueWithPlayGames, true)) Spawn(SignInToPlatform());
}

Task<> AuthorizationView::SignInToPlatform() {
    int ticket = Blackouts::kNoTicket;
    GameView::ShowBlackout(kSignInBlackoutSeconds, ticket);
    SocialIntegration& platform = Auth::SocialIntegration();
    co_await platform.PlatformLogin();
    // Lifted before the outcome is looked at, so a refused login also gives the dialog back. No
    // result is set then, and the player can choose again.
    GameView::DisableBlackout(ticket);
    if (platform.IsPlatformLoggedIn())
        _resultCompletion.SetResult({ETypeConnection::PlayServiceId, platform.PlatformUserId()});
}

void AuthorizationView::ContinueWithFB() {
    if (!RequireAgreement(&AuthorizationView::ContinueWithFB, true)) return;
    int ticket = Blackouts::kNoTicket;
    GameView::ShowBlackout(kSignInBlackoutSeconds, ticket);
    Spawn(Auth::LoginFB({this, [this, ticket](const LoginResult& result) {
                             // The ticket is captured by value because ContinueWithFB may return
                             // before the answer comes. That copy is const inside the lambda, so
                             // DisableBlackout gets a local one.
                             int shown = ticket;
                             GameView::DisableBlackout(shown);
                             // On an error ShowDialog keeps waiting, with the consent still given.
                             if (result.Error.empty())
                                 _resultCompletion.SetResult({ETypeConnection::FacebookId, result.UserId});
                         }}));
}

}  // namespace boot
