#pragma once

#include "battle/projectiles/projectile_factory.h"
#include "battle/world/game.h"
#include "engine/calendar/date_time.h"
#include "engine/platform/guid.h"
#include "engine/scene/instantiate.h"
#include "framework/messages/api_response.h"
#include "framework/timeline/action_timeline.h"

namespace engine {
class Mesh;
}

namespace gamedata {
class IBattleProfileApi;
class IBattleStorage;
class BattleMatchSetting;
class MatchInfo;
}  // namespace gamedata

namespace modes {
class MatchResultManager;
}

namespace battle_protocol {
class ClientUpdateSystem;
class IBattleClientApi;
}  // namespace battle_protocol

namespace battle {

class Map;
class Pools;

/// The root of a battle in both programs. It loads the map, hosts the server's entity world, wires the battle API,
/// and leads the way out again. The client's world view derives from it.
class GameWorld : public Component {
public:
    enum class InitType : int32_t { ServerOnly, ClientOnly, ServerAndClient };

    /// The entity factories of the battle.
    struct WorldFactory {
        ProjectileFactory Projectile;
    };

    /// What only the map and the network layer set.
    struct Internal {
        static void SetMap(GameWorld& world, battle::Map& map);
        static void SetBattleProfileApi(GameWorld& world, std::shared_ptr<IBattleProfileApi> api);
    };

    static void Describe(TypeBuilder<GameWorld>& type);

    // Hooks of the layers above, for every world of the run. Assign to them.

    /// Awaited after the in-process API is wired.
    static std::function<Task<>()>& AdditionalApiInit();
    /// Loads the next map in place of the default loader, once.
    static std::function<Task<>()>& ReplacedMapLoader();
    /// The looks of the entered map, in its appearance, for a client; a replaced loader may want them too.
    Task<> LoadEnvironment();
    /// The scene of the entered match's cast and cues, where it has one, beside the map; likewise.
    void LoadMatchScript() const;
    /// Applies battle results while the network has installed no API for that.
    static std::shared_ptr<IBattleProfileApi>& OfflineApiSource();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Null until the map has registered.
    Handle<battle::Map> Map() const { return _map; }
    bool ReadyToConnection() const { return _readyToConnection; }
    /// The latest expected end of any session spawned here.
    DateTime LastSessionEnd() const { return _lastSessionEnd; }
    SafeEntityManager ServerEntityManager() const { return _battleServerWorld; }
    SafeEntityManager ClientEntityManager() const { return _clientBattleWorld; }
    IBattleStorage& BattleStorage() const { return *_battleStorage; }
    std::shared_ptr<IBattleProfileApi> BattleProfileApi() const { return _battleProfileApi; }
    modes::MatchResultManager& MatchResultManager() const { return *_matchResultManager; }
    const ObjectTemplate& MobPhysicsMover() const { return _mobPhysicsMover; }
    /// The client world's snapshot system; null without a client world.
    ClientUpdateSystem* LocalSessionSystem() const {
        return _clientBattleWorld.IsValid() ? _localSessionSystem : nullptr;
    }

    /// Creates a session in the server's world, which the system of its game mode then steps.
    Entity SpawnServerSession(uint32_t matchSession, uint16_t battleSession, EntityType matchId, uint8_t level,
                              uint8_t tier, uint8_t playersMatched, const BattleMatchSetting& matchSetting,
                              Guid battleKey, Guid autoTestKey);

    /// Asks the server to let the local player in, for as long as it answers that it is not ready.
    void SendStartPlay(std::string publicId, uint32_t matchSession, Guid joinKey);
    /// Tells the server that the local player leaves, and quits when the results have come, or in ten seconds.
    void RequestOnlineQuit();
    void HardQuit();
    void Restart(bool isForceOffline);
    /// None given: the match that follows the one played.
    void LoadNextMatch(const MatchInfo* info = nullptr);

    /// Runs the action after `delay` seconds of game time, unless the world is gone by then.
    void AddTimelineAction(Callback<> action, float delay) { _timeline.AddAction(std::move(action), delay); }
    void ResetApiToLocal();

    /// Through which the server's systems reach the clients. Null on a server until its network is up.
    std::shared_ptr<IBattleClientApi> ClientApi;
    Signal<> GameWorldReadyAction;
    /// The bounds that meshes had before the battle's views enlarged them; put back when the world ends.
    std::map<std::shared_ptr<Mesh>, Bounds> ChangedMeshesBounds;
    WorldFactory Factory;

protected:
    virtual void InitWorld(InitType initType);
    virtual void AwakeCore() { InitWorld(InitType::ServerOnly); }
    virtual void UpdateCore() {}
    virtual void OnRequestQuit() {}
    // Not `OnQuit`: every component's `OnQuit` already hears the program closing, which would quit the battle too.
    virtual void OnQuitBattle();
    virtual void OnRestart(bool isForceOffline);
    virtual void OnLoadNextMatch(const MatchInfo* info);
    virtual Task<> InitBattleApi();
    /// The API whose messages reach the local client, if there is one.
    virtual std::shared_ptr<IBattleClientApi> InitBattleClientApi() { return nullptr; }

    SafeEntityManager _battleServerWorld;
    SafeEntityManager _clientBattleWorld;
    ClientUpdateSystem* _localSessionSystem = nullptr;  // of the client world
    bool _isQuiting = false;

private:
    Task<> Prepare();
    Task<> LoadMap();
    Task<> DefaultMapLoader();
    void ConnectLoopBack(EntityWorld& server, std::shared_ptr<IBattleClientApi> clientApi);
    void OnStartPlayResponse(EMessageStatus status);
    Task<> QuitWithResults();
    void ClearPools();
    void CleanUp();

    ObjectTemplate _mobPhysicsMover;
    struct StartPlayData {
        std::string PublicId;
        uint32_t MatchSession = 0;
        Guid JoinKey;
    } _clientStartPlayData;
    std::shared_ptr<IBattleProfileApi> _battleProfileApi;
    std::shared_ptr<IBattleStorage> _battleStorage;
    Handle<battle::Map> _map;
    bool _readyToConnection = false;
    ActionTimeline _timeline{20};  // entries of room in each list
    std::shared_ptr<Pools> _pools;
    std::shared_ptr<IBattleApi> _localBattleApi;
    std::shared_ptr<IBattleClientApi> _localBattleClientApi;
    DateTime _lastSessionEnd;
    std::shared_ptr<modes::MatchResultManager> _matchResultManager;
};

}  // namespace battle
