#pragma once

#include "battle/ids/mob_id.h"
#include "engine/entities/entity.h"
#include "engine/math/math.h"
#include "framework/containers/struct_buffers.h"
#include "framework/util/bits.h"
#include "gamedata/matches/match_ext.h"
#include "gamedata/rewards/battle_score_types.h"
#include "modes/layer.h"

// A session entity carries one of these beside its GameModeData. It decides which mode system steps the session.

namespace modes {

struct DMGameModeData {};
struct TDMGameModeData {};
struct DuelGameModeData {};
struct RoyalSandboxGameModeData {};

/// Every player has this many lives.
struct LastStandGameModeData {
    int32_t LivesCount = 0;
};

/// No system steps such a session.
struct PveMobWavesGameModeData {
    int32_t LiveMobs = 0;
    int32_t WaveIndex = 0;
    int32_t SpawnedMobs = 0;
};

/// Target practice: boards appear at random shoot points.
struct PveRandomTargetsGameModeData {
    PveRandomTargetsGameModeData() = default;
    PveRandomTargetsGameModeData(uint16_t sessionId, const MatchInfoExtPvERandomTargets& ext)
        : SessionId(sessionId), ScoreToWin(ext.ScoreToWin), TotalTargetsToFinish(ext.TotalTargetsToFinish) {}

    /// Takes the standing targets away with their session.
    template <class EntityManager>
    void Clean(const EntityManager& manager) const {
        for (const Entity target : Targets) manager.DestroyEntity(target);
    }

    uint16_t SessionId = 0;
    Entity Player;
    uint16_t ScoreToWin = 0;
    uint8_t TotalTargetsToFinish = 0;
    float LastSpawnTime = 0;       // play time
    StructList20<Entity> Targets;  // standing
    uint8_t TargetCounter = 0;     // finished
    uint8_t _idCounter = 0;        // nothing counts into it
    uint8_t LastTargetIndex = 0;   // the mob index given out last
};

/// A mission's goals, and how far the player has come. The mission's scene sets the counts and the kill zone.
struct PveSimpleGameModeData {
    /// Which of the mission's rules lost it; the game shows only the defeat.

    PveSimpleGameModeData() = default;
    PveSimpleGameModeData(uint16_t sessionId, const MatchInfoExtPvESimple& ext)
        : SessionId(sessionId), ScoreToWin(ext.ScoreToWin), ShootsToLose(ext.ShootsToLose) {}

    /// Main targets must then die inside it.
    bool HasKillZone() const { return Flags[0]; }
    void SetHasKillZone(bool value) { Flags.Set(0, value); }
    bool SideGoal1Completed() const { return Flags[1]; }
    void SetSideGoal1Completed(bool value) { Flags.Set(1, value); }
    bool SideGoal2Completed() const { return Flags[2]; }
    void SetSideGoal2Completed(bool value) { Flags.Set(2, value); }
    bool SideGoal3Completed() const { return Flags[3]; }
    void SetSideGoal3Completed(bool value) { Flags.Set(3, value); }

    uint16_t SessionId = 0;
    Entity Player;
    EWinState BattleResult = EWinState::None;  // until the mission ends
    int32_t MainTargetsKilled = 0;
    int32_t SecondaryTargetsKilled = 0;
    ByteFlags Flags;
    MobId WinByKilledTarget;  // whose death won the mission
    Vec3 FinalKillPoint;      // where it was hit
    uint16_t ScoreToWin = 0;
    uint8_t MainTargetsCount = 0;
    uint8_t SecondaryTargetsCount = 0;
    int32_t ShootsToLose = 0;
};

}  // namespace modes
