/*
 * Ties a client's run together: it gives access to the network manager and the profile, counts
 * play time and starts battles. Awake fills the slot behind Ref and hooks the state manager's
 * reload and next-match requests to RequestNewBattle_OnBattleReload. That picks a match and either
 * plays it through StartOfflineMatch or asks the match maker in RequestOnlineBattle, which ends in
 * SwitchStateToBattle. Both ways load the world through LoadBattleWorld; when no match follows,
 * the battle is left.
 */
#include "net/game/game.h"

#include "battle/world/game.h"
#include "battle/world/game_world.h"
#include "battle_protocol/client/battle_client_distributor.h"
#include "core/game/state_manager.h"
#include "engine/frame/runtime.h"
#include "engine/frame/time.h"
#include "engine/random.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "gamedata/storage/battle_storage_ram.h"
#include "net/diagnostics/fps_meter.h"
#include "net/game/game_data_provider.h"
#include "net/game/offline_battle.h"
#include "net/manager/network_manager.h"
#include "services/analytics/analytics.h"

namespace net {
namespace {

struct GameSlot {
    Handle<Game> Instance;
};

/// Null when a group that is played in order has no more.
const MatchInfo* MatchAfter(const MatchInfo& current) {
    constexpr int kMaxDraws = 10;
    constexpr int kRandomGroup = 1, kFirstOrderedGroup = 8, kLastOrderedGroup = 13;
    const MatchGroupInfo* group = current.Group();
    if (!group) return &current;
    const int kind = group->Type().SubCategory();
    if (kind == kRandomGroup) {
        const auto available = group->GetAvailableMatches({});
        // The draws are limited because a group that holds only the current match could never
        // yield another. After ten misses the current match is played again.
        for (int draw = 0; draw < kMaxDraws && !available.empty(); ++draw) {
            const MatchInfo* drawn = available[Random::Range(0, static_cast<int>(available.size()))];
            if (drawn != &current) return drawn;
        }
    } else if (kind >= kFirstOrderedGroup && kind <= kLastOrderedGroup) {
        // In a group of five, index 3 leads to index 4, and index 4 to null, on which the caller
        // leaves the battle.
        return current.Index() + 1 < group->MatchesCount() ? &(*group)[current.Index() + 1] : nullptr;
    }
    return &current;
}

bool MustPlayOffline(const MatchInfo& match) {
    // One reason is enough. The level limit is inclusive: with a limit of 3, a player of level 3
    // plays offline and one of level 4 may go online.
    return match.LaunchOffline() || !Game::Network().IsOnline() ||
           Game::ProfileCache().Stats().Level() <= Game::Info().Matches().OfflineModeForLevelsBefore() ||
           NetworkManagerSettings::ConnectMode() == EConnectMode::LocalOnline;
}

void LeaveBattle() {
    if (const Handle<GameWorld> world = Game::World()) world->HardQuit();
}

}  // namespace

void Game::Describe(TypeBuilder<Game>& type) {
    type.Field("CustomPort", &Game::CustomPort).Field("_fpsMeter", &Game::_fpsMeter);
}

Game::Game() = default;
Game::~Game() = default;

Game* Game::Ref() {
    return Service<GameSlot>().Instance;
}

NetworkManager& Game::Network() {
    const Game* game = Ref();
    // Before Awake has filled the slot, the manager is looked up afresh on each call.
    return game && game->_networkManager ? *game->_networkManager : *Handle<NetworkManager>(NetworkManager::Find());
}

Handle<GameWorld> Game::World() {
    return battle::Game::World();
}

std::shared_ptr<IBattleApi> Game::BattleApi() {
    return battle::Game::BattleApi();
}

BattleClientDistributor& Game::BattleDistributor() {
    return battle::Game::BattleClientDistributor();
}

const PlayerProfile& Game::ProfileCache() {
    const Game* game = Ref();
    // Falls back to the lobby service's cache, the same one that Awake borrows, so callers need
    // not wait for the component.
    return game && game->_profileCache ? *game->_profileCache : lobby_service::Game::Internal::GetProfileCacheRef();
}

uint16_t Game::MatchPlayed() {
    return Ref() ? Ref()->_matchPlayed : 0;
}

int Game::FPS() {
    return Ref() && Ref()->_fpsMeter ? Ref()->_fpsMeter->FPS() : 0;
}

void Game::Awake() {
    Service<GameSlot>().Instance = this;
    _networkManager = NetworkManager::Find();
    _dataProvider = std::make_unique<GameDataProvider>();
    Analytics::SetGameDataProvider(_dataProvider.get());
    _stopwatchTime = Time::RealPrecise() + 1;

    // Borrowed: the local host lasts as long as the run.
    _profileCache = &lobby_service::Game::Internal::GetProfileCacheRef();
    // The empty first pointer makes a shared pointer that owns nothing, so dropping the last copy
    // does not delete the host's API.
    GameWorld::OfflineApiSource() = {std::shared_ptr<void>(), &lobby_service::Game::LocalBattleProfileApi()};
    BattleDistributor().TakeResultsAction.Connect(this, &Game::BattleResultsMediator);
    // The two requests share one method: a reload plays the last match again, the other moves on
    // to the given match or, if that is null, to the one that follows.
    StateManager().ProcessReloadRequest = {
        this, [this](bool isForceOffline) { RequestNewBattle_OnBattleReload(isForceOffline, false, nullptr); }};
    StateManager().ProcessLoadNextMatchRequest = {
        this, [this](const MatchInfo* match) { RequestNewBattle_OnBattleReload(false, true, match); }};
}

void Game::Update() {
    if (!_profileCache || _stopwatchTime >= Time::RealPrecise()) return;
    _profileCache->UpdateTimeInGame(1);
    // Moves on by one second instead of jumping to the present, so after a frame of three seconds
    // the next frames catch up one second each and no play time is lost.
    ++_stopwatchTime;
}

void Game::BattleResultsMediator(const BattleResults&) {
    // The sync is not awaited, so the match is counted whatever comes of it.
    static_cast<void>(ProfileApi().SyncProfile());
    ++_matchPlayed;
}

void Game::SwitchStateToBattle() {
    // A second request during a load or a battle is dropped, so two worlds are never loaded on top
    // of each other from here.
    if (StateManager().IsLoading() || World()) {
        return Debug::LogWarning("[Game] - SwitchStateToBattle: StateManager Already loading something. Do nothing");
    }
    BattleConnectData data = MatchMakerCache().LastBattleDataReceived();
    // A custom port other than 0 replaces the match maker's. It changes a copy, so the cached data
    // keeps its own port.
    if (Ref() && Ref()->CustomPort != 0) data.Port = Ref()->CustomPort;
    const EMapAppearance appearance = MatchMakerCache().CheatEnv().value_or(data.Environment);
    SpawnGlobal(LoadBattleWorld(std::move(data), appearance, OfflineXpPool()));
}

void Game::StartOfflineMatch(const MatchInfo& matchInfo, std::optional<EMapAppearance> appearance) {
    const uint8_t level = ProfileCache().Stats().Level();
    const BattleData battle =
        OfflineMatchRecord(matchInfo, level, appearance.value_or(MatchMakerCache().Environment()));
    BattleStorageRam::SetMatch(battle);
    const ClientIdentity me = ClientIdentity::Current();
    lobby_service::Game::AnalyticsOfflineBattleStart(0, battle, ProfileCache(), me.InstallId, me.ProtocolVersion,
                                                     me.AppVersion, me.AppKey, me.AdvertisingId, me.SessionKey,
                                                     me.ContractKey);
    SpawnGlobal(LoadBattleWorld(OfflineConnectData(battle, level), battle.MatchSetting.Appearance(), OfflineXpPool()));
}

void Game::RequestNewBattle_OnBattleReload(bool isForceOffline, bool loadNextMatch, const MatchInfo* info) {
    Debug::Log("[Game] - RequestNewBattle_OnBattleReload: Try Restart Match");
    // The player's tier has risen above the last one known to the state manager, so the battle is
    // left even if a certain match was asked for.
    if (StateManager().LastKnownStatsStore.Tier() < ProfileCache().Stats().Tier()) return LeaveBattle();

    const MatchInfo* match = info;
    // A match passed in wins over loadNextMatch, which matters only when none is given.
    if (!match) {
        const auto& last = StateManager().LastMatchId().RequiredInfo<MatchInfo>();
        match = loadNextMatch ? MatchAfter(last) : &last;
    }
    if (!match) return LeaveBattle();
    if (isForceOffline || MustPlayOffline(*match)) return StartOfflineMatch(*match);
    Spawn(RequestOnlineBattle(*match));
}

// The chosen match is asked for, not the last one: a next match that brought the same one again would be no next.
// A start that must wait for more players is asked again once the wait is over, or the player would stay put.
Task<> Game::RequestOnlineBattle(const MatchInfo& match) {
    const EntityType matchId = match.Type();
    const ClientIdentity me = ClientIdentity::Current();
    while (true) {
        // Set anew on each round, so that a cancelled call, which assigns nothing, ends up on the
        // failure path below.
        ApiResponse response = EMessageStatus::NetworkFail;
        try {
            response = co_await MatchMakerApi().StartMatch(
                matchId, PublicId::Parse(ProfileCache().PublicId()), EPrivateMode::Public, me.InstallId,
                me.ProtocolVersion, me.AppVersion, me.AppKey, me.AdvertisingId, me.AppsFlyerId, me.SessionKey,
                me.ContractKey, LocalPlayerRecord(match).GetHashCode(), kDefaultCountry);
        } catch (const Cancelled&) {  // NOLINT(bugprone-empty-catch): the client has gone offline meanwhile
        }
        if (!response.IsOk()) {
            LogError(response.Status);
            // With the battle already gone there is nothing to quit, and the screen would stay empty.
            if (!World()) co_await StateManager().LoadLobby();
            // Does nothing if the lobby was loaded just above and there is still no world.
            co_return LeaveBattle();
        }
        const uint8_t prepareTime = MatchMakerCache().LastBattleDataReceived().PrepareTime;
        // With a prepare time of 5, the loop waits five seconds of unscaled time and sends the
        // request again; only an answer with 0 leads on to the battle.
        if (prepareTime == 0) break;
        Debug::Log(
            "[Game]-[RequestNewBattle_OnBattleReload] Match maker return result Ok, wait for {0} sec prepare time",
            prepareTime);
        co_await DelayUnscaled(prepareTime);
    }
    Debug::Log("[Game]-[RequestNewBattle_OnBattleReload] Match maker return result Ok");
    // Takes its connection data from the same cache entry that the last answer's prepare time was
    // read from.
    SwitchStateToBattle();
}

}  // namespace net
