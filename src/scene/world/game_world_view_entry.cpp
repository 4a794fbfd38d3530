// The client's battle world: the local player's way in.

#include "battle/map/map.h"
#include "battle/mobs/mob_data.h"
#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "battle_protocol/messages/battle_api.h"
#include "core/game/state_manager.h"
#include "engine/audio/audio_source.h"
#include "framework/log/debug.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/settings/client_settings.h"
#include "hud/screen/world_ui.h"
#include "lobby_service/host/match_maker_cache.h"
#include "net/game/game.h"
#include "net/manager/network_manager.h"
#include "scene/camera/player_controller.h"
#include "scene/mobs/mob_view.h"
#include "scene/world/game_world_view.h"
#include "services/analytics/analytics.h"

namespace scene {
namespace {

constexpr int kWelcomeWaits = 40;    // of kAskAgain: 20 seconds
constexpr int kMobChecks = 80;       // kAskAgain apart
constexpr float kViewsTimeout = 40;  // seconds
constexpr float kAskAgain = 0.5f;    // seconds

// With 2, the first and second failed entries in a row restart the world and the third quits; an
// entry that succeeds sets the count back to 0.
constexpr int kRestartsBeforeGivingUp = 2;

void ReportProgress(CoreGameLoadingStageKind stage, float progress) {
    core::Game::StateManager().SetProgress(stage, progress);
}

}  // namespace

Task<> GameWorldView::FinalSetup_OnGameWorldReady() {
    // With the toggle on, loading is reported finished here, before the local player is set up.
    // Otherwise it stops at 0.99 until BeginPlay reports Finish.
    if (core::Game::Info().FeatureToggles().Battle_StartCameraSpan) {
        ReportProgress(CoreGameLoadingStageKind::LoadingMap, 1);
        co_await Delay(1);
        ReportProgress(CoreGameLoadingStageKind::Finish, 1);
    } else {
        ReportProgress(CoreGameLoadingStageKind::LoadingMap, 0.99f);
    }
    // A failure to show the rewards is logged and goes no further, so that it can't keep the
    // player out of the match.
    try {
        co_await _worldUI->Desktop().ShowMatchRewards();
    } catch (const std::exception& error) {
        Debug::LogException(error);
    }

    Debug::Log("[GameWorldView] - GetSession_OnGameWorldReady: ");
    const BattleConnectData& start = core::Game::StateManager().WorldData.StartData;
    if (start.SessionId == 0) {
        co_return Debug::Log(
            "[GameWorldView] - GetSession_OnGameWorldReady: Started without session id so just do nothing");
    }
    SendStartPlay(start.PublicId, start.SessionId, start.JoinKey);
    // Started, not awaited: this setup ends while the routine still waits for the session.
    StartRoutine(WaitAndSetupLocalPlayer());
}

Task<> GameWorldView::WaitAndSetupLocalPlayer() {
    // The order is fixed: the mob is asked for by the local player's id, which needs the session,
    // and a controller needs the mob. A failed wait goes to FailEntry before any controller is
    // made.
    if (!co_await WaitForWelcome()) co_return FailEntry("Common/Dict/CantCreateBattleSession");
    // False covers two cases: no mob came, or its two views were not there in time. Both end in
    // the same message.
    if (!co_await WaitForLocalMob()) {
        Debug::LogError("[GameWorldView] Can not find mob of player :( ");
        co_return FailEntry("Common/Dict/NotFindMobOfPlayer");
    }
    SpawnPlayerControllers();
    co_await NextFrame(EPhase::LateUpdate);  // in which they have placed their cameras
    BeginPlay();
}

Task<bool> GameWorldView::WaitForWelcome() {
    Debug::Log("[GameWorldView] - WaitAndSetupLocalPlayer: Waiting 20 sec for Welcome responce from server...");
    co_await Delay(kAskAgain);
    // The delay above is the first wait, so the loop adds at most 39: 40 times 0.5 seconds makes
    // the 20. The session is tested again below, since it may have come during the last delay.
    for (int waits = 1; !LocalSessionExists() && waits < kWelcomeWaits; ++waits) co_await Delay(kAskAgain);
    co_return LocalSessionExists();
}

Task<bool> GameWorldView::WaitForLocalMob() {
    Debug::Log(
        "[GameWorldView] - WaitAndSetupLocalPlayer: Get Welcome from server, started local session with player {0} ...",
        LocalPlayerId());
    SendReadyForSpawn();
    co_await NextFrame();
    co_await NextFrame();
    if (const auto api = battle::Game::BattleApi()) api->ReadyRespawn(LocalPlayerId());
    co_await Delay(kAskAgain);
    Debug::Log("[GameWorldView] - WaitAndSetupLocalPlayer: Waiting for mob sync ...");
    const auto hasMob = [this] { return EntitiesWorld::TryGetMobData(LocalPlayerId()) != nullptr; };
    // Up to 80 checks with 79 delays between them, 39.5 seconds, and the request is repeated
    // before each delay. The 80th failed check returns at once.
    for (int checks = 1; !hasMob(); ++checks) {
        if (checks >= kMobChecks) co_return false;
        SendReadyForSpawn();
        co_await Delay(kAskAgain);
    }
    Debug::Log("[GameWorldView] - Mob sync succesfull, get my local mob");

    // Both variants must be there. SpawnMobViewAsync makes the View1 one second, and only for a
    // spawn event with IsSpawn1stPersonView set.
    const auto hasViews = [this] {
        const Entity pawn = EntitiesWorld::GetMobFromId(LocalPlayerId());
        return MobView::FindMobView(pawn, ViewVariant::Default) && MobView::FindMobView(pawn, ViewVariant::View1);
    };
    // A view whose template cannot be made never comes: without a limit the player would wait on the loading screen
    // for ever, so this wait ends too and the entry is tried again.
    co_return co_await WaitUntilOrTimeout(hasViews, kViewsTimeout);
}

void GameWorldView::SendReadyForSpawn() const {
    Debug::Log("[GameWorldView] - Send Ready for spawn {0} ...", LocalPlayerId());
    if (const auto api = battle::Game::BattleApi()) api->ReadyRespawn(LocalPlayerId());
}

void GameWorldView::FailEntry(const std::string& messageKey) {
    // A reference into the state manager, since the raised count must still be there after
    // Restart.
    int32_t& attempts = core::Game::StateManager().EnterMatchAttemptsCount;
    if (attempts++ < kRestartsBeforeGivingUp) return Restart(true);
    attempts = 0;
    core::Game::LogError(core::Game::LocalizerFunc(messageKey));
    HardQuit();
}

void GameWorldView::SpawnPlayerControllers() {
    Debug::Log("[GameWorldView] - Spawn Player Controllers");
    if (!_playerControllers.empty()) return;
    for (const Entity entity : EntitiesWorld::EnumeratePlayers(LocalSessionId())) {
        auto& player = ClientEntityManager().GetComponentData<PlayerData>(entity);
        if (!player.IsLocal()) continue;
        player.SetIsConnected(true);
        // Made inactive, so that Init can hand over the world, entity and player first; the object
        // is activated further down, after InitUI.
        auto& controller =
            _playerControllerPrefab.Instantiate(nullptr, EActivation::Inactive).Require<PlayerController>();
        _playerControllers.emplace_back(controller);
        controller.Init(*this, entity, player);
    }
    DistributeScreenSpaceBetweenPlayerControllers();
    // Past this line there is at least one controller. The listener on this view's owner is
    // destroyed only after the test.
    if (_playerControllers.empty()) throw std::logic_error("There are no local players found in game!");

    Debug::Log("[GameWorldView] - Init Local Players {0}", _playerControllers.size());
    if (auto* listener = Owner().Get<AudioListener>()) listener->Destroy();
    // The cameras stay off through InitUI and activation. BeginPlay turns them on a frame later,
    // just after it leaves the map's camera.
    ForEachController([](PlayerController& controller) { controller.MainCamera().Owner().SetActive(false); });
    ForEachController(&PlayerController::InitUI);
    ForEachController([](PlayerController& controller) { controller.Owner().SetActive(true); });
    DistributeScreenSpaceBetweenPlayerControllers();
}

void GameWorldView::DistributeScreenSpaceBetweenPlayerControllers() const {
    using enum ViewportPart;
    if (_playerControllers.size() < 2) return;
    // Two players get halves, three or four get quarters; with three, BottomRight goes unused. The
    // loop's bound keeps a fifth controller from reading past the parts.
    const auto parts = _playerControllers.size() == 2 ? std::vector{Left, Right}
                                                      : std::vector{TopLeft, TopRight, BottomLeft, BottomRight};
    for (size_t index = 0; index < std::min(parts.size(), _playerControllers.size()); ++index) {
        _playerControllers[index]->SetViewport(parts[index]);
    }
}

void GameWorldView::ForEachController(const std::function<void(PlayerController&)>& action) const {
    // One guard holds the whole loop, so an exception from one controller skips those after it.
    Guarded("Setting up the local players", [&] {
        for (const Handle<PlayerController>& controller : _playerControllers) action(*controller);
    });
}

void GameWorldView::BeginPlay() {
    Guarded("Leaving the map's camera", [this] { Map()->DisableMapCamera(); });
    ForEachController([](PlayerController& controller) { controller.MainCamera().Owner().SetActive(true); });

    ReportProgress(CoreGameLoadingStageKind::Finish, 1);
    Debug::Log("[GameWorldView] - Init finished successfully");
    _worldUI->Desktop().HideMatchRewards();
    core::Game::StateManager().EnterMatchAttemptsCount = 0;
    // Set before ReadyForPlay, so that whatever the call reaches already sees the flag as true.
    _isReadyForPlay = true;
    ReadyForPlay(LocalPlayer());

    const WorldStateEnterData& entered = core::Game::StateManager().WorldData;
    // Find() is tested first, so Game::Network() is not asked without a manager. Offline, the
    // place stays empty.
    const std::string place = NetworkManager::Find() && Game::Network().IsOnline()
                                  ? Game::MatchMakerCache().LastBattleDataReceived().BattleKey.ToString()
                                  : "";
    Analytics::FPS::SetCollectState(Analytics::FPSState::Battle, place, entered.MapName);
    Analytics::UserProgressSlice();
}

}  // namespace scene
