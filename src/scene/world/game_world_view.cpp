// The client's battle world: its worlds, its events, and the ways out of it.

#include "scene/world/game_world_view.h"

#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "battle_protocol/client/battle_client_distributor.h"
#include "battle_protocol/client/client_update_system.h"
#include "battle_protocol/messages/battle_client_api_transcoder.h"
#include "core/entities/async_systems.h"
#include "core/game/state_manager.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "framework/messages/binary_loop_back.h"
#include "gamedata/records/battle_profile_api.h"
#include "hud/screen/player_ui.h"
#include "hud/screen/world_ui.h"
#include "modes/results/match_result_manager.h"
#include "modes/session/game_mode_data.h"
#include "net/manager/network_manager_settings.h"
#include "scene/camera/player_controller.h"
#include "scene/game/game_view.h"
#include "scene/world/view_pools.h"

namespace scene {
namespace {

constexpr float kLongestPause = 39;  // real seconds, after which the server has given the player up
constexpr uint8_t kLeaversPlace = 8;

/// The way of a server's messages to a client in the same process: encoded, held for a frame, and decoded again.
struct LocalClientLink : Pinned {
    // A message goes from the transcoder through the compressor into the loop-back, and on reading
    // returns through the same two to the transcoder, which passes it to the distributor. The
    // parts hold each other's addresses, so the link must stay where it was built.
    LocalClientLink() {
        Compressor.SetSender(&LoopBack);
        LoopBack.SetReceiver(&Compressor);
        Compressor.SetReceiver(&Transcoder);
    }

