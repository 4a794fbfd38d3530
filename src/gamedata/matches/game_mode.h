#pragma once

#include "framework/util/range_int.h"
#include "gamedata/layer.h"

namespace gamedata {

enum class EGameMode : uint8_t {
    DeathMatch = 10,
    TeamDeathMatch = 11,
    Duel = 12,
    ScoredDeathMatch = 13,
    ScoredTeamDeathMatch = 14,
    DeathMatchLastStand = 15,
    TeamDeathMatchLastStand = 16,
    PveMobWaves = 20,
    PveShootTargets = 21,
    PveSimple = 22,
    RoyalSandbox = 31,
};

enum class EIntensity : uint8_t { Skirmish, Skilled, KillerShot };
enum class ETeamSpawnIn : uint8_t { Random, Red, Blue };
enum class EMapAppearance : uint8_t { Day, Night };
enum class EPrivateMode : uint8_t { Public, Private };
enum class EPlayType : uint32_t { Default, VersusBots, WithoutBots };
enum class ScoresSortingOrder : int32_t { Score_Deaths_Time, Deaths_Scores_Time };

/// A set of shooting lines: the red team's in the low byte, the blue team's in the high byte.
enum class EShootingLine : uint16_t {
    R00 = 1,
    R01 = 2,
    R02 = 4,
    R03 = 8,
    R04 = 16,
    R05 = 32,
    R06 = 64,
    R07 = 128,
    RNear = 0x0F,
    RFar = 0xF0,
    RNearFar = 0xFF,
    B00 = 256,
    B01 = 512,
    B02 = 1024,
    B03 = 2048,
    B04 = 4096,
    B05 = 8192,
    B06 = 16384,
    B07 = 32768,
    BNear = 0x0F00,
    BFar = 0xF000,
    BNearFar = 0xFF00,
    All = 0xFFFF,
};

/// Names the blue sets, which the compiler's list of enumerators lacks.
void Describe(TypeBuilder<EShootingLine>& type);

constexpr EShootingLine operator|(EShootingLine a, EShootingLine b) {
    return static_cast<EShootingLine>(static_cast<uint16_t>(a) | static_cast<uint16_t>(b));
}
constexpr EShootingLine operator&(EShootingLine a, EShootingLine b) {
    return static_cast<EShootingLine>(static_cast<uint16_t>(a) & static_cast<uint16_t>(b));
}

/// The line-up of a match: each against all, even teams, or one against many.
enum class EPlayerCount : uint8_t {
    _2 = 0,
    _1 = 1,
    _3 = 3,
    _4,
    _5,
    _6,
    _7,
    _8,
    _9,
    _10,
    _1x1 = 21,
    _2x2,
    _3x3,
    _4x4,
    _5x5,
    _6x6,
    _7x7,
    _8x8,
    _1x2 = 52,
    _1x3,
    _1x4,
    _1x5,
    _1x8,
    _1x10,
    _1x12,
    _1x15,
};

inline namespace EGameModeExtensions {
// These four throw for a number that is no mode.
bool IsTeamLess(EGameMode mode);
int GetTeamsCount(EGameMode mode);
/// The place of the mode in lists.
int GetIndex(EGameMode mode);
/// The EPlayerCount codes that the mode offers.
RangeInt GetPlayersEnumRange(EGameMode mode);

bool IsScoreBased(EGameMode mode);
bool IsLivesBased(EGameMode mode);
bool IsPve(EGameMode mode);
bool NeedRebalance(EGameMode mode);
ScoresSortingOrder GetScoresSorting(EGameMode mode);
std::string GetNameLocalizationKey(EGameMode mode);
std::string GetDescriptionLocalizationKey(EGameMode mode);
}  // namespace EGameModeExtensions

inline namespace EIntencityExt {
std::string GetNameLocalizationKey(EIntensity intensity);
std::string GetDescriptionLocalizationKey(EIntensity intensity);
}  // namespace EIntencityExt

inline namespace EPlayerCountExtensions {
// Both log a number that is no line-up and answer 2.
uint8_t GetPlayerCount(EPlayerCount players);
uint8_t GetTeamCount(EPlayerCount players);
}  // namespace EPlayerCountExtensions

}  // namespace gamedata
