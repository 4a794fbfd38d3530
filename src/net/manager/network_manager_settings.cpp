/*
 * Works out which service addresses and which connect mode the program uses. Awake claims the
 * shared slot for the first instance, reads the deployment settings, and then lets a stored custom
 * server replace the addresses. The static accessors go through Current, which falls back to a
 * default object while no instance is set. Once the init document has arrived, ReFillFromInitData
 * may replace both addresses again.
 */
#include "net/manager/network_manager_settings.h"

#include "engine/frame/runtime.h"
#include "engine/platform/deployment.h"
#include "engine/platform/http.h"
#include "engine/platform/prefs.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "net/manager/network_manager.h"
#include "services/analytics/analytics.h"

namespace net {
namespace {

constexpr const char* kDevelopmentPort = ":44379";

// Writes through Current reach Defaults while Instance is unset; a mode set that early is not
// carried over to the instance that wakes later.
struct SettingsSlot {
    Handle<NetworkManagerSettings> Instance;
    NetworkManagerSettings Defaults;
};

template <class E>
E EnumSettingOr(std::string_view key, E fallback) {
    const std::string name = Deployment::Get(key);
    // Only an empty setting selects the fallback; any other text goes to ParseAs.
    return name.empty() ? fallback : ParseAs<E>(name);
}

/// The lobby host's own certificate, as one line of base64, in the form that TLS libraries read.
std::string PemOf(std::string_view base64) {
    constexpr size_t kLine = 64;
    std::string pem = "-----BEGIN CERTIFICATE-----\n";
    // The last substr is cut to what remains, so 100 characters become lines of 64 and 36, and an
    // empty input gives no lines between the markers.
    for (size_t at = 0; at < base64.size(); at += kLine) pem.append(base64.substr(at, kLine)).append(1, '\n');
    return pem + "-----END CERTIFICATE-----\n";
}

/// With a certificate of its own, the lobby host is trusted with that one alone, and nobody else at its address.
void TrustTheLobbysCertificate() {
    const std::string certificate = Deployment::Get("LOBBY_CERTIFICATE");
    for (const char* url : {"INIT_URL", "LOBBY_URL"}) {
        if (const std::string origin = Deployment::Get(url); !origin.empty()) {
            HttpClient::TrustOnly(origin, certificate.empty() ? std::string() : PemOf(certificate));
        }
    }
}

std::string InitDataPathOf(std::string_view version) {
    // Version 1.2.3 gives "android/release.1.2.3.json".
    return Format("{0}/{1}.{2}.json", NetworkManagerSettings::Platform, NetworkManagerSettings::Place, version);
}

}  // namespace

void NetworkManagerSettings::Describe(TypeBuilder<NetworkManagerSettings>& type) {
    // No method of the class assigns this flag, so any value but its false default has to come
    // through the field registered here.
    type.Field("_startAsBattleHost", &NetworkManagerSettings::_startAsBattleHost);
}

NetworkManagerSettings& NetworkManagerSettings::Current() {
    SettingsSlot& slot = Service<SettingsSlot>();
    return slot.Instance ? *slot.Instance : slot.Defaults;
}

void NetworkManagerSettings::Awake() {
    SettingsSlot& slot = Service<SettingsSlot>();
    // A second instance removes itself before it reads anything, so the first one's values stand.
    if (slot.Instance) return Destroy();
    slot.Instance = this;
    ReadDeployment();
    // Has to follow ReadDeployment, whose server switch would overwrite the custom addresses.
    if (const std::string server = Prefs::GetString(CustomServerKey); !server.empty()) UseCustomServer(server);
}

void NetworkManagerSettings::ReadDeployment() {
    TrustTheLobbysCertificate();
    // A battle host counts as having services even without INIT_URL. CONNECT_MODE, when set,
    // overrides the default chosen from this.
    const bool hasServices = _startAsBattleHost || !Deployment::Get("INIT_URL").empty();
    _connectMode = EnumSettingOr("CONNECT_MODE", hasServices ? EConnectMode::Inet : EConnectMode::ForceOffline);
    _useLocalOnlineBattle = Deployment::GetBool("USE_LOCAL_ONLINE_BATTLE");
    _customConnectionId =
        ConnectionId::TryDecodeFromString(Deployment::Get("CUSTOM_CONNECTION_ID")).value_or(ConnectionId());
    SwitchServerAdresses(EnumSettingOr("LOBBY_SERVER", EServer::Prime));
}

void NetworkManagerSettings::UseCustomServer(const std::string& server) {
    // Set for "Dev" as well, so ReFillFromInitData leaves the addresses of either kind of custom
    // server alone.
    _usedCustomServer = true;
    if (server == "Dev") return SwitchServerAdresses(EServer::Beta);
    // Mends an address with a port other than one starting 80 ("box:9443"), to which a test for ":80" alone would add a
    // second port ("box:9443:44379"): any colon names the port.
    const bool namesPort = server.find(':') != std::string::npos;
    SetAddresses("https://" + server + (namesPort ? "" : kDevelopmentPort));
}

void NetworkManagerSettings::SetAddresses(const std::string& origin) {
    // An empty origin clears the hosts; otherwise a bare path such as "/profile/x" would pass for
    // an address.
    _profileServerHost = origin.empty() ? "" : origin + "/profile/x";
    _matchMakerServerHost = origin.empty() ? "" : origin + "/mm/x";
}

void NetworkManagerSettings::SwitchServerAdresses(EServer server) {
    Debug::Log("[NetworkManagerSettings] - SwitchServerAdresses: {0}", EnumName(server));
    switch (server) {
        case EServer::Local: SetAddresses(std::string("https://localhost") + kDevelopmentPort); break;
        case EServer::Beta: SetAddresses(Deployment::Get("LOBBY_URL_BETA")); break;
        case EServer::Prime: SetAddresses(Deployment::Get("LOBBY_URL")); break;
        case EServer::Twin: SetAddresses(Deployment::Get("LOBBY_URL_TWIN")); break;
        // Thrown before anything is assigned, so the old server and addresses remain.
        default: throw std::out_of_range("server");
    }
    _activeServer = server;
    Debug::Log("[NetworkManagerSettings] - SwitchServerAdresses: result: {0} {1}", _profileServerHost,
               _matchMakerServerHost);
}

EConnectMode NetworkManagerSettings::ConnectMode() {
    const EConnectMode configured = Current()._connectMode;
    // Returned ahead of the update checks, so an outdated client can still play in this mode.
    if (configured == EConnectMode::LocalOnline) return configured;
    const NetworkManager* network = NetworkManager::Find();
    const bool isOutdated = network && (network->IsNeedClientUpdateMode() || network->IsNeedGdInfoUpdate());
    return isOutdated ? EConnectMode::ForceOffline : configured;
}

std::string NetworkManagerSettings::GetInitDataPath() {
    return InitDataPathOf(Analytics::AppVersion());
}

std::string NetworkManagerSettings::GetInitDataPathBeta() {
    const VersionNumber version = VersionNumber::Parse(Analytics::AppVersion());
    // The patch part is left out: 1.2.3 gives "android/release.1.2.json", one document for all
    // patches of a minor version.
    return InitDataPathOf(Format("{0}.{1}", version.Major, version.Minor));
}

void NetworkManagerSettings::ReFillFromInitData(const InitData& initData) {
    Debug::Log("[NetworkManagerSettings] - ReFillFromInitData: Start");
    NetworkManagerSettings& settings = Current();
    Debug::Log("[NetworkManagerSettings] - ReFillFromInitData: server:{0} custom:{1} ",
               EnumName(settings._activeServer), settings._usedCustomServer);
    if (settings._activeServer == EServer::Local || settings._usedCustomServer) return;
    // Stored as the document gives them, without the path suffixes that SetAddresses appends.
    settings._profileServerHost = initData.profile_url;
    settings._matchMakerServerHost = initData.matchmaker_url;
    Debug::Log("[NetworkManagerSettings] - ReFillFromInitData: setted init: {0} - {1}", initData.profile_url,
               initData.matchmaker_url);
}

}  // namespace net
