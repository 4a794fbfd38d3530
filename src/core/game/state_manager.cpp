/*
 * Takes the game into the lobby or into a match, as coroutines that report their progress on the
 * way. Both flows pass through an empty scene and a memory cleanup before they load what they are
 * for. LoadWorld stores the match's data first, because its flow reads it from the members.
 * RunToItsEnd detaches a flow from its caller, so that a load once begun is not left halfway.
 */
#include "core/game/state_manager.h"

#include "core/bundles/asset_refs.h"
#include "core/game/game.h"
#include "core/settings/game_settings.h"
#include "engine/platform/device.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/matches/match_info.h"

namespace core {
namespace {

constexpr auto kLastMatchKey = "LastMatchId";
constexpr float kFirstProgress = 0.1f;
constexpr float kLobbySceneProgress = 0.2f;
constexpr float kFarewellSeconds = 1;   // for the battle to say goodbye to its server
constexpr float kSettleSeconds = 0.2f;  // for the lobby to build its screens

void LogMemory(std::string_view moment) {
    // Leaves before measuring, so the figures cost nothing when boot logging is off.
    if (!Debug::IsOn(Modules::Boot)) return;
    const auto [reserved, allocated, unused] = MemoryUse::Measure().Megabytes();
    const Scene* first = Scenes::First();
    Debug::LogBoot("[StateManager] - Clear: {0} Clear {1}", moment, first ? first->Name() : std::string());
    Debug::LogBoot("Reserved: {0:F2} MB", reserved);
    Debug::LogBoot("Allocated: {0:F2} MB", allocated);
    Debug::LogBoot("Unused: {0:F2} MB", unused);
}

// The name and callback are taken by value, so the coroutine owns them while it is suspended and a
// caller may pass temporaries. A load that reports false becomes an exception, which stops the
// whole flow.
Task<> LoadRequiredScene(std::string name, ELoadMode mode, Callback<float> progress = {}) {
    if (!co_await BundleManager::LoadSceneAsync(name, true, mode, progress))
        throw std::runtime_error("The scene " + name + " did not load");
}

/// A failure goes to the one who waits, or into the log when that one is gone.
Task<> Relay(Task<> flow, std::weak_ptr<CompletionSource<>> waiter) {
    try {
        co_await flow;
        // Locked only after the flow has ended, since the waiter may leave while it runs; a
        // success then has nobody to tell.
        if (const auto done = waiter.lock()) done->SetResult(true);
    } catch (...) {
        const auto done = waiter.lock();
        if (!done) throw;
        done->SetError(std::current_exception());
    }
}

}  // namespace

bool WorldStateEnterData::IsOfflineGame() const {
    // Any other host is online, and the match info is not consulted. On the offline host, a game
    // without local online mode is offline at once; with it, the match's LaunchOffline decides.
    if (StartData.Host != StateManager::OfflineHostName) return false;
    return !IsLocalOnlineMode || StartData.MatchType.RequiredInfo<MatchInfo>().LaunchOffline();
}

void StateManager::Describe(TypeBuilder<StateManager>& type) {
    type.Field("_world", &StateManager::_world)
        .Field("BotsAmount", &StateManager::BotsAmount)
        .Field("TeamId", &StateManager::TeamId);
}

Task<> StateManager::LoadLobby() {
    return RunToItsEnd(EnterLobby());
}

Task<> StateManager::LoadWorld(EntityType matchId, EMapAppearance appearance, std::string publicId, std::string mapName,
                               EGameMode mode, BattleConnectData data, uint32_t offlineModeXpPool,
                               bool isLocalOnlineMode, StatsStore statsStore) {
    CurrentLoadKind = LoadKind::LoadCoreGame;
    SetLastMatchId(matchId);
    // The id is moved into the connect data and copied from there, so this must stand before
    // `data` is itself moved into `WorldData`.
    LocalProfilePid = data.PublicId = std::move(publicId);
    LastKnownStatsStore = statsStore;
    WorldData = {matchId, std::move(mapName), mode, std::move(data), offlineModeXpPool, isLocalOnlineMode, appearance};
    return RunToItsEnd(EnterWorld());
}

Task<> StateManager::RunToItsEnd(Task<> flow) {
    // Only this coroutine owns the source, as Relay holds it weakly. If the caller drops the task
    // the source dies with it, while the spawned flow runs on.
    const auto done = std::make_shared<CompletionSource<>>();
    Spawn(Relay(std::move(flow), done));
    co_await done->Result();
}

Task<> StateManager::EnterLobby() {
    using Stage = MetaGameLoadingStageKind;
    CurrentLoadKind = LoadKind::LoadMetaGame;
    SetProgress(Stage::StopTheWorld, kFirstProgress);
    co_await Delay(kFarewellSeconds);
    SetProgress(Stage::LoadMainMenu, kLobbySceneProgress);
    // Replaces the old scene with an empty one first, so that ClearMemory can free it before the
    // lobby is loaded.
    co_await LoadRequiredScene(std::string(kEmptyScene), ELoadMode::Single);
    co_await ClearMemory();
    co_await LoadRequiredScene(std::string(kLobbyScene), ELoadMode::Single, [this](float done) {
        // Maps the scene's own progress onto what remains of the bar: half loaded gives 0.2 + 0.8
        // * 0.5 = 0.6.
        SetProgress(Stage::LoadMainMenu, Lerp(kLobbySceneProgress, 1, done));
    });
    Game::Settings()->SetRenderQualityOptions(ERenderQuality::Lobby);
    // The bar may already be full here, but Finish is reported only after this wait.
    co_await Delay(kSettleSeconds);
    SetProgress(Stage::Finish, 1);
}

Task<> StateManager::EnterWorld() {
    Debug::Log("[StateManager] - LoadWorld: match:{0} player:{1} map:{2} isOffline:{3}", WorldData.MatchId,
               LocalProfilePid, WorldData.MapName, WorldData.IsOfflineGame());
    SetProgress(CoreGameLoadingStageKind::InitWorld, kFirstProgress);
    // Additive puts the empty scene beside those already loaded, Single replaces them.
    co_await LoadRequiredScene(std::string(kEmptyScene), LoadSyncAdditive ? ELoadMode::Additive : ELoadMode::Single);
    co_await ClearMemory();
    const ObjectTemplate world = co_await LoadAssetTyped<ObjectTemplate>(_world);
    // The error travels through Relay to whoever awaits LoadWorld, or to the log.
    if (!world) throw std::runtime_error("The catalogue has no world " + _world.AddressableName());
    world.Instantiate();
    // The lobby sets its own quality level, so a match has to apply the one kept in the settings
    // again.
    Game::Settings()->SetRenderQualityOptions(Game::Settings()->RenderQuality);
}

Task<> StateManager::ClearMemory() {
    co_await NextFrame();  // by which the old scene's objects, and the assets that only they held, are freed
    LogMemory("Before");
    // Stands between the two log calls, so that their figures show what was given back.
    MemoryUse::ReturnUnused();
    LogMemory("After");
    co_await NextFrame();
}

bool StateManager::IsLoading() const {
    // Both bounds are exclusive: stage 0 and anything from Finish upwards count as not loading.
    return _stage > 0 && _stage < static_cast<uint32_t>(CoreGameLoadingStageKind::Finish);
}

EntityType StateManager::LastMatchId() const {
    // Only the low 16 bits of the stored number are kept, so 65537 would read as 1. Ids written by
    // SetLastMatchId come from RawUid.
    return EntityType(static_cast<uint16_t>(Prefs::GetInt(kLastMatchKey)));
}

void StateManager::SetLastMatchId(EntityType match) {
    Prefs::SetInt(kLastMatchKey, match.RawUid());
}

void StateManager::Report(uint32_t stage, float progress) {
    // Stage and progress are stored before the listeners are called, so one that asks IsLoading
    // gets the new answer. Progress is held within 0 to 1: 1.3 becomes 1.
    _stage = stage;
    _overallProgress = Clamp01(progress);
    RaiseProgressChanged();
}

/// A failing listener is logged and the load goes on.
void StateManager::RaiseProgressChanged() {
    ProgressChanged.FireGuarded();
}

}  // namespace core
