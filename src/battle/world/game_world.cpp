/*
 * Carries one battle from loading to its end. On waking, the world publishes itself through `Game`
 * and sets up its storage and results; `Start` then spawns `Prepare`, which makes the pools, loads
 * the map and sets up the API before the world counts as ready for connection. Quitting,
 * restarting and moving to the next match share one path: pools are cleared, `CleanUp` ends the
 * server's world and this object, and the state manager takes over.
 */
#include "battle/world/game_world.h"

#include "battle/map/map.h"
#include "battle/pools/pools.h"
#include "battle/world/entities_world.h"
#include "core/bundles/bundle_manager.h"
#include "core/game/state_manager.h"
#include "core/settings/game_settings.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs.h"
#include "engine/render/mesh.h"
#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/matches/match_info.h"
#include "gamedata/storage/battle_storage.h"
#include "gamedata/storage/game_storage_settings.h"
#include "gamedata/world/map_info.h"
#include "modes/results/match_result_manager.h"

namespace battle {
namespace {

// Kept outside the world object, so that they can be set before it exists. `OfflineApiSource` is
// read in `Awake` and has to be set by then.
struct WorldHooks {
    std::function<Task<>()> AdditionalApiInit;
    std::function<Task<>()> ReplacedMapLoader;
    std::shared_ptr<IBattleProfileApi> OfflineApiSource;
};

// The loading bar, as the map's two scenes come in.
constexpr float kMapLoadBegins = 0.1f;
constexpr float kMapLoaded = 0.5f;
constexpr float kEnvironmentLoaded = 0.8f;

void ReportMapProgress(float progress) {
    Game::StateManager().SetProgress(CoreGameLoadingStageKind::LoadingMap, progress);
}

// `name` is taken by value because the coroutine outlives the call. Progress within the scene is
// mapped to its share of the bar: an environment half loaded shows Lerp(0.5, 0.8, 0.5) = 0.65. A
// missing scene throws, which stops `Prepare` before the world is marked ready.
Task<Handle<Scene>> LoadMapScene(std::string name, ELoadMode mode, float fromProgress, float toProgress) {
    const auto operation = co_await BundleManager::LoadSceneAsync(
        name, true, mode, [=](float progress) { ReportMapProgress(Lerp(fromProgress, toProgress, progress)); });
    if (!operation) throw std::runtime_error("There is no scene " + name);
    co_return operation->LoadedScene();
}

/// The variant of the environment that suits the player's graphics, of those that there are.
std::string ChooseEnvironmentScene(const MapInfo& map, const std::string& envSceneName) {
    std::vector<std::string> wanted{envSceneName, envSceneName + "_Low"};
    const ERenderQuality quality = Game::Settings()->RenderQuality;
    // The first name found in the catalogue wins. For "Dock" on low quality that means
    // Dock_LowMaximum, then Dock_Low, then Dock.
    if (quality == ERenderQuality::Low) wanted = {envSceneName + "_LowMaximum", envSceneName + "_Low", envSceneName};
    if (quality == ERenderQuality::Medium) wanted = {envSceneName + "_Low", envSceneName};
    const auto loadMapName = std::ranges::find_if(wanted, BundleManager::IsAssetExistInCatalog);
    // The day scene is the last resort and is not looked up here; if it is missing too,
    // `LoadMapScene` throws.
    return loadMapName != wanted.end() ? *loadMapName : map.GetMapAppearanceSceneName(EMapAppearance::Day);
}

void SilenceLogUnlessAskedFor() {
    if (Prefs::GetInt(GameSettings::Logs_ManuallyEnabled_Key, 0) == 1) {
        Debug::Log("[GameWorld] - Awake: Logs - Enabled Manually");
    } else {
        // Logged before the switch, as the line would be lost after it.
        Debug::Log("[GameWorld] - Awake: Logs - Disable In Game Mode");
        EngineLog::SetEnabled(false);
    }
}

std::shared_ptr<IBattleStorage> CreateBattleStorage() {
    if (GameStorageSettings::BattleStorage().Type == EStorageType::Disk) {
        Debug::LogError("[GameWorld] - Awake: EStorageType.Disk is unsupported for battle. Using ram instead");
    }
    return IBattleStorage::Create();
}

}  // namespace

void GameWorld::Describe(TypeBuilder<GameWorld>& type) {
    type.Field("_mobPhysicsMover", &GameWorld::_mobPhysicsMover);
}

void GameWorld::Internal::SetMap(GameWorld& world, battle::Map& map) {
    world._map = map;
}

void GameWorld::Internal::SetBattleProfileApi(GameWorld& world, std::shared_ptr<IBattleProfileApi> api) {
    world._battleProfileApi = std::move(api);
}

std::function<Task<>()>& GameWorld::AdditionalApiInit() {
    return Service<WorldHooks>().AdditionalApiInit;
}

std::function<Task<>()>& GameWorld::ReplacedMapLoader() {
    return Service<WorldHooks>().ReplacedMapLoader;
}

std::shared_ptr<IBattleProfileApi>& GameWorld::OfflineApiSource() {
    return Service<WorldHooks>().OfflineApiSource;
}

void GameWorld::Awake() {
    Time::SetScale(1);
    Game::Internal::SetWorld(*this);
    _lastSessionEnd = DateTime::UtcNow();
    _battleProfileApi = OfflineApiSource();
    _matchResultManager = std::make_shared<modes::MatchResultManager>();
    SilenceLogUnlessAskedFor();
    _battleStorage = CreateBattleStorage();
    // The map comes in as a `Single` load, which would otherwise take this object away with the
    // old scene.
    Scenes::KeepAcrossLoads(Owner());
    AwakeCore();
}

// Makes the server's world alone; the client's is not made here whatever the type.
void GameWorld::InitWorld(InitType initType) {
    if (initType != InitType::ClientOnly) _battleServerWorld = EntitiesWorld::CreateBattleWorld(false);
}

void GameWorld::Start() {
    Spawn(Prepare());
}

void GameWorld::Update() {
    _timeline.Update();
    UpdateCore();
}

void GameWorld::OnDestroy() {
    for (const auto& [mesh, bounds] : ChangedMeshesBounds) mesh->LocalBounds = bounds;
    // After `CleanUp` the server's world is already destroyed and this call does nothing. The
    // client's world ends here.
    EntitiesWorld::DestroyBattleWorld(_battleServerWorld.World());
    EntitiesWorld::DestroyBattleWorld(_clientBattleWorld.World());
}

Task<> GameWorld::Prepare() {
    _pools = std::make_shared<Pools>(*this);
    co_await LoadMap();
    co_await InitBattleApi();
    _readyToConnection = true;
    Debug::Log("[GameWorld] - World Ready for connection! Initializing world view");
    // The flag is set first and the call is guarded, so a view that fails to initialize does not
    // keep the world from taking connections.
    Guarded("Exception in game world view initialization", [this] { GameWorldReadyAction(); });
}

Task<> GameWorld::LoadMap() {
    Debug::LogBoot("GameWorld - LoadMap: loading {0}", Game::StateManager().WorldData.MapName);
    ReportMapProgress(kMapLoadBegins);
    co_await NextFrame();
    // Taking the loader out makes it good for one battle; the next gets the default again. The
    // local also keeps the function and its captures alive while its task is suspended.
    if (const auto replaced = std::exchange(ReplacedMapLoader(), nullptr)) {
        co_await replaced();  // which brings what scenes it wants
    } else {
        co_await DefaultMapLoader();
        LoadMatchScript();
    }
    co_await DelayFrames(3);  // for the map to start and register
    MemoryUse::ReturnUnused();
}

Task<> GameWorld::DefaultMapLoader() {
    // The map must come first: a `Single` load after the environment would unload it.
    co_await LoadMapScene(Game::StateManager().WorldData.MapName, ELoadMode::Single, kMapLoadBegins, kMapLoaded);
    co_await LoadEnvironment();
}

Task<> GameWorld::LoadEnvironment() {
    // A copy, so that the match and appearance stay the same across the waits below.
    const WorldStateEnterData world = Game::StateManager().WorldData;
    // The environment is looks alone, made of parts that a server build has no types for: loaded on a world without
    // a client it would fail the map load, and the world would never take a connection.
    if (!_clientBattleWorld.IsValid()) co_return;

    const auto& map = world.MatchId.RequiredInfo<MatchInfo>().MapId().RequiredInfo<MapInfo>();
    const std::string& envSceneName = map.GetMapAppearanceSceneName(world.Appearance);
    if (envSceneName.empty()) co_return;
    const Handle<Scene> loaded = co_await LoadMapScene(ChooseEnvironmentScene(map, envSceneName), ELoadMode::Additive,
                                                       kMapLoaded, kEnvironmentLoaded);
    Scenes::SetActive(*loaded);
    co_await NextFrame();
    // The scene may have been unloaded during the wait, so the handle is checked again before use.
    if (loaded) Scenes::SetActive(*loaded);
}

/// A match may bring a scene of its own to the map: a mission's cast, or a lesson's hints.
void GameWorld::LoadMatchScript() const {
    if (!_clientBattleWorld.IsValid()) return;  // a script sets a scene up for the eyes of a client
    // The match's raw id as at least four hex digits: 47 gives missions/002F. A match without such
    // a scene is normal and loads nothing.
    const std::string scene = Format("missions/{0:X4}", Game::StateManager().WorldData.MatchId.RawUid());
    if (Scenes::Exists(scene)) Scenes::Load(scene, ELoadMode::Additive);
}

// Switches both directions together, so that calls to the server and messages to the client use
// the same local pair.
void GameWorld::ResetApiToLocal() {
    ClientApi = _localBattleClientApi;
    Game::SetBattleApi(_localBattleApi);
}

void GameWorld::HardQuit() {
    // A second request while quitting is ignored, so the lobby is not loaded twice.
    if (std::exchange(_isQuiting, true)) return;
    Debug::Log("[GameWorld] - HardQuit: Immediate quit");
    ClearPools();
    OnQuitBattle();
}

void GameWorld::Restart(bool isForceOffline) {
    ClearPools();
    OnRestart(isForceOffline);
}

void GameWorld::LoadNextMatch(const MatchInfo* info) {
    ClearPools();
    OnLoadNextMatch(info);
}

void GameWorld::ClearPools() {
    // There are no pools yet if the battle ends before `Prepare` has run.
    if (_pools) Pools::Internal::ClearPools(*_pools);
}

void GameWorld::OnQuitBattle() {
    CleanUp();
    // Spawned globally because `CleanUp` has just destroyed the object that would otherwise own
    // the task.
    SpawnGlobal(Game::StateManager().LoadLobby());
}

void GameWorld::OnRestart(bool isForceOffline) {
    CleanUp();
    Game::StateManager().ReloadBattle(isForceOffline);
}

void GameWorld::OnLoadNextMatch(const MatchInfo* info) {
    CleanUp();
    Game::StateManager().LoadNextMatch(info);
}

void GameWorld::CleanUp() {
    EntitiesWorld::DestroyBattleWorld(_battleServerWorld.World());
    Owner().Destroy();  // no scene load would
}

}  // namespace battle
