// Installation, loading, signing in, notifications and the interface.

#include "core/notifications/notification_services.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs.h"
#include "engine/render/screen.h"
#include "framework/text/string_extensions.h"
#include "services/analytics/reporting.h"
#include "services/analytics/unsent_events.h"
#include "services/outside/apps_flyer_integration.h"

namespace services {
namespace {

// Set to 1 by a sign-in without error and to 2 by a lobby event, in both cases only while reports
// are enabled.
constexpr auto kLoggedInKey = "Harrowlog/LoggedIn";
// BabyStep writes this step, and TutorialGameSection reads it back for the install and lobby
// events.
constexpr auto kTutorialStepKey = "Analytics/Tutorial/Step";

// Throws without a provider, so it belongs inside a Reporting operation.
report::Lobby::GameSection TutorialGameSection() {
    return {Provider().GetUserProgress(0).UserLevel, TUTORIAL_CATEGORY, Prefs::GetInt(kTutorialStepKey)};
}

/// What the renderer asks of a device, and so knows that it has.
report::HardwarePackage::GraphicalType GraphicalSection(const Device& device) {
    // Only the name and the vendor are read from the device; the other values are fixed and have
    // to be kept in step with the renderer by hand.
    return {.GraphicsDeviceName = device.GraphicsDeviceName,
            .GraphicsDeviceType = "OpenGLES3",
            .GraphicsDeviceVendor = device.GraphicsDeviceVendor,
            .GraphicsDeviceVersion = "",
            .RenderingThreadingMode = "Direct",
            .Supports2DArrayTextures = true,
            .Supports32BitsIndexBuffer = true,
            .Supports3DTextures = true,
            .SupportsInstancing = true,
            .SupportsShadows = true,
            .CopyTextureSupport = "",
            .NpotSupport = "Full"};
}

// Shared start of the two sign-in events. The user's fields are set one by one after NewPackage,
// so a package whose User is of a type that FillCommon can't assign still gets them. It needs a
// provider and throws without one.
template <class Package>
Package NewLoginPackage() {
    auto package = NewPackage<Package>();
    package.User.GameUserId = Provider().GetUserId();
    package.User.InstallId = Analytics::InstallId();
    package.User.AdvertisingId = Analytics::AdvertisingId();
    package.User.PlayerName = GetPlayerName();
    package.UserProgress = Provider().GetUserProgress(0);
    return package;
}

// Passes what the notification manager hears on to attribution or to the analytics facade. A
// dynamic link is only stored in the session; GetTransition parses it anew for each package with a
// Transition section, so packages built earlier don't carry it.
class NotificationObserver final : public INotificationObserver {
    void OpenFromPushNotification(const std::string& id) override {
        AppsFlyerIntegration::OpenFromPushNotification(id);
    }
    void EnableUnistallHandling(const std::string& token) override {
        AppsFlyerIntegration::EnableUnistallHandling(token);
    }
    void SetDynamicLink(const std::string& url) override { TheSession().DynamicLink = url; }