    BinaryLoopBack LoopBack;
    Lz4MessageCompressionTransceiver Compressor;
    BattleClientApiTranscoder<> Transcoder{&Compressor, &battle::Game::BattleClientDistributor()};
};

bool IsOfflineBattle() {
    return core::Game::StateManager().WorldData.IsOfflineGame();
}

// The record is taken from the player's present state, and the three fields set afterwards must
// come after NewRecord. The place is 8 whatever the player's standing was.
BattleResults ResultsOfALeaver(const GameModeData& game, const PlayerData& player) {
    BattleResults results = modes::MatchResultManager::NewRecord(game, player);
    results.MatchId = game.MatchId().RawUid();  // the client's copy of the player does not carry the match
    results.WinState = EWinState::Leave;
    results.Place = kLeaversPlace;
    return results;
}

}  // namespace

void GameWorldView::Describe(TypeBuilder<GameWorldView>& type) {
    type.Base<GameWorld>()
        .Field("_worldUI", &GameWorldView::_worldUI)
        .Field("_assets", &GameWorldView::_assets)
        .Field("_playerControllerPrefab", &GameWorldView::_playerControllerPrefab)
        .Field("_playerUIPrefab", &GameWorldView::_playerUIPrefab);
}

// The cast also gives null when the current world is of another kind.
GameWorldView* GameWorldView::Current() {
    return dynamic_cast<GameWorldView*>(battle::Game::World().Get());
}

void GameWorldView::AwakeCore() {
    constexpr int kDaysUntilKnown = 30;
    // A date far ahead keeps OnPause from taking the battle for finished before UpdateCore has
    // learned the real end.
    _battleEndTimeUtc = DateTime::UtcNow() + TimeSpan::FromDays(kDaysUntilKnown);
    // The world UI lies inside the world's own object, which the base keeps across loads, and goes along with it.
    if (_worldUI) _worldUIGameObject = &_worldUI->Owner();
    // Connected before InitWorld, so that a ready signal raised while the worlds are being made is
    // not missed.
    GameWorldReadyAction.Connect(this, &GameWorldView::FinalSetup_OnGameWorldReady);

    // Any one of the three puts the server into this process; otherwise the client joins one
    // elsewhere.
    const bool hostsTheServer = IsOfflineBattle() || NetworkManagerSettings::StartAsBattleHost() ||
                                NetworkManagerSettings::ConnectMode() == EConnectMode::LocalOnline;
    InitWorld(hostsTheServer ? InitType::ServerAndClient : InitType::ClientOnly);
}

void GameWorldView::InitWorld(InitType initType) {
    GameWorld::InitWorld(initType);
    // Without a client world there is no session system either, and the getters for the local
    // player answer with null values and team 0.
    if (initType == InitType::ServerOnly) return;
    EntityWorld& client = EntitiesWorld::CreateBattleWorld(true);
    _clientBattleWorld = client;
    _localSessionSystem = client.GetExistingSystem<ClientUpdateSystem>();
    // The distributor belongs to the game and not to this world, so results left from an earlier
    // battle would otherwise still be there.
    battle::Game::BattleClientDistributor().ClearResults();
}

std::shared_ptr<IBattleClientApi> GameWorldView::InitBattleClientApi() {
    const auto link = std::make_shared<LocalClientLink>();
    // InitWorld must have made the client world by now, since its receiving system is what drains
    // the loop-back.
    auto& receive = *_clientBattleWorld.RequireWorld().GetExistingSystem<AsyncReceive>();
    receive.Receivers().Connect([link] { link->LoopBack.ReadMessages(); });
    // This pointer gives out the transcoder but shares ownership of the whole link. The receiver
    // above holds a share too, so neither side can be left with a destroyed part.
    return {link, &link->Transcoder};
}

PlayerController* GameWorldView::MainPlayerController() const {
    return _playerControllers.empty() ? nullptr : _playerControllers.front().Get();
}

PlayerUI* GameWorldView::MainPlayerUI() const {
    return MainPlayerController() ? MainPlayerController()->PlayerUI() : nullptr;
}

PlayerUI& GameWorldView::InstantiatePlayerUI() const {
    return _playerUIPrefab.Instantiate(nullptr, EActivation::Inactive).Require<PlayerUI>();
}

bool GameWorldView::LocalSessionExists() const {
    return EntitiesWorld::SessionExists(LocalSessionId());
}

Entity GameWorldView::LocalSession() const {
    return EntitiesWorld::GetGameSessionEntity(LocalSessionId());
}

const GameModeData& GameWorldView::LocalGame() const {
    return EntitiesWorld::GetGameSession(LocalSessionId());
}

// The server's own number for the match, as opposed to the fixed LocalSessionId under which the
// client keeps it. Results are handed on under the server's number.
uint16_t GameWorldView::RemoteSessionId() const {
    return LocalSessionExists() ? LocalGame().ServerSessionId() : 0;
}

Entity GameWorldView::LocalPlayer() const {
    return LocalSessionSystem() ? LocalSessionSystem()->Player() : Entity::Null;
}

PlayerId GameWorldView::LocalPlayerId() const {
    return LocalSessionSystem() ? LocalSessionSystem()->PlayerId() : PlayerId::Null;
}

uint8_t GameWorldView::LocalPlayerTeam() const {
    return LocalSessionSystem() ? LocalSessionSystem()->PlayerTeam() : 0;
}

PlayerData& GameWorldView::LocalPlayerData() const {
    return ClientEntityManager().GetComponentData<PlayerData>(LocalPlayer());
}

// Only the signal is raised here; unlike hits and deaths, a spawn is not passed to the
// controllers.
void GameWorldView::OnMobSpawn(Entity playerEntity, Entity mobEntity, const MobSpawnEvent& mobSpawn) const {
    MobSpawned(playerEntity, mobEntity, mobSpawn);
}

void GameWorldView::OnMobHit(Entity victimPlayer, Entity attackerPlayer, const HitComponent& hit) const {
    for (const auto& controller : _playerControllers) controller->OnMobHit(victimPlayer, attackerPlayer, hit);
    MobHit(victimPlayer, attackerPlayer, hit);
}

void GameWorldView::OnMobDie(Entity victimPlayer, Entity killerPlayer, Item weapon, Vec3 point,
                             const MobDeathEvent& mobDeathEvent) const {
    for (const auto& controller : _playerControllers) {
        controller->OnMobDie(victimPlayer, killerPlayer, weapon, point, mobDeathEvent);
    }
    // The weapon and the point go to the controllers alone; listeners get the two players and the
    // event.
    MobDied(victimPlayer, killerPlayer, mobDeathEvent);
}

void GameWorldView::UpdateCore() {
    const GameModeData& game = LocalGame();
    // The time left is turned into a moment on the clock, so that it still holds after a pause
    // without updates: 90 seconds left at 12:00:00 gives 12:01:30. Outside the game loop the last
    // value stays.
    if (game.State() == GameMode::EState::GameLoop) _battleEndTimeUtc = DateTime::UtcNow() + game.MatchTimeLeft();
}

// An online battle goes on without a player whose program rests.
void GameWorldView::OnPause(bool paused) {
    if (IsOfflineBattle()) return;
    // The first call only notes the time, even if it reports a resume, since there is no pause to
    // measure yet. After a pause at 100 s, a resume at 139 s plays on, because 39 is not above the
    // limit, and one at 140 s quits. A battle that has ended meanwhile quits after any length.
    if (paused || _lastPausedTime == 0) {
        _lastPausedTime = Time::Real();
    } else if (Time::Real() - _lastPausedTime > kLongestPause || DateTime::UtcNow() > _battleEndTimeUtc) {
        // The session may already be gone, hence the pointer. Once the state is Done,
        // RequestQuitOnLostConnect returns early and books no leave.
        if (GameModeData* game = EntitiesWorld::TryGetGameSession(LocalSessionId()))
            game->SetState(GameMode::EState::Done);
        HardQuit();
    }
}

void GameWorldView::RequestQuitOnLostConnect() {
    const GameModeData& game = LocalGame();
    // Without a session LocalGame gives an empty record, so taking the reference before this check
    // does no harm. A host is left out, as its server runs in its own program and there is no
    // connection to lose.
    if (!LocalSessionExists() || game.IsHost || game.State() == GameMode::EState::Done) return;
    // The popup asks again every 40 seconds; booking the leave each time would count one battle in the profile and in
    // analytics as many times, so it is booked once and the same results are handed on again.
    if (!_leaveResults) {
        const PlayerData& player = LocalPlayerData();
        _leaveResults = std::make_shared<BattleResults>(ResultsOfALeaver(game, player));
        // The task gets its own copies of the id and the results, because it may outlive this
        // world and the player's record.
        SpawnGlobal(ApplyLostConnectResults(BattleProfileApi(), player.Uid, *_leaveResults));
        modes::MatchResultManager::AnalyticsBattleFinish(player.Uid, game, player, *_leaveResults, EWinState::Leave,
                                                         "left");
    }
    battle::Game::BattleClientDistributor().TakeResults(*_leaveResults, game.ServerSessionId(),
                                                        game.BattleKey.ToString());
}

// It runs to its end also when the player leaves the battle meanwhile.
Task<> GameWorldView::ApplyLostConnectResults(std::shared_ptr<IBattleProfileApi> api, uint64_t uid,
                                              BattleResults results) {
    const Bytes rewards = co_await Linked(api.get()).ApplyResultsAsync(uid, results);
    Debug::Log("[GameWorldView] - ApplyLostConnectResults: for user {0} status: {1}", uid, rewards.size());
}

void GameWorldView::OnRequestQuit() {
    // The blackout's handle is kept in a member because OnQuitBattle needs it to lift the same
    // blackout after the world has been cleared.
    constexpr float kLongestQuit = 15;
    _leavingGame = true;
    GameView::ShowBlackout(kLongestQuit, _onQuitBlackoutHandle);
}

// As in the two methods below, the clearing comes before the base takes over, while the screens
// and the client's world can still be reached.
void GameWorldView::OnQuitBattle() {
    ClearWorld();
    GameView::DisableBlackout(_onQuitBlackoutHandle);
    GameWorld::OnQuitBattle();
}

void GameWorldView::OnRestart(bool isForceOffline) {
    ClearWorld();
    GameWorld::OnRestart(isForceOffline);
}

void GameWorldView::OnLoadNextMatch(const MatchInfo* info) {
    ClearWorld();
    GameWorld::OnLoadNextMatch(info);
}

// The screens go with the entities that they show; the rest of the battle goes with its scene.
void GameWorldView::ClearWorld() {
    for (const Handle<PlayerController>& controller : _playerControllers) {
        // A controller may have been destroyed already, or never have received a HUD, so both are
        // checked before the HUD is touched.
        if (!controller || !controller->PlayerUI()) continue;
        controller->PlayerUI()->Owner().SetActive(false);
        controller->PlayerUI()->Owner().Destroy();
    }
    // Switched off but not destroyed, as it is part of an object that outlives this battle's
    // scene.
    if (_worldUIGameObject) _worldUIGameObject->SetActive(false);
    // The routines stop before the entity world goes, or one of them could resume and reach for
    // entities that no longer exist.
    StopRoutines();
    EntitiesWorld::DestroyBattleWorld(_clientBattleWorld.World());
}

}  // namespace scene
