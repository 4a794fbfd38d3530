#pragma once

#include "battle/ids/player_id.h"
#include "battle/shooting/hit_events.h"
#include "battle/world/game_world.h"
#include "battle/world/spawn_events.h"
#include "scene/layer.h"

namespace gamedata {
class BattleResults;
}
namespace battle {
class PlayerData;
}
namespace modes {
class GameModeData;
}
namespace hud {
class PlayerUI;
class WorldUI;
}  // namespace hud

namespace scene {

class PlayerController;
namespace pools {
class Assets;
}

/// The battle on a client: its own entity world beside the server's or alone, the local players' way in, and the
/// events that the HUD and the tutorial follow.
class GameWorldView final : public GameWorld {
public:
    static void Describe(TypeBuilder<GameWorldView>& type);

    /// Null outside a battle.
    static GameWorldView* Current();

    WorldUI& UI() const { return *_worldUI; }
    pools::Assets& Assets() const { return *_assets; }
    // The pooled views, passed on to the pools.
    template <class T, class Pools = pools::Assets>
    T& GetView(const ObjectTemplate& creator) const {
        return static_cast<Pools&>(Assets()).template GetView<T>(creator);
    }
    template <class T, class Pools = pools::Assets>
    T* GetView(int id) const {
        return static_cast<const Pools&>(Assets()).template GetView<T>(id);
    }
    template <class Pools = pools::Assets, class View>
    void ReleaseView(View& view) const {
        static_cast<Pools&>(Assets()).PutView(view);
    }

    const std::vector<Handle<PlayerController>>& PlayerControllers() const { return _playerControllers; }
    // Null until the local player has been set up.
    PlayerController* MainPlayerController() const;
    PlayerUI* MainPlayerUI() const;
    /// A new, inactive HUD.
    PlayerUI& InstantiatePlayerUI() const;

    // The client's world holds one session. Without it these give the null entity, an empty record and 0.
    static constexpr uint16_t LocalSessionId() { return PlayerId::ClientSessionId; }
    bool LocalSessionExists() const;
    bool IsLocalSessionStarted() const { return LocalSessionExists(); }
    Entity LocalSession() const;
    const GameModeData& LocalGame() const;
    uint16_t RemoteSessionId() const;

    // As the server's welcome has named them.
    Entity LocalPlayer() const;
    PlayerId LocalPlayerId() const;
    uint8_t LocalPlayerTeam() const;
    /// Throws before the welcome.
    PlayerData& LocalPlayerData() const;

    bool IsReadyForPlay() const { return _isReadyForPlay; }
    void SetIsReadyForPlay(bool ready) { _isReadyForPlay = ready; }
    /// The player has asked to quit.
    bool LeavingGame() const { return _leavingGame; }
    void SetLeavingGame(bool leaving) { _leavingGame = leaving; }

    /// Ends the match on this side, as left by the player. The profile is booked once, however often it is called.
    void RequestQuitOnLostConnect();

    // For the view systems. The controllers hear of each event before the signal's listeners.
    void OnMobSpawn(Entity playerEntity, Entity mobEntity, const MobSpawnEvent& mobSpawn) const;
    void OnMobHit(Entity victimPlayer, Entity attackerPlayer, const HitComponent& hit) const;
    void OnMobDie(Entity victimPlayer, Entity killerPlayer, Item weapon, Vec3 point,
                  const MobDeathEvent& mobDeathEvent) const;

    void OnPause(bool paused) override;

    Signal<Entity> ReadyForPlay;                              // the local player
    Signal<Entity, Entity, const MobSpawnEvent&> MobSpawned;  // a player and its mob, whose views now exist
    Signal<Entity, Entity, const MobDeathEvent&> MobDied;     // the victim's player and the killer's
    Signal<Entity, Entity, const HitComponent&> MobHit;       // the victim's player and the attacker's

private:
    void AwakeCore() override;
    void InitWorld(InitType initType) override;
    std::shared_ptr<IBattleClientApi> InitBattleClientApi() override;
    void UpdateCore() override;

    void OnRequestQuit() override;
    void OnQuitBattle() override;
    void OnRestart(bool isForceOffline) override;
    void OnLoadNextMatch(const MatchInfo* info) override;
    void ClearWorld();

    // The local player's way in
    Task<> FinalSetup_OnGameWorldReady();
    Task<> WaitAndSetupLocalPlayer();
    Task<bool> WaitForWelcome();
    Task<bool> WaitForLocalMob();
    void SendReadyForSpawn() const;
    void FailEntry(const std::string& messageKey);
    void SpawnPlayerControllers();
    void DistributeScreenSpaceBetweenPlayerControllers() const;
    void ForEachController(const std::function<void(PlayerController&)>& action) const;
    void BeginPlay();

    static Task<> ApplyLostConnectResults(std::shared_ptr<IBattleProfileApi> api, uint64_t uid, BattleResults results);

    Handle<WorldUI> _worldUI;
    Handle<Object> _worldUIGameObject;  // kept for the clean-up
    Handle<pools::Assets> _assets;
    ObjectTemplate _playerControllerPrefab;
    ObjectTemplate _playerUIPrefab;

    std::vector<Handle<PlayerController>> _playerControllers;
    float _lastPausedTime = 0;  // real seconds; 0 before the first pause
    DateTime _battleEndTimeUtc;
    int32_t _onQuitBlackoutHandle = -1;
    std::shared_ptr<BattleResults> _leaveResults;
    bool _isReadyForPlay = false;
    bool _leavingGame = false;
};

}  // namespace scene