    /// The package of what the notification manager heard, as the facade takes it.
    static report::OsNotificationPackage PackageOf(const NotificationReport& heard) {
        // The event key comes from the report, while the session key is the one current at the
        // time of conversion. Messages keep their order, and an empty list gives a package without
        // messages.
        report::OsNotificationPackage package;
        package.Identifiers = {Analytics::SessionKeyGuid(), heard.EventKey};
        for (const auto& each : heard.Messages) {
            package.Notification.Messages.push_back({each.EventKey, each.MessageKey, each.NotificationShowDate,
                                                     each.Language, each.MessageType, each.MessageId, each.Text,
                                                     each.NotificationClick});
        }
        return package;
    }
    bool OsNotification(const NotificationReport& heard) override {
        return Analytics::OsNotification(PackageOf(heard));
    }
    bool PushNotification(const NotificationReport& heard) override {
        return Analytics::PushNotification(PackageOf(heard));
    }
};

// Returns false, with nothing sent, when there is no provider. True means only that a provider was
// there: Reporting may still skip the event while no host is set, or log an exception from it.
bool ReportNotification(std::string_view event, report::OsNotificationPackage package) {
    if (!TheSession().DataProvider) return false;
    Reporting(event, [&] {
        // FillCommon is used instead of NewPackage because the caller has already set the
        // identifiers and messages; a new package would lose them. The parameter is taken by value
        // so that it can be completed here.
        FillCommon(package);
        // Two records go out: the whole package without a name, then its message list again under
        // "Messages".
        SendPackage(event, package, {Subevent("Messages", package.Notification.Messages)});
    });
    return true;
}

}  // namespace

bool Analytics::OsNotification(report::OsNotificationPackage package) {
    return ReportNotification("os_notification", std::move(package));
}

bool Analytics::PushNotification(report::OsNotificationPackage package) {
    return ReportNotification("push_notification", std::move(package));
}

void ObserveNotifications() {
    // Replaces the observer set before, if there was one; the service shares ownership of the new
    // one.
    Service<NotificationServices>().Observer = std::make_shared<NotificationObserver>();
}

// The two events run in separate Reporting calls, so an exception while building the first doesn't
// keep the second from being sent.
void SendInstallEvents() {
    Reporting("InstallClient", [] {
        auto package = NewPackage<report::InstallClientPackage>();
        package.UserProgress = Provider().GetUserProgress(0);
        package.User = {Provider().GetLanguage(), Analytics::AdvertisingId(), Analytics::Idfv(), GetPlayerName()};
        package.Session.InstallDate = Time::UtcMilliseconds();
        package.Game = TutorialGameSection();
        SendPackage("install_client", package);
    });
    Reporting("Hardware", [] {
        const Device& device = Device::Current();
        auto package = NewPackage<report::HardwarePackage>();
        package.UserProgress = Provider().GetUserProgress(0);
        package.User = {.AdvertisingId = Analytics::AdvertisingId(), .PlayerName = GetPlayerName()};
        // What only a phone can tell is the empty text: a desktop has no manufacturer, API level or OS release fields
        // (GetManufacturer, GetApiVersion, GetOSVersion) to read.
        package.Hardware.Device = {"",
                                   device.Model,
                                   GetDeviceName(),
                                   device.Type,
                                   Device::UniqueIdentifier(),
                                   device.ProcessorCount,
                                   device.ProcessorFrequency,
                                   device.ProcessorType,
                                   device.SystemMemorySize,
                                   Provider().GetLanguage(),
                                   {Screen::Width(), Screen::Height()}};
        package.Hardware.Graphical = GraphicalSection(device);
        package.Hardware.OS = {device.OperatingSystem, "Linux", "", "", "Android"};
        SendPackage("hardware", package);
    });
}

// The session flags are used up inside the operation, after the calls that need a provider. If
// reports are off or the provider is missing, the flags and stored marks stay as they were for the
// next lobby event.
void SendLobbyEvent(bool isLogin) {
    Reporting("Lobby", [&] {
        AnalyticsSession& session = TheSession();
        auto package = NewPackage<report::LobbyPackage>();
        package.UserProgress = Provider().GetUserProgress(0);
        package.Game = TutorialGameSection();
        // Taken out before the condition below: written inside isLogin || ..., the exchange would
        // be skipped on a login, and the flag would wrongly mark the following lobby event as a
        // new session.
        const bool isNewSession = std::exchange(session._isNewSession, false);
        package.Session = {session._sessionDate, Prefs::GetInt(kFirstLaunchKey) == 1, isLogin || isNewSession,
                           std::exchange(session._launched, false)};
        // Must follow the read above. With 1 stored, this event reports a first launch; the 2
        // written here makes later ones report false.
        Prefs::SetInt(kFirstLaunchKey, 2);
        Prefs::SetInt(kLoggedInKey, 2);
        SendPackage("lobby", package);
    });
}

// Needs a provider, since the user and the progress are asked from it directly; without one the
// ping is dropped.
void SendPingEvent() {
    Reporting("Ping", [] {
        auto package = NewPackage<report::PingPackage>();
        package.User = Provider().GetUser(0);
        package.UserProgress = Provider().GetUserProgress(0);
        package.Details.PingDate = Time::UtcMilliseconds();
        SendPackage("ping", package);
    });
}

void Analytics::Preload(int step) {
    // Steps count only when they rise. The session starts at -1, so step 0 passes, and the calls
    // 0, 1, 1, 3, 2 report 0, 1 and 3.
    if (step <= TheSession()._lastPreloadStep) return;
    // Noted outside Reporting, so a step reached while reports are off isn't sent when it is
    // repeated later.
    TheSession()._lastPreloadStep = step;
    Reporting("Preload", [&] {
        // Nothing here calls Provider() unguarded, so loading steps can be reported before a
        // provider is set; the sections that depend on it are then empty.
        auto package = NewPackage<report::PreloadPackage>();
        package.Session.SessionDate = TheSession()._sessionDate;
        package.Load = {step, Time::UtcMilliseconds()};
        SendPackage("preload", package);
    });
}

void Analytics::UI::Lobby() {
    // The first call of a run counts as the login and later ones don't. The flag is cleared even
    // if reports are off and no event goes out.
    SendLobbyEvent(std::exchange(TheSession()._isLobbyLogin, false));
}

void Analytics::LoginSocial(SocialNetwork network, const LoginResult& loginResult) {
    // A failed sign-in sends nothing and leaves the stored login mark alone.
    if (!loginResult.Error.empty()) return;
    Reporting("LoginSocial", [&] {
        auto package = NewLoginPackage<report::LoginSocialPackage>();
        // Base64 text has no quotes or square brackets, so the name stays whole, whereas
        // GetPlayerName strips those characters. "Ada" becomes "QWRh".
        const std::string name = StringExtensions::ToBase64(loginResult.Name);
        package.User.SocialId = loginResult.UserId;
        package.SocialNetwork = {EnumName(network), Time::UtcMilliseconds()};
        package.UserData = {name, name};
        // Written once the package is built but before it is sent, so an exception in sending
        // leaves the mark in place.
        Prefs::SetInt(kLoggedInKey, 1);
        SendPackage("login_social", package);
    });
}

void Analytics::LoginPlatform(Platform platform, const LoginResult& loginResult) {
    if (!loginResult.Error.empty()) return;
    Reporting("LoginPlatform", [&] {
        auto package = NewLoginPackage<report::LoginPlatformPackage>();
        // The same encoded name fills three fields of UserData; the e-mail address is encoded in
        // the same way.
        const std::string name = StringExtensions::ToBase64(loginResult.Name);
        package.User.PlatformId = loginResult.UserId;
        package.Platform = {EnumName(platform), Time::UtcMilliseconds()};
        package.UserData = {name, name, name, StringExtensions::ToBase64(loginResult.Email)};
        Prefs::SetInt(kLoggedInKey, 1);
        SendPackage("login_platform", package);
    });
}

void Analytics::BabyStep(int step, const std::string& stepName, bool cancelTutorial) {
    // The highest step so far is read before it is overwritten. With 5 stored, step 3 leaves the
    // maximum and its name alone; step 6 replaces both, and a repeated step 5 writes the name
    // again.
    const int maxStep = std::max(Prefs::GetInt(kTutorialMaxStepKey), step);
    // These values are stored outside Reporting, so tutorial progress is kept even while reports
    // are off.
    Prefs::SetInt(kTutorialStepKey, step);
    Prefs::SetInt("Analytics/Tutorial/Cancel", cancelTutorial);
    Prefs::SetInt(kTutorialMaxStepKey, maxStep);
    if (step == maxStep) Prefs::SetString(kTutorialMaxStepNameKey, stepName);
    Reporting("BabyStep", [&] {
        auto package = NewPackage<report::BabyStepPackage>();
        package.Identifiers.BabyStepKey = NewKeyText();
        package.Game = {cancelTutorial, Time::UtcMilliseconds(), TUTORIAL_CATEGORY, stepName, step};
        SendPackage("baby_step", package);
    });
}

void Analytics::UIPlaces(const std::string& uiPlaceName) {
    // The key and the name are set before the event and outside Reporting: UIAction needs both,
    // and the key sent here is the one that later actions refer to.
    TheSession()._uiPlaceEventKey = Guid::NewGuid();
    TheSession()._uiPlaceName = uiPlaceName;
    Reporting("UIPlaces", [&] {
        auto package = NewPackage<report::ActionUIPlacesPackage>();
        package.User = Provider().GetUser(0);
        package.Identifiers.EventKey = TheSession()._uiPlaceEventKey;
        package.Actions = {Time::UtcMilliseconds(), uiPlaceName};
        SendPackage("action_ui_places", package);
    });
}

void Analytics::UIPlacesClosed() {
    // Only the name is cleared, and that is enough: UIAction tests the name, so actions are
    // ignored until the next UIPlaces call, which also makes a new key.
    TheSession()._uiPlaceName.reset();
}

void Analytics::UIAction(const std::string& uiActionName) {
    if (!TheSession()._uiPlaceName) return;
    Reporting("UIAction", [&] {
        // The position is sent as a share of the screen, so it doesn't depend on resolution: (960,
        // 270) on 1920 x 1080 gives (0.5, 0.25).
        const Vec2 pointer = Input::MousePosition() / Vec2(Screen::Width(), Screen::Height());
        // Each action has an event key of its own; the key of the open place goes into Actions and
        // ties the action to that place's event.
        auto package = NewPackage<report::ActionUIActionsPackage>();
        package.User = Provider().GetUser(0);
        package.Identifiers.EventKey = Guid::NewGuid();
        package.Actions = {TheSession()._uiPlaceEventKey,
                           Time::UtcMilliseconds(),
                           TheSession()._uiPlaceName,
                           uiActionName,
                           pointer.x,
                           pointer.y};
        SendPackage("action_ui_actions", package);
    });
}

void Analytics::CustomEvent(const std::string& eventName, report::OptionalText battleKey) {
    Reporting("CustomEvent", [&] {
        // Identifiers is assigned as a whole below, which overwrites the session key set by
        // NewPackage, so the key has to be given again. An absent battleKey stays absent.
        auto package = NewPackage<report::CustomEventPackage>();
        package.User = Provider().GetUser(0);
        package.Identifiers = {SessionKey(), NewKeyText(), battleKey};
        package.Event = {eventName, Time::UtcMilliseconds()};
        SendPackage("custom_event", package);
    });
}

}  // namespace services
