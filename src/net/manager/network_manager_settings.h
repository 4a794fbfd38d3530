#pragma once

#include "engine/scene/component.h"
#include "net/layer.h"
#include "profile/stores/connection_id.h"

namespace net {

struct InitData;

/// How the program reaches its services. The values come from the deployment settings (docs/operations.md), a stored
/// custom server and the init document.
class NetworkManagerSettings final : public Component {
public:
    enum class EServer : int32_t { Local, Beta, Prime, Twin };
    enum class EConnectMode : int32_t { Inet, LocalOnline, ForceOffline };

    static constexpr std::string_view CustomServerKey = "CUSTOM_SERVER_KEY";
    static constexpr std::string_view CdnAddressKey = "CDN_ADDRESS";
    static constexpr std::string_view Platform = "android";
    static constexpr std::string_view Place = "release";

    static void Describe(TypeBuilder<NetworkManagerSettings>& type);

    // Without an instance these read as those of an offline client.
    static EConnectMode ConnectMode();
    static EServer Server() { return Current()._activeServer; }
    static bool StartAsBattleHost() { return Current()._startAsBattleHost; }
    static const std::string& ProfileServerHost() { return Current()._profileServerHost; }
    static const std::string& MatchMakerServerHost() { return Current()._matchMakerServerHost; }
    static bool UseLocalOnlineBattle() { return Current()._useLocalOnlineBattle; }
    static const ConnectionId& CustomConnectionId() { return Current()._customConnectionId; }

    static std::string GetInitDataPath();
    static std::string GetInitDataPathBeta();

    static void SetConnectMode(EConnectMode mode) { Current()._connectMode = mode; }
    static void SwitchServerAddresses(EServer server) { Current().SwitchServerAdresses(server); }
    static void ReFillFromInitData(const InitData& initData);

    void Awake() override;

private:
    static NetworkManagerSettings& Current();

    void ReadDeployment();
    void UseCustomServer(const std::string& server);
    void SwitchServerAdresses(EServer server);
    void SetAddresses(const std::string& origin);

    bool _startAsBattleHost = false;
    // Offline until the deployment is read: a process without these settings in its scene has no service address that
    // a request could reach.
    EConnectMode _connectMode = EConnectMode::ForceOffline;
    // No editor changes the server while the game runs, so no last server is kept to compare it with.
    EServer _activeServer = EServer::Prime;
    std::string _profileServerHost;
    std::string _matchMakerServerHost;
    ConnectionId _customConnectionId;
    bool _useLocalOnlineBattle = false;
    bool _usedCustomServer = false;
};

using EConnectMode = NetworkManagerSettings::EConnectMode;

}  // namespace net
