#pragma once

#include "engine/lifetime/signal.h"
#include "engine/scene/component.h"
#include "engine/tasks/task.h"
#include "framework/messages/links.h"
#include "net/layer.h"
#include "net/manager/init_data.h"
#include "net/manager/network_manager_settings.h"
#include "profile/stores/connection_id.h"

namespace net {

class BattleConnection;
class BattleServerSupervisor;
class LobbyChains;

/// Owns every network chain of the program. On a client it watches the lobby services, and decides whether requests
/// go to them or to the host inside the process.
class NetworkManager final : public Component {
public:
    static constexpr bool IsSnifferEnabled = false;
    static constexpr bool CollectMessageType = false;

    static void Describe(TypeBuilder<NetworkManager>& type);

    NetworkManager();
    ~NetworkManager() override;

    /// Null until the game object exists.
    static NetworkManager* Find();
    /// The account that the player signed in with; empty until the lobby starts.
    static std::optional<ConnectionId>& UserAuthorizedId();

    /// Starts the client's side. True when the profile service was reached within five seconds.
    Task<bool> InitLobby(ConnectionId connectionId);
    /// Starts the battle server's side.
    void InitBattleServer();
    void ReFillFromInitData(const std::optional<InitData>& initData);
    /// The profile service has refused this version of the client or of its design data.
    void RaiseNetworkError(MessageHeader header, std::span<const uint8_t> buffer, int offset);

    /// The profile service is in use.
    bool IsOnline() const { return _isOnline; }
    void SetIsOnline(bool online) { _isOnline = online; }
    bool IsMaintenanceMode() const { return _isMaintenanceMode; }
    void SetIsMaintenanceMode(bool maintenance) { _isMaintenanceMode = maintenance; }
    bool IsNeedClientUpdateMode() const { return _isNeedClientUpdateMode; }
    void SetIsNeedClientUpdateMode(bool needed) { _isNeedClientUpdateMode = needed; }
    bool IsNeedGdInfoUpdate() const { return _isNeedGdInfoUpdate; }
    void SetIsNeedGdInfoUpdate(bool needed) { _isNeedGdInfoUpdate = needed; }
    /// Checks in a row that found the profile service out of reach while the player was signed in.
    int ConnectAttemptions() const { return _connectAttemptions; }
    void SetConnectAttemptions(int attempts) { _connectAttemptions = attempts; }
    /// The players online, as the lobby service last said.
    int OnlineCount() const { return _onlineCount; }
    void SetOnlineCount(int count) { _onlineCount = count; }
    std::string ProfileSession() const;
    /// Rich text.
    std::string StateInfo() const;
    std::string StateInfoLong() const { return "Status: " + StateInfo(); }

    /// The current or coming battle is played on a battle server.
    bool IsBattleOnNet() const;
    bool IsBattleOnline() const;
    bool IsBattleConnectionLost() const;
    /// For the lobby to call whenever it opens.
    void ResetBattle();
    BattleConnection& Battle() const { return *_battle; }

    // The transports' pumps; each does nothing without its transport.
    void ProfileReceive();
    void ProfileSend();
    void MatchMakerReceive();
    void MatchMakerSend();
    void BattleReceive();
    void BattleSend();

    void Awake() override;
    void OnQuit() override;
    void OnDestroy() override;

    Signal<> OnServersInMaintenanceMode;
    Signal<> OnNeedClientUpdateMode;

private:
    Task<> CheckClientConnectionAsync();
    // Both return the least seconds until the next check.
    Task<float> CheckOnce();
    Task<float> RefreshInitData();
    Task<> WaitForNextCheck(float seconds);
    void UpdateProfileConnection();
    bool ApiStatusUpdate(ITransceiver& apiHandshake, std::string_view apiName);
    void InstallBattleHook();
    Task<> BattleApiInitRoutine();

    std::unique_ptr<LobbyChains> _lobby;                  // on a client, once the lobby has started
    std::unique_ptr<BattleServerSupervisor> _supervisor;  // on a battle server
    std::unique_ptr<BattleConnection> _battle;
    bool _networkStarted = false;  // the lobby, or the battle server's supervision
    bool _isOnline = false;
    bool _isMaintenanceMode = false;
    bool _isNeedClientUpdateMode = false;
    bool _isNeedGdInfoUpdate = false;
    bool _needsInitData = true;
    int _connectAttemptions = 0;
    int _onlineCount = 100;
};

}  // namespace net
