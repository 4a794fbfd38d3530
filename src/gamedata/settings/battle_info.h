#pragma once

#include "engine/math/math.h"
#include "gamedata/economy/price.h"

namespace gamedata {

/// The feats that a kill can earn.
enum class EKillStreak : int32_t {
    Assist,
    FinishHim,
    Kill,
    ClearKill,
    Liquidation,
    Headshot,
    KillSeries,
    Revenge,
    Rescue,
    Count,
    None,
    DoubleKill = 100,
    TripleKill,
    UltraKill,
};

/// When the aim helper points out a target with a flare.
struct FlareTierSettings {
    static void Describe(TypeBuilder<FlareTierSettings>& type);

    float MaxMobInScopeSize = 0.16f;      // a target that fills more of the scope needs no flare
    uint16_t StartMatchDisableTime = 30;  // s
    uint8_t MiserableDeath = 3;           // deaths after which it no longer waits for idleness
    uint16_t TimeWithoutAction = 30;      // s
    float HelperShowTime = 1.5f;          // s
};

struct RadarTierSettings {
    static void Describe(TypeBuilder<RadarTierSettings>& type);

    uint16_t StartMatchTime = 30;  // s
    float MaxAngle = 10;           // degrees
    float MinAngle = 3;            // degrees
    float RadarRefreshTime = 2;    // s
};

/// The tuning that all battles share.
class BattleInfo {
public:
    static constexpr size_t kIntensityCount = 3;

    static void Describe(TypeBuilder<BattleInfo>& type);

    // The intensity is clamped to those there are.
    const FlareTierSettings& GetAimHelperSettings(int index) const;
    const RadarTierSettings& GetRadarSettings(int index) const;
    void OnValidate();

    // Scores.
    uint16_t Assist = 0;
    uint16_t Finish = 0;
    uint16_t Kill = 0;
    uint16_t ClearKill = 0;
    uint16_t Liquidation = 0;
    uint16_t DamageScore = 0;
    uint16_t Headshot = 0;
    uint16_t KillSeries = 0;
    uint16_t Revange = 0;
    uint16_t Rescue = 0;

    float LowHealthThreshold = 0.3f;  // of full health
    float FirstPersonSensivity = 1;
    float ThirdPersonSensivity = 1;
    float Speed = 5;                         // m/s between shoot points
    uint8_t StartMatchMovementCooldown = 0;  // s
    uint8_t HumanMovementCooldown = 3;       // s
    uint8_t BotMovementCooldown = 15;        // s
    uint8_t CoverCooldown = 1;               // s
    Price ForceRespawn;
    FlareTierSettings AimHelperTutorialSettings;
    std::vector<FlareTierSettings> AimHelperSettingsIntensity{kIntensityCount};
    RadarTierSettings RadarTutorialSettings;
    std::vector<RadarTierSettings> RadarSettingsIntensity{kIntensityCount};
    float HighlightDelay = 0.5f;     // s
    float HighlightDuration = 0.5f;  // s
    Color HighlightColor{1, 0, 0, 1};

    // How far below a recommended value the lobby's indicators change colour.
    int32_t YellowThresholdPercent = 10;
    int32_t RedThresholdPercent = 30;

    float BotHitBreakablePropChance = 0.3f;
    float SeekPropDistance = 2;
    float SeekHumanDistance = 3;
};

}  // namespace gamedata
