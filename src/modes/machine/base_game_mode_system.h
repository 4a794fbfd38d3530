#pragma once

#include <typeinfo>

#include "battle/world/system_groups.h"
#include "core/entities/system.h"
#include "gamedata/matches/match_info.h"
#include "modes/seats/bot_seats.h"
#include "modes/session/game_mode_data.h"

namespace battle {
class GameWorld;
}
namespace battle_protocol {
class IBattleClientApi;
}

namespace modes {

class MatchResultManager;

/// The state machine that takes a server's session from Init to Done: it fills the seats, spawns the mobs, ends the
/// match and waits for the results to be stored. All state lives in the sessions, so any number run side by side.
class BaseGameModeSystem : public QuarnComponentSystem, public BotSeats {
public:
    using Group = GameModeGroup;
    using EState = GameMode::EState;
    static constexpr auto Feature = ECS_SystemFeatures::Battle;
    static SystemOrder Order() { return {.After = {"GM_DistributeScoresOfKiller"}, .Before = {"GM_SpawnMob"}}; }

    /// The mode systems of a world.
    static std::vector<BaseGameModeSystem*> AllOf(const EntityWorld& world);

    /// Before the first session is stepped.
    void Init(GameWorld& gameWorld);

    uint32_t SessionsFinished = 0;

protected:
    /// One frame of one session.
    void Step(Entity sessionEntity, GameModeData& session);

    /// The match of the session that is being stepped.
    const MatchInfo* _matchInfo = nullptr;
    /// Through which the sessions' clients hear of their players; none in a world without clients.
    const std::shared_ptr<IBattleClientApi>& _clientApi() const;

    // What a mode may change. A state may only rise.
    virtual EState OnInit(GameModeData&, bool /*firstEnter*/) { return EState::Starting; }
    virtual EState OnStarting(GameModeData&, bool /*firstEnter*/) { return EState::GameLoop; }
    virtual void OnLoop(GameModeData&, bool /*firstEnter*/) {}
    virtual void OnEnding(GameModeData&, bool /*firstEnter*/) {}
    /// Spawns the first player who is due, at most one each half second.
    virtual void SpawnMobs(Entity sessionEntity, GameModeData& session);
    /// By score, where the mode has a target, or by time.
    virtual bool CheckSessionEnd(Entity sessionEntity, GameModeData& session);

    /// A free point on the player's side, away from where a team mate has just died.
    static std::optional<GameMode::SpawnPoint> GetSpawnPoint(const GameModeData& session, const PlayerData& player);
    void SpawnPlayerMob(Entity playerEntity, PlayerData& player, const GameMode::SpawnPoint& point, bool isStand,
                        bool spawnRightInPoint);
    static void PlayerSpawned(GameModeData& session, const PlayerData& player);
    /// Sends the seat's record to the session's clients.
    void SyncPlayer(Entity playerEntity, const GameModeData& session);
    /// The player's match is over: starts storing the result.
    void FinishPlayer(Entity playerEntity, Entity sessionEntity, GameModeData& session);

private:
    EState DoState(Entity sessionEntity, GameModeData& session);
    EState DoInit(GameModeData& session, bool firstEnter);
    EState DoStarting(GameModeData& session, bool firstEnter);
    EState DoLoop(Entity sessionEntity, GameModeData& session, bool firstEnter);
    EState DoEnding(Entity sessionEntity, GameModeData& session, bool firstEnter);
    void DoDone(const GameModeData& session, bool firstEnter);

    void StoreDisconnectedPlayers(Entity sessionEntity, GameModeData& session);
    void FillSeats(GameModeData& session);
    void RebalanceMobs(GameModeData& session);
    void EndingFirstEnter(Entity sessionEntity, GameModeData& session);
    EState EndingWait(const GameModeData& session);

    Handle<GameWorld> _gameWorld;
    Handle<MatchResultManager> _matchResults;
};

/// The machine for the sessions that carry a `TMode`, and whose match has a `TMatchInfo` extension.
template <class TMode, class TMatchInfo>
class GameModeSystem : public BaseGameModeSystem {
protected:
    void OnUpdateProfiled() override { StepSessions(); }

    /// All but those that have a component of `except`.
    void StepSessions(const Archetype& except = {}) {
        const auto step = [this](Entity entity, GameModeData& session, TMode& mode) {
            if (!session.IsHost) return;
            _matchInfo = &session.MatchId().RequiredInfo<MatchInfo>();
            const MatchInfoExt* ext = _matchInfo->Ext();
            _matchInfoExt = ext ? &dynamic_cast<const TMatchInfo&>(*ext) : nullptr;
            _modeData = &mode;
            Step(entity, session);
        };
        World().template ForEach<GameModeData, TMode>(step, except);
    }

    // Of the session that is being stepped.
    TMode& ModeData() const { return *_modeData; }
    const TMatchInfo& MatchExt() const {
        if (!_matchInfoExt) throw std::logic_error("The match lacks the settings of its mode");
        return *_matchInfoExt;
    }

private:
    TMode* _modeData = nullptr;
    const TMatchInfo* _matchInfoExt = nullptr;
};

}  // namespace modes
