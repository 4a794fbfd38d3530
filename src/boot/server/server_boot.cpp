/*
 * Starts a dedicated battle server in one chain of awaited steps. Run wraps BootBattle, which
 * reads the deployment's environment, makes the game object, optionally fetches further settings
 * from the scaler, then picks a map, takes ports and limits, and loads the world.
 * Environment::Current is the state that the steps share, so whatever depends on a setting must
 * come after the step that reads it. Failures are thrown, and Run turns them into a failing exit
 * code.
 */
#include "boot/server/server_boot.h"

#include "core/bundles/bundle_manager.h"
#include "core/game/state_manager.h"
#include "engine/frame/frame_loop.h"
#include "engine/platform/http.h"
#include "engine/text/parse.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/runtime/environment.h"
#include "gamedata/storage/battle_storage.h"
#include "gamedata/storage/game_storage_settings.h"
#include "net/diagnostics/syslog_client.h"
#include "net/game/game.h"
#include "net/manager/battle_server_supervisor.h"
#include "net/manager/maps.h"
#include "net/manager/network_manager.h"
#include "services/metrics/stovelog_integration.h"
#include "tools/server/test_console.h"

namespace boot {
namespace {

// Five frames a second make a frame of 200 ms. BootBattle sets this before it fetches the
// environment and does not raise it again.
constexpr int kStartingFrameRate = 5;

Task<> FetchEnvironment() {
    Environment& environment = Environment::Current();
    Debug::LogBoot("[GameLoader] - BootBattle: Start Loading BattleServer Envs from {0}", environment.ScalerUrl);
    // The path is filled from what the deployment's environment has already supplied, so
    // ReadEnvFromDeployment must have run.
    const std::string url = Format("{0}/GetEnv/{1}/{2}/{3}/{4}", environment.ScalerUrl, environment.HostType,
                                   environment.HostName, environment.BattleMap, environment.LocalIp);
    Debug::LogBoot("[GameLoader] - BootBattle: Request Envs: {0}", url);
    const HttpClient client;
    const HttpResponse response = co_await client.Fetch(HttpRequest::Get(url));
    if (!response.IsSuccess()) {
        throw std::runtime_error(Format("[GameLoader] - BootBattle: {0} Error -> {1}",
                                        response.Outcome == EHttpOutcome::Answered ? "HTTP" : "Network",
                                        response.Error));
    }
    // The log gets the body only through MaskSecrets, while the reader below gets it whole.
    Debug::LogBoot("[GameLoader] - BootBattle: Receive environment json: {0}", Environment::MaskSecrets(response.Body));
    environment.ReadEnvFromJson(response.Body);
    SyslogClient::Init(SyslogClient::Protocol::Udp);
    // BootBattle has already run this once with the deployment's values; it is repeated so that
    // the fetched ones count.
    GameStorageSettings::Init();  // the scaler's document names the storages
}

/// A text that is no such number changes nothing.
template <class T>
bool TakeSetting(std::string_view name, const std::string& text, T& value) {
    const std::optional<T> parsed = TryParse<T>(text);
    if (!parsed) return false;
    value = *parsed;
    Debug::LogBoot("[GameLoader] - BootBattle: {0} from the environment: {1}", name, value);
    return true;
}

void SwitchServerAddresses(const Environment& environment) {
    using EServer = NetworkManagerSettings::EServer;
    // The comparison is exact, and a host type other than these two leaves the addresses as they
    // were.
    if (environment.HostType == "beta") NetworkManagerSettings::SwitchServerAddresses(EServer::Beta);
    if (environment.HostType == "twin") NetworkManagerSettings::SwitchServerAddresses(EServer::Twin);
}

void TakePortsAndLimits(const Environment& environment) {
    BattleServerLimits& limits = BattleServerLimits::Current();
    // The order gives each source its rank: the default first, then the battle port for both, then
    // the external port for itself. With a battle port of 7100 and no usable external one, both
    // become 7100; with an external one of 9000 they are 7100 and 9000; with only the external
    // one, the battle port keeps the default.
    limits.BattlePort = limits.ExternalBattlePort = BattleServerLimits::kDefaultPort;
    if (TakeSetting("port", environment.BattlePortOne(), limits.BattlePort))
        limits.ExternalBattlePort = limits.BattlePort;
    TakeSetting("external port", environment.ExternalBattlePortOne(), limits.ExternalBattlePort);
    TakeSetting("sessions limit", environment.BattleSessionsLimit, limits.BattleSessionsLimit);
    TakeSetting("minutes limit", environment.BattleMinutesLimit, limits.BattleMinutesLimit);
}

}  // namespace

void RegisterServerTypes(TypeRegistry& registry) {
    RegisterSharedTypes(registry);
    registry.Add<ServerBoot, tools::TestConsole>();
}

void ServerBoot::Describe(TypeBuilder<ServerBoot>& type) {
    type.Base<Boot>().Field("_startMap", &ServerBoot::_startMap);
}

Task<> ServerBoot::Run() {
    try {
        co_await BootBattle();
    } catch (const std::exception& error) {
        // Mends a failure that looks like a run: a server left up without a world would hang, its supervisor none the
        // wiser, so it ends with exit code 1 as a missing map does.
        EngineLog::Error(error.what());
        Application::Quit(EXIT_FAILURE);
    }
}

Task<> ServerBoot::BootBattle() {
    Debug::LogBoot("[GameLoader] - BootBattle");
    Environment& environment = Environment::Current();
    environment.ReadEnvFromDeployment();
    GameStorageSettings::Init();
    co_await BundleManager::Init(true);

    Debug::LogBoot("[GameLoader] - BootBattle: instantiateGame");
    // The object made here carries the network manager, so the Game::Network call must follow it.
    co_await InstantiateGame();
    Debug::LogBoot("[GameLoader] - BootBattle: instantiateGame DONE");
    Game::Network().InitBattleServer();
    FrameLoop::SetTargetFrameRate(kStartingFrameRate);
    // Without a scaler address the server runs on the deployment's settings alone.
    if (!environment.ScalerUrl.empty()) {
        co_await FetchEnvironment();
        StovelogIntegration::ConfigureAfterStart();
    }
    // Comes after the fetch, as do the storage, the map and the ports, so that the settings in the
    // scaler's document are the ones used.
    SwitchServerAddresses(environment);
    IBattleStorage::Create();  // throws here, and not inside the world, when the storage cannot be reached

    const MapInfo& map = ChooseMap();
    Debug::LogBoot("[GameLoader] - Start as Host on map: {0}", map.MapSceneName());
    TakePortsAndLimits(environment);
    Debug::LogBoot("[GameLoader] - BootBattle: map {0}, id {1}", map.MapSceneName(), map.Type().ToString());
    StateManager& states = Game::StateManager();
    // The world template and the additive switch are set on the manager before LoadWorld starts.
    states.SetWorld(AssetRef("templates/server_world"));
    states.LoadSyncAdditive = true;
    co_await states.LoadWorld(EntityType::None, EMapAppearance::Day, {}, map.MapSceneName(), {},
                              BattleConnectData::HostStartData, 0, false, {});
    tools::TestConsole::InstallFromSettings();
}

const MapInfo& ServerBoot::ChooseMap() const {
    Debug::LogBoot("[GameLoader] - BootBattle: Start Map: {0}", _startMap.ToString());
    const std::string& name = Environment::Current().BattleMap;
    if (name.empty()) {
        Debug::Log("[GameLoader] - BootBattle: Internal Map");
        return _startMap.RequiredInfo<MapInfo>();
    }
    Debug::Log("[GameLoader] - BootBattle: Map From Env");
    // The plain name wins, and the night scene is the fallback: "Harbor" is looked up as "Harbor",
    // then as "Harbor_Night". A name that already ends in _Night matches on the first try or not
    // at all, unless a scene with a doubled suffix exists.
    for (const std::string& scene : {name, name + "_Night"}) {
        if (const MapInfo* map = FindMapByScene(scene)) return *map;
    }
    throw std::runtime_error("[GameLoader] - BootBattle Map is not correct can not find map " + name +
                             "_Night on server");
}

}  // namespace boot
