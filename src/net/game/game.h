#pragma once

#include "core/game/game.h"
#include "gamedata/records/battle_results.h"
#include "lobby_service/host/game.h"
#include "lobby_service/host/match_maker_cache.h"
#include "lobby_service/host/profile_client_distributor.h"
#include "net/layer.h"
#include "profile/player/player_profile.h"

namespace battle {
class GameWorld;
}
namespace battle_protocol {
class BattleClientDistributor;
class IBattleApi;
}  // namespace battle_protocol

namespace net {

class FPSMeter;
class GameDataProvider;
class NetworkManager;

/// The client's top-level object: the way to every service, and the rules for entering and repeating battles.
/// The shortcuts work as soon as the game object (templates/game) exists.
class Game : public core::Game {
public:
    static void Describe(TypeBuilder<Game>& type);

    Game();
    ~Game() override;

    static NetworkManager& Network();
    /// Null outside a battle.
    static Handle<GameWorld> World();
    /// Null outside a battle.
    static std::shared_ptr<IBattleApi> BattleApi();
    static battle_protocol::BattleClientDistributor& BattleDistributor();

    static const PlayerProfile& ProfileCache();
    static IProfileApi& ProfileApi() { return lobby_service::Game::ProfileApi(); }
    static ProfileClientDistributor& ProfileDistributor() { return lobby_service::Game::ProfileDistributor(); }
    static LastMessageResult LastProfileMessageResult() { return lobby_service::Game::LastProfileMessageResult(); }

    static IMatchMakerApi& MatchMakerApi() { return lobby_service::Game::MatchMakerApi(); }
    static lobby_service::MatchMakerCache& MatchMakerCache() { return lobby_service::Game::MatchMakerCache(); }
    static LastMessageResult LastMatchMakerMessageResult() {
        return lobby_service::Game::LastMatchMakerMessageResult();
    }

    /// The battles whose results have come in this run.
    static uint16_t MatchPlayed();
    static int FPS();

    /// Enters the battle that the match maker named last.
    static void SwitchStateToBattle();
    /// Starts a battle inside this process, without the match maker. The appearance defaults to the match maker's.
    static void StartOfflineMatch(const MatchInfo& matchInfo, std::optional<EMapAppearance> appearance = {});

    /// Repeats the last match, or goes on to the next one or to `info`.
    void RequestNewBattle_OnBattleReload(bool isForceOffline, bool loadNextMatch, const MatchInfo* info);

    void Awake() override;
    void Update() override;

    /// Unless 0, it replaces the port that the match maker names.
    uint16_t CustomPort = 0;

protected:
    /// Null before the boot has made the object.
    static Game* Ref();

private:
    void BattleResultsMediator(const BattleResults& results);
    Task<> RequestOnlineBattle(const MatchInfo& match);

    std::unique_ptr<GameDataProvider> _dataProvider;
    Handle<NetworkManager> _networkManager;  // the one of the loaded scene
    Handle<FPSMeter> _fpsMeter;
    PlayerProfile* _profileCache = nullptr;  // the local profile host's, which lasts the run; taken when awake
    uint16_t _matchPlayed = 0;
    double _stopwatchTime = 0;
};

}  // namespace net
