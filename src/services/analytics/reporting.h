#pragma once

// What the event operations share: the session, the common sections, and the way from a package to the wire.

#include "engine/calendar/date_time.h"
#include "engine/types/type_builder.h"
#include "services/analytics/analytics.h"
#include "services/analytics/game_data_provider.h"
#include "services/analytics/model/record_json.h"
#include "services/analytics/model/session_packages.h"

namespace services {

class HarrowlogIntegration;

/// What the integration keeps for the whole run.
struct AnalyticsSession {
    Handle<HarrowlogIntegration> Integration;
    Handle<IGameDataProvider> DataProvider;
    int SendTimeout = 10;  // s

    Guid SessionKeyGuid;
    int64_t _sessionDate = 0;  // Unix ms
    std::optional<DateTime> _pausedTime;
    bool _launched = true;       // until the first lobby event
    bool _isNewSession = false;  // since the last lobby event

    std::optional<std::string> InstallId;  // made when first asked for
    std::string ContractKey;
    std::string AdvertisingId;
    Guid AdvertisingIdGuid;  // follows AdvertisingId where that is one, else empty
    std::string DynamicLink;
    std::string _cachedIp;
    DateTime _getIpCacheTime;
    TimeSpan _cacheValidTime = TimeSpan::FromMinutes(5);
    std::optional<std::string> _deviceName;

    bool _isLobbyLogin = true;
    bool _sliceSent = false;
    int _lastPreloadStep = -1;
    Guid _uiPlaceEventKey;
    std::optional<std::string> _uiPlaceName;

    void SetAdvertisingId(std::string id) {
        AdvertisingIdGuid = Guid::TryParse(id).value_or(Guid());
        AdvertisingId = std::move(id);
    }
};

inline constexpr auto kFirstLaunchKey = "Harrowlog/FirstLaunch";  // 1 after the install events, 2 after the first lobby
inline constexpr auto TUTORIAL_CATEGORY = "main";
inline constexpr int DB_PARAM = 1;
inline constexpr int COMPRESS_PARAM = 1;
inline constexpr auto kTutorialMaxStepKey = "Analytics/Tutorial/MaxStep";
inline constexpr auto kTutorialMaxStepNameKey = "Analytics/Tutorial/MaxStepName";

inline AnalyticsSession& TheSession() {
    return Service<AnalyticsSession>();
}
/// Throws while there is none, which drops the event.
inline IGameDataProvider& Provider() {
    return *TheSession().DataProvider;
}
inline std::string NewKeyText() {
    return Guid::NewGuid().ToString();
}

/// Without the characters that the service's database cannot take.
std::string EscapeStringForCassandra(std::string input);
std::string GetPlayerName();
/// The device's name without those characters, found once.
std::string GetDeviceName();
/// A weapon module's level together with its body's: partLevel + 10 per body level.
uint16_t GetWeaponPartLevel(const WeaponItem& weapon, int partLevel);

report::Common::TechSection GetTechSection();
/// The given versions stand in for the application's own and the provider's game data version.
report::Common::ApplicationSection GetApplicationSection(std::optional<std::string> appVersion = {},
                                                         std::optional<uint16_t> gdVersion = {});
/// This and the next are empty while there is no provider.
report::Common::UserSection GetUserSection();
report::Common::UserProgressSection GetUserProgressSection();
report::Common::UserSection GetShortUserSection();
report::Common::HardwareSection GetHardwareSection();
report::Common::NetworkSection GetNetworkSection();
report::Common::ConnectionSection GetConnectionSection();
report::Common::TransitionSection GetTransition();

/// Fills those of the common sections that the package has.
template <class Package>
void FillCommon(Package& package) {
    package.Tech = GetTechSection();
    package.Application = GetApplicationSection();
    if constexpr (requires { package.User = GetUserSection(); }) package.User = GetUserSection();
    if constexpr (requires { package.UserProgress; }) package.UserProgress = GetUserProgressSection();
    if constexpr (requires { package.Hardware = GetHardwareSection(); }) package.Hardware = GetHardwareSection();
    if constexpr (requires { package.Transition; }) package.Transition = GetTransition();
    if constexpr (requires { package.Network; }) package.Network = GetNetworkSection();
    if constexpr (requires { package.Connection = GetConnectionSection(); })
        package.Connection = GetConnectionSection();
}

/// A package with its common sections and the session's key.
template <class Package>
Package NewPackage() {
    Package package;
    FillCommon(package);
    if constexpr (std::is_same_v<decltype(package.Identifiers.SessionKey), report::Key>) {
        package.Identifiers.SessionKey = Analytics::SessionKeyGuid();
    } else {
        package.Identifiers.SessionKey = Analytics::SessionKey();
    }
    return package;
}

/// A record of the wrapper: the package, which has no name, or one of its lists again.
struct SubeventStruct {
    report::OptionalText Subevent;
    std::string Data;
};

/// What goes out for one event: the package's record first, then each list of it that the event also sends alone.
struct WrapperMessage {
    std::optional<std::vector<SubeventStruct>> Records;

    /// Only behind the package's record.
    void AddSubEvent(std::string eventName, std::string json) {
        if (Records && !Records->empty()) Records->push_back({std::move(eventName), std::move(json)});
    }
};

/// The records of a wrapper that holds the package alone.
inline std::vector<SubeventStruct> WrapSubevents(std::string json) {
    return {{std::nullopt, std::move(json)}};
}

template <class List>
SubeventStruct Subevent(std::string name, const List& list) {
    return {std::move(name), RecordJson::Of(list)};
}

void SendRecords(std::string_view eventName, const report::Common::TechSection& tech, const WrapperMessage& wrapper);

template <class Package>
void SendPackage(std::string_view eventName, const Package& package, std::vector<SubeventStruct> subevents = {}) {
    WrapperMessage wrapper{WrapSubevents(RecordJson::Of(package))};
    for (SubeventStruct& subevent : subevents) wrapper.AddSubEvent(subevent.Subevent.value(), std::move(subevent.Data));
    SendRecords(eventName, package.Tech, wrapper);
}

/// Runs an event operation if reports go anywhere, and logs what it throws.
void Reporting(std::string_view context, const std::function<void()>& operation);

// The events that the integration sends by itself.
void SendInstallEvents();
void SendLobbyEvent(bool isLogin);
void SendPingEvent();
void SendSliceEvent();
/// Lets the notifications manager reach analytics and attribution.
void ObserveNotifications();

}  // namespace services
