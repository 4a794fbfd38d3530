/*
 * Two independent sign-ins run here as coroutines: the social network's, which ends in a callback
 * and an analytics event, and the platform's, which saves the player's name and fetches an icon.
 * Both take their service from OutsideServices, where null means unavailable. PlatformLogin waits
 * for a limited time on a flag that the separately spawned Authenticate raises and lowers. Auth
 * holds the live component through which other code reaches the platform sign-in.
 */
#include "services/outside/auth.h"

#include "engine/platform/device.h"
#include "engine/platform/http.h"
#include "engine/platform/prefs.h"
#include "engine/render/texture.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"
#include "services/analytics/analytics.h"
#include "services/outside/outside_services.h"

namespace services {
namespace {

constexpr auto kPlatformNameKey = "PLATFORM_USER_NAME";
constexpr float kSignInSeconds = 5;
const char* const kSignInTag = "[SocialManager] - PlatformLogin: ";

std::shared_ptr<IPlatformGamesService> PlatformGames() {
    return Service<OutsideServices>().PlatformGames;
}

void LogSignIn(const std::string& text) {
    EngineLog::Info(kSignInTag + text);
}

// The pointer is taken by value, so the coroutine shares ownership of the service across its
// suspensions.
Task<LoginResult> AskSocialNetwork(std::shared_ptr<ISocialLoginService> network) {
    if (!network) co_return LoginResult{.Error = "unavailable"};
    auto login = co_await network->LogIn("public_profile");
    if (!login.Error.empty()) EngineLog::Error(login.Error);
    // Tested before the error, so a cancelled login counts as declined even if it also brought an
    // error text.
    if (login.Cancelled) co_return LoginResult{.Error = std::string(LoginResult::kDeclined)};
    if (!login.Error.empty()) co_return LoginResult{.Error = login.Error};

    LoginResult result{.AccessToken = login.Values["access_token"], .UserId = login.Values["user_id"]};
    EngineLog::Info("[FBIntegration] - Login: start get user info");
    auto user = co_await network->Query("me?fields=name");
    if (!user.Error.empty()) EngineLog::Error(user.Error);
    // The name is optional: if this query fails, the login still succeeds with its token and user
    // id.
    if (user.Error.empty() && !user.Cancelled) result.Name = user.Values["name"];
    co_return result;
}

}  // namespace

bool FBIntegration::IsAvailable() {
    return Service<OutsideServices>().SocialLogin != nullptr;
}

void FBIntegration::Start() {
    if (IsAvailable()) Service<OutsideServices>().SocialLogin->Init();
}

Task<> FBIntegration::Login(Callback<const LoginResult&> callback) {
    EngineLog::Info("[FBIntegration] - Login: start login");
    // A missing service is not a special case here: its "unavailable" result reaches the callback
    // and analytics like any other.
    const LoginResult result = co_await AskSocialNetwork(Service<OutsideServices>().SocialLogin);
    EngineLog::Info("[FBIntegration] - Login: invoke callback");
    callback(result);
    Analytics::LoginSocial(SocialNetwork::FB, result);
}

bool SocialIntegration::IsAvailable() {
    return PlatformGames() != nullptr;
}

bool SocialIntegration::IsPlatformLoggedIn() const {
    return IsAvailable() && PlatformGames()->IsAuthenticated();
}

std::string SocialIntegration::PlatformUserId() const {
    return IsAvailable() ? PlatformGames()->UserId() : "";
}

std::string SocialIntegration::PlatformUserName() const {
    return Prefs::GetString(kPlatformNameKey, "Player_123");
}

void SocialIntegration::SetPlatformUserName(const std::string& name) {
    Prefs::SetString(kPlatformNameKey, name);
}

Task<> SocialIntegration::PlatformLogin() {
    if (!IsAvailable() || IsPlatformLoggedIn()) co_return;
    LogSignIn("Start");
    // The flag outlives a time-out. If the service answers after 8 s, the first call gives up at 5
    // s and a call at 6 s is ignored; one at 9 s either finds the player signed in or starts
    // afresh.
    if (_isPlatformLoginProgress) co_return EngineLog::Warning("Ignoring repeated call to PlatformLogin().");

    LogSignIn("Authenticating");
    Spawn(Authenticate());  // which outlives a time-out
    const float end = Time::Now() + kSignInSeconds;
    // The flag must be up when this is first tested, or the wait ends at once; Authenticate
    // therefore raises it before its first suspension.
    co_await WaitWhile([&] { return _isPlatformLoginProgress && Time::Now() < end; });
    // A lowered flag only means that the service has answered, perhaps with a refusal, so its own
    // state is asked as well.
    const bool success = !_isPlatformLoginProgress && IsPlatformLoggedIn();
    if (success) {
        SetPlatformUserName(PlatformGames()->UserName());
        LogSignIn("PlatformUserName: " + PlatformUserName());
        // Without a network the icon is skipped, but the name has already been saved.
        if (Device::Current().Reachability != ENetworkReachability::NotReachable)
            co_await DownloadIcon(PlatformGames()->UserImageUrl());
    }
    LogSignIn(Format("complete with status success - {0}", success));
}

Task<> SocialIntegration::Authenticate() {
    LogSignIn("PlatformLogin");
    _isPlatformLoginProgress = true;
    const bool success = co_await PlatformGames()->Authenticate();
    LogSignIn(Format("{0}", success));
    _isPlatformLoginProgress = false;
}

// The address is taken by value because the coroutine may outlast the caller's temporary string.
Task<> SocialIntegration::DownloadIcon(std::string url) {
    LogSignIn("imageURL: " + url);
    HttpRequest request = HttpRequest::Get(url);
    request.TimeoutSeconds = kSignInSeconds;
    const HttpClient http;
    const HttpResponse response = co_await http.Fetch(request);
    // A failed download returns before the assignment, so an earlier icon stays in place.
    if (!response.IsSuccess()) co_return EngineLog::Error(kSignInTag + response.Error);
    Guarded(kSignInTag, [&] { _platformUserIcon = Texture::Decode(AsBytes(response.Body)); });
}

void Auth::Describe(TypeBuilder<Auth>& type) {
    type.Field("_social", &Auth::_social);
}

SocialIntegration& Auth::SocialIntegration() {
    // Needs an Auth that has been through Awake and has its field set; neither handle is checked
    // here.
    return *Service<Handle<Auth>>()->_social;
}

void Auth::Awake() {
    Handle<Auth>& live = Service<Handle<Auth>>();
    if (!live) {
        live = this;
        return;
    }
    // The first component keeps the slot, and a later one removes itself without touching it.
    Destroy();
    EngineLog::Error("[Auth] - Awake: Already initialized");
}

}  // namespace services
