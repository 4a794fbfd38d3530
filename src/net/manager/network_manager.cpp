/*
 * Runs the network side of the program in one of two roles, client or battle server, chosen by
 * which init method is called first. On a client, a loop checks the profile handshake, derives the
 * online flag from it, and points the lobby at the network services or the local host; when checks
 * keep failing, it gets a new init document and applies it. In both roles a hook in the game world
 * calls back here as a battle begins, to choose where results are reported and to build the
 * battle's connection. The lobby must exist before the loop starts, since the checks use it
 * untested.
 */
#include "net/manager/network_manager.h"

#include <thread>

#include "battle/world/game_world.h"
#include "engine/frame/frame_loop.h"
#include "engine/frame/runtime.h"
#include "engine/frame/time.h"
#include "engine/platform/device.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/runtime/game_core.h"
#include "gamedata/runtime/system_message.h"
#include "net/game/game.h"
#include "net/http/lobby_chains.h"
#include "net/http/network_battle_profile_api.h"
#include "net/http/secrets.h"
#include "net/manager/battle_server_supervisor.h"
#include "net/udp/battle_connection.h"
#include "services/analytics/analytics.h"

namespace net {
namespace {

// Seconds.
constexpr float kFirstContactWait = 5;
constexpr float kNetworkStartWait = 5;  // of frame time, for a battle that begins before the network
constexpr float kOnlineCheckInterval = 4;
constexpr float kOfflineCheckInterval = 2;
constexpr float kLeastMaintenanceInterval = 60;

// Counted in failed checks of a signed-in player: the fourth drops the stored document and asks
// for a new one.
constexpr int kAttemptsBeforeNewInitData = 4;
constexpr std::chrono::milliseconds kQuitPause{100};

// Kept apart from the component so that static callers can reach it. OnDestroy does not clear the
// account id.
struct ManagerSlot {
    Handle<NetworkManager> Instance;
    std::optional<ConnectionId> UserAuthorizedId;
};

bool HasInternet() {
    return Device::Current().Reachability != ENetworkReachability::NotReachable;
}

bool ModeIs(EConnectMode mode) {
    return NetworkManagerSettings::ConnectMode() == mode;
}

}  // namespace

void NetworkManager::Describe(TypeBuilder<NetworkManager>&) {}

// The battle connection exists from construction on, so the battle pumps need no null test, unlike
// the lobby's.
NetworkManager::NetworkManager() : _battle(std::make_unique<BattleConnection>()) {}
// Defined here because the header only declares the owned classes, and unique_ptr needs their full
// types to delete them.
NetworkManager::~NetworkManager() = default;

NetworkManager* NetworkManager::Find() {
    return Service<ManagerSlot>().Instance;
}

std::optional<ConnectionId>& NetworkManager::UserAuthorizedId() {
    return Service<ManagerSlot>().UserAuthorizedId;
}

void NetworkManager::Awake() {
    Service<ManagerSlot>().Instance = this;
}

void NetworkManager::OnQuit() {
    if (_supervisor) _supervisor->WriteLastRecord();
    std::this_thread::sleep_for(kQuitPause);  // for the last writes to leave
}

void NetworkManager::OnDestroy() {
    _lobby.reset();
    _supervisor.reset();
}

// Once either role has started, a further call returns true at once: it does not look at the
// online flag, and the id passed in is dropped.
Task<bool> NetworkManager::InitLobby(ConnectionId connectionId) {
    if (_networkStarted) co_return true;
    Debug::Log("[NetworkManager] - InitLobby with {0}", Masked(connectionId));
    InstallBattleHook();
    UserAuthorizedId() = std::move(connectionId);
    _lobby = std::make_unique<LobbyChains>();
    _lobby->ProfileHandshake().VersionRefused.Connect(this, &NetworkManager::RaiseNetworkError);
    // The id and the lobby are set before this, because a check reads the id to decide whether it
    // may connect and uses the lobby without a null test.
    Spawn(CheckClientConnectionAsync());
    _networkStarted = true;

    Debug::Log("[NetworkManager] - InitLobby: Wait online for 5 seconds");
    // False means only that five seconds were not enough. The loop goes on and can still bring the
    // client online later.
    co_await WaitUntilOrTimeout([this] { return _isOnline; }, kFirstContactWait);
    co_return _isOnline;
}

// Shares the started flag with InitLobby, so whichever is called first fixes the role and the
// other does nothing.
void NetworkManager::InitBattleServer() {
    if (_networkStarted) return;
    Debug::Log("[NetworkManager] - Start battle server");
    InstallBattleHook();
    _supervisor = std::make_unique<BattleServerSupervisor>();
    _networkStarted = true;
}

void NetworkManager::InstallBattleHook() {
    // The manager is looked up when a battle begins, not captured here, so the hook holds no
    // pointer to this object.
    GameWorld::AdditionalApiInit() = [] { return Game::Network().BattleApiInitRoutine(); };
}

Task<> NetworkManager::BattleApiInitRoutine() {
    const Handle<GameWorld> world = Game::World();
    // A battle server reports for every player of its battles; a player, only through the own session.
    const auto reportOverTheNetwork = [&] {
        GameWorld::Internal::SetBattleProfileApi(
            *world,
            std::make_shared<NetworkBattleProfileApi>(_supervisor ? NetworkBattleProfileApi::EReporter::BattleServer
                                                                  : NetworkBattleProfileApi::EReporter::Player));
    };
    _battle->DropEarlierBattle();
    // A battle server that cannot listen or register is of no use, so a failure here ends the
    // process with an error code.
    if (_supervisor) {
        try {
            // The port comes first, so that no match maker hears of a server that cannot listen.
            reportOverTheNetwork();
            _battle->StartUpBattleProtocol(true, BattleServerLimits::Current().BattlePort);
            _battle->CreateBattleStack(*world, true);
            co_await _supervisor->Register();
            Debug::Log("[NetworkManager] - BattleApiInitRoutine: -DONE-");
        } catch (const std::exception& error) {
            EngineLog::Error(error.what());
            Application::Quit(EXIT_FAILURE);
        }
        co_return;
    }

    // Local online counts as online, but its profile service is the local host, which the world's own API reaches:
    // sent over the network, the results of the battle would be lost.
    const bool usesService = _isOnline && !ModeIs(EConnectMode::LocalOnline);
    // When neither this line nor the one after the next check applies, the world keeps its own
    // API. A player online in Inet mode with a battle off the net reports over the network, for
    // example; the same player offline does not.
    if (usesService && (NetworkManagerSettings::UseLocalOnlineBattle() || !IsBattleOnNet())) reportOverTheNetwork();
    if (!IsBattleOnNet() || !ModeIs(EConnectMode::Inet)) co_return Debug::Log("[NetworkManager] - Skip Network start");
    // Reached without regard to the online flag: a battle on the net in Inet mode reports over the
    // network even if the profile service is not connected at this moment.
    reportOverTheNetwork();
    _battle->StartUpBattleProtocol(false, 0);
    // The protocol is up before this wait, but the battle stack is built only once the network has
    // started; on a timeout the routine ends without one.
    if (!_networkStarted) co_await WaitUntilOrTimeout([this] { return _networkStarted; }, kNetworkStartWait);
    if (!_networkStarted)
        co_return Debug::LogError("[NetworkManager] - BattleApiInitRoutine: Can not start network!!!");
    _battle->CreateBattleStack(*world, false);
    Debug::Log("[NetworkManager] - BattleApiInitRoutine: -DONE-");
}

Task<> NetworkManager::CheckClientConnectionAsync() {
    while (true) {
        // Chosen from the state before the check, and the check can only lengthen it: offline, a
        // result of 0 gives 2 seconds and a result of 120 gives 120. If the check throws, this
        // value stands and the loop carries on.
        float interval = _isOnline ? kOnlineCheckInterval : kOfflineCheckInterval;
        try {
            interval = std::max(interval, co_await CheckOnce());
        } catch (const std::exception& error) {
            Debug::LogError(Modules::Network, "[NetworkManager]-[CheckClientConnectionAsync] Exception: \n{0}",
                            error.what());
        }
        co_await WaitForNextCheck(interval);
    }
}

Task<float> NetworkManager::CheckOnce() {
    // The flag is cleared after the load, so a load that throws is tried again at the next check;
    // the rest of this check is then skipped.
    if (_isNeedGdInfoUpdate) {
        co_await GameCore::LoadAndUpdateGdInfo("");
        _isNeedGdInfoUpdate = false;
    }
    Guarded("UpdateProfileConnection", [this] { UpdateProfileConnection(); });
    Guarded("UpdateBattleConnection", [this] { _battle->UpdateBattleConnection(); });

    // Read after UpdateProfileConnection, which sets the online flag, so that the routing below
    // follows this check's result and not the last one's.
    const bool usesService = _isOnline && ModeIs(EConnectMode::Inet);
    if (_isOnline && ModeIs(EConnectMode::LocalOnline)) {
        Debug::LogNetwork(
            "[NetworkManager] - CheckClientConnectionAsync: connect mode LocalOnline, the APIs are reset");
    }
    if (usesService) PlayerProfile::Internal::ClearProfile(lobby_service::Game::LocalHostProfile());
    _lobby->UseNetworkProfile(usesService);
    // With a local online battle the profile still goes over the network while match making stays
    // local.
    _lobby->UseNetworkMatchMaker(usesService && !NetworkManagerSettings::UseLocalOnlineBattle());
    if (_isOnline || ModeIs(EConnectMode::ForceOffline)) co_return 0;

    // Failures are counted during a battle and in local online mode too, though the document is
    // not renewed there. After a battle with four or more of them, the first failing check asks
    // for a new document.
    if (UserAuthorizedId()) ++_connectAttemptions;
    if (Game::World() || ModeIs(EConnectMode::LocalOnline)) co_return 0;
    co_return co_await RefreshInitData();
}

Task<float> NetworkManager::RefreshInitData() {
    // Dropping the stored document forces the fetch below. If that fails, the count and the flag
    // stay as they are, so the next failing check fetches again; until a document arrives,
    // ApiStatusUpdate reports the service as offline.
    if (_connectAttemptions >= kAttemptsBeforeNewInitData) {
        _needsInitData = true;
        InitDataManager::DiscardInitData();
    }
    if (!_needsInitData) co_return 0;
    std::optional<InitData> initData = InitDataManager::LastInitData();
    if (!initData) initData = co_await InitDataManager::GetInitData();
    if (!initData) {
        Debug::LogWarning("[NetworkManager] - Init Data Is Null: ");
        co_return 0;
    }
    Debug::Log("[NetworkManager] - CheckClientConnectionAsync: Just Go Not Null Init Data");
    _connectAttemptions = 0;
    _needsInitData = false;
    ReFillFromInitData(initData);
    if (!_isMaintenanceMode) co_return 0;
    // A document that says 30 seconds gives 60, one that says 300 gives 300. The long wait follows
    // just the check that applied the document; after it, failing checks return to the 2-second
    // pace until the fourth fetches again.
    const float interval = std::max(initData->servers_support_timeout, kLeastMaintenanceInterval);
    Debug::Log("[NetworkManager]-[CheckClientConnectionAsync] Servers on maintenance, recheck timeout {0} seconds",
               interval);
    co_return interval;
}

Task<> NetworkManager::WaitForNextCheck(float seconds) {
    // Unscaled time, so slowing or pausing the game does not stretch the wait.
    const float end = Time::UnscaledNow() + seconds;
    const bool hadInternet = HasInternet();
    const bool hadId = UserAuthorizedId().has_value();
    const bool hadBattle = static_cast<bool>(Game::World());
    // A handshake that was connected already when the wait began ends it no more: offline beside a connected handshake
    // (no init document yet, say), each frame would begin a new check and count a failed attempt.
    const bool wasConnected = _lobby->ProfileHandshake().State() == ETransceiverState::Connected;
    // Most conditions compare with the state at the start, so a gain of internet or sign-in, or
    // the end of a battle, cuts the wait short. Losing the internet does not; that is noticed when
    // the time runs out.
    const auto hasChanged = [&] {
        const bool isConnected = _lobby->ProfileHandshake().State() == ETransceiverState::Connected;
        return (!hadInternet && HasInternet()) || (!hadId && UserAuthorizedId()) || (hadBattle && !Game::World()) ||
               (!_isOnline && isConnected && !wasConnected) || _battle->AwaitsStep();
    };
    // At least one frame passes even for a wait of 0 or a condition that already holds, so the
    // checking loop cannot spin within a frame.
    do {
        co_await NextFrame();
    } while (Time::UnscaledNow() < end && !hasChanged());
}

void NetworkManager::UpdateProfileConnection() {
    AClientHandshake<JsonSerializer>& handshake = _lobby->ProfileHandshake();
    // The exchange keeps the old value, so the lines below run only on the step from online to
    // offline. Resetting the handshake then lets the next check start connecting afresh.
    const bool wasOnline = std::exchange(_isOnline, ApiStatusUpdate(handshake, "Profile"));
    if (!wasOnline || _isOnline) return;
    handshake.SetState(ETransceiverState::Disconnected);
    Debug::Log("[NetworkManager] - UpdateProfileConnection: Profile Just disconnected");
}

bool NetworkManager::ApiStatusUpdate(ITransceiver& apiHandshake, std::string_view apiName) {
    if (!UserAuthorizedId() || !InitDataManager::LastInitData() || ModeIs(EConnectMode::ForceOffline)) return false;
    // Tested before the internet, since local online mode needs none.
    if (ModeIs(EConnectMode::LocalOnline)) return true;
    if (!HasInternet()) return false;
    // Starting a connection is a step of its own: one check moves Disconnected to Connecting, and
    // a later one that finds Connected reports the service as online. A handshake still connecting
    // is left alone.
    if (apiHandshake.State() == ETransceiverState::Disconnected) {
        Debug::Log("[NetworkManager] - Update: Start connecting: {0}", apiName);
        apiHandshake.SetState(ETransceiverState::Connecting);
    }
    return apiHandshake.State() == ETransceiverState::Connected;
}

void NetworkManager::ReFillFromInitData(const std::optional<InitData>& initData) {
    if (!initData) return Debug::Log("[NetworkManager] - ReFillFromInitData: init data is null, exit");
    Analytics::SetHarrowlogAnalyticsHost(initData->harrowlog_url);
    Analytics::SetSendTimeout(initData->harrowlog_timeout);
    Debug::Log("[NetworkManager] - ReFillFromInitData: processing");
    NetworkManagerSettings::ReFillFromInitData(*initData);

    if (initData->ServerStatus() == ServerStatus::NeedClientUpdate) {
        // The signal goes out on entering the mode, not for every document that repeats it, and
        // listeners run before the flag is set. Unlike maintenance, a later document does not
        // clear this mode.
        if (!_isNeedClientUpdateMode) OnNeedClientUpdateMode();
        _isNeedClientUpdateMode = true;
        Debug::Log("[NetworkManager] - ReFillFromInitData: NeedClientUpdate mode");
    }
    const bool isMaintenance = initData->ServerStatus() == ServerStatus::Support;
    if (isMaintenance && !_isMaintenanceMode) OnServersInMaintenanceMode();
    _isMaintenanceMode = isMaintenance;
    if (isMaintenance) Debug::Log("[NetworkManager] - ReFillFromInitData: Maintenance mode");
}

// Called when the profile handshake refuses a version. A client mismatch just sets the update
// flag; a design data mismatch also needs a body, and without one it is ignored.
void NetworkManager::RaiseNetworkError(MessageHeader header, std::span<const uint8_t> buffer, int offset) {
    const auto code = static_cast<ESystemMessage>(header.MessageType);
    if (code == ESystemMessage::VersionMismatch) _isNeedClientUpdateMode = true;
    if (code != ESystemMessage::GdInfoVersionMismatch) return;
    const auto body = header.TryBody(buffer, offset);
    if (!body) return;
    JsonSerializer reader;
    reader.Read(*body);
    GameCore::SetRemoteGdDataPath(reader.GetString("gdDataPath").value_or(""));
    Debug::LogWarning("[NetworkManager] - RaiseNetworkError: GdInfo Version Mismatch, start load from {0}",
                      GameCore::RemoteGdDataPath());
    // Set after the path, since the load itself waits for the next CheckOnce.
    _isNeedGdInfoUpdate = true;
}

std::string NetworkManager::ProfileSession() const {
    return HttpPeer::Session();
}

std::string NetworkManager::StateInfo() const {
    if (ModeIs(EConnectMode::LocalOnline)) return "<color=#fff555>local online</color>";
    return _isOnline ? "<color=#00ff00>online</color>" : "<color=#ff5555>offline</color>";
}

bool NetworkManager::IsBattleOnNet() const {
    return BattleConnection::IsBattleOnNet();
}

bool NetworkManager::IsBattleOnline() const {
    return _battle->IsBattleOnline();
}

bool NetworkManager::IsBattleConnectionLost() const {
    return IsBattleOnNet() && _battle->Status() == BattleConnectionStatus::Disconnected;
}

void NetworkManager::ResetBattle() {
    _battle->ResetBattle();
}

// The lobby is null on a battle server, before InitLobby and after OnDestroy, and the pumps may be
// called at any of those times.
void NetworkManager::ProfileReceive() {
    if (_lobby) _lobby->ProfileProtocol().ProcessIncomingEvents(false);
}

void NetworkManager::ProfileSend() {
    if (_lobby) _lobby->ProfileProtocol().ProcessOutgoingEvents();
}

void NetworkManager::MatchMakerReceive() {
    if (_lobby) _lobby->MatchMakerProtocol().ProcessIncomingEvents(false);
}

void NetworkManager::MatchMakerSend() {
    if (_lobby) _lobby->MatchMakerProtocol().ProcessOutgoingEvents();
}

void NetworkManager::BattleReceive() {
    _battle->Receive(false);
}

void NetworkManager::BattleSend() {
    _battle->Send();
}

}  // namespace net
