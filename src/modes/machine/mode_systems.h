#pragma once

#include "modes/machine/base_game_mode_system.h"
#include "modes/session/mode_components.h"

namespace modes {

/// Each against all.
class DMGameModeSystem final : public GameModeSystem<DMGameModeData, MatchInfoExtDM> {};

/// Team against team.
class TDMGameModeSystem final : public GameModeSystem<TDMGameModeData, MatchInfoExt> {
protected:
    // A team last stand carries both components; two systems would run its clock twice.
    void OnUpdateProfiled() override { StepSessions(_lastStand); }

private:
    const Archetype _lastStand = ArchetypeOf<LastStandGameModeData>();
};

/// One against one.
class DuelGameModeSystem final : public GameModeSystem<DuelGameModeData, MatchInfoExt> {};

/// Each against all, for trying things out.
class RoyalSandboxGameModeSystem final : public GameModeSystem<RoyalSandboxGameModeData, MatchInfoExtRoyalSandbox> {};

/// Who has spent all lives is out; the last player or team standing ends the match.
class LastStandGameModeSystem final : public GameModeSystem<LastStandGameModeData, MatchInfoExtLastStand> {
protected:
    bool CheckSessionEnd(Entity sessionEntity, GameModeData& session) override;
};

/// Target practice, until enough boards or points are down.
class PveShootTargetsGameModeSystem final
    : public GameModeSystem<PveRandomTargetsGameModeData, MatchInfoExtPvERandomTargets> {
protected:
    EState OnStarting(GameModeData& session, bool firstEnter) override;
    void SpawnMobs(Entity sessionEntity, GameModeData& session) override;
    bool CheckSessionEnd(Entity sessionEntity, GameModeData& session) override;

private:
    void CountTargets(Entity sessionEntity);
    void SpawnTarget(Entity sessionEntity, const GameModeData& session);
    uint8_t NextTargetIndex(uint16_t sessionId);
};

/// A mission: one life, targets to kill and hostages to spare.
class PveSimpleGameModeSystem final : public GameModeSystem<PveSimpleGameModeData, MatchInfoExtPvESimple> {
protected:
    void OnCreate() override;
    EState OnStarting(GameModeData& session, bool firstEnter) override;
    void SpawnMobs(Entity sessionEntity, GameModeData& session) override;
    bool CheckSessionEnd(Entity sessionEntity, GameModeData& session) override;

private:
    /// `None` while the mission goes on.
    EWinState Judge(Entity sessionEntity, const GameModeData& session);
    bool HasTargetFled(Entity sessionEntity) const;

    EntityQuery _npcDeaths;  // the entities that carry `NpcDeathEvent`
};

}  // namespace modes
