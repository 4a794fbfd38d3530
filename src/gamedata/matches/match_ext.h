/*
 * Holds the settings that differ by game mode, as records derived from one polymorphic base, and
 * the figures for scoring a match. The records are plain data with starting values; code that has
 * a base pointer must find out the concrete type before it can read a mode's fields.
 */
#pragma once

#include "gamedata/ids/entity_type.h"
#include "gamedata/matches/game_mode.h"

namespace gamedata {

/// Base of the settings that belong to one game mode.
class MatchInfoExt {
public:
    static void Describe(TypeBuilder<MatchInfoExt>& type);
    // Lets a record be deleted through a base pointer, and makes the hierarchy usable with
    // dynamic_cast.
    virtual ~MatchInfoExt() = default;
    // Empty instead of pure, so a record with nothing to check need not override it.
    virtual void OnValidate() {}
};

// Left open for inheritance, since the last stand record extends it and shares both fields.
// BattleMatchSetting takes its win score from here.
class MatchInfoExtDM : public MatchInfoExt {
public:
    static void Describe(TypeBuilder<MatchInfoExtDM>& type);

    uint8_t WinnersCount = 3;  // places that count as a win
    uint16_t WinScore = 0;     // ends the match
};

class MatchInfoExtLastStand final : public MatchInfoExtDM {
public:
    static void Describe(TypeBuilder<MatchInfoExtLastStand>& type);

    uint8_t LifesCount = 3;
    uint16_t ShowAllPlayersTime = 120;  // seconds of play until everybody is revealed
};

// Derives from the base directly, so it is no MatchInfoExtDM: it has a winners count but no win
// score, and BattleMatchSetting keeps 0 for such a match.
class MatchInfoExtRoyalSandbox final : public MatchInfoExt {
public:
    static void Describe(TypeBuilder<MatchInfoExtRoyalSandbox>& type);

    uint8_t WinnersCount = 3;
};

class MatchInfoExtPvESimple final : public MatchInfoExt {
public:
    static void Describe(TypeBuilder<MatchInfoExtPvESimple>& type);

    uint16_t ScoreToWin = 1200;
    int32_t ShootsToLose = 1000;
};

class MatchInfoExtPvERandomTargets final : public MatchInfoExt {
public:
    static void Describe(TypeBuilder<MatchInfoExtPvERandomTargets>& type);

    uint16_t ScoreToWin = 1200;
    uint8_t TotalTargetsToFinish = 20;
    uint8_t MaxSimultaneousTargetsCount = 10;
    uint32_t SpawnDelay = 5;  // s
    // Near lines of both sides: 0x000F | 0x0F00 = 0x0F0F. The two sets use different bytes, so
    // neither hides the other.
    EShootingLine SpawnLines = EShootingLine::RNear | EShootingLine::BNear;
    std::vector<EntityType> TargetTypes;
};

struct DistanceMultiplier {
    static void Describe(TypeBuilder<DistanceMultiplier>& type);

    int32_t Distance = 0;
    float Multiplier = 0;
};

/// Turns battle score into final score, experience and glory.
struct MatchMutipliersInfo {
    static void Describe(TypeBuilder<MatchMutipliersInfo>& type);

    float ScoreMultiplier = 1;
    int16_t Score_Win = 500;
    int16_t Score_Loose = 200;
    // One field for each place, so code that has a place number must choose the field itself. The
    // starting values run 300, 150, 100 and begin again at place 4.
    int16_t Score_WinPlace1 = 300, Score_WinPlace2 = 150, Score_WinPlace3 = 100, Score_WinPlace4 = 300;
    int16_t Score_WinPlace5 = 150, Score_WinPlace6 = 100, Score_WinPlace7 = 300, Score_WinPlace8 = 150;
    int16_t Score_LoosePlace1 = 300, Score_LoosePlace2 = 150, Score_LoosePlace3 = 100, Score_LoosePlace4 = 300;
    int16_t Score_LoosePlace5 = 150, Score_LoosePlace6 = 100, Score_LoosePlace7 = 300, Score_LoosePlace8 = 150;
    float KBattleScoreToXp = 0;
    float KBattleScoreToGlory = 0;
    std::vector<DistanceMultiplier> DistanceMultipliers;
};

}  // namespace gamedata
