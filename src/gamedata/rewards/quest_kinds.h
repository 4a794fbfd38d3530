#pragma once

#include "gamedata/ids/entity_type.h"
#include "gamedata/rewards/battle_score_types.h"

namespace gamedata {

enum class EDailyGoal : uint8_t {
    WinAny,
    Purchase,
    Upgrade,
    Contract,
    Blueprint,
    CompletePveMission,
    CompletePveEpisode
};
/// How a battle's count is merged into a contract's progress.
enum class EApplyScoreMethod : int32_t { Add, Override, ReplaceByMax };
enum class EQuestComplexity : uint8_t { Easy, Middle, Hard };
/// Contracts are grouped by the map that they are played on.
enum class EQuestGroup : uint8_t { Cuba, Hotel, Airport };

namespace EQuestGroupExtensions {
EntityType GetMapId(EQuestGroup group);
std::string GetLocalizationKey(EQuestGroup group);
}  // namespace EQuestGroupExtensions

namespace ETaskConditionExtensions {
std::string GetLocalizationKey(EDailyGoal goal);
}

namespace EBattleConditionExt {
/// The goals of a PvE mission are worded for each match; all other conditions share their text.
std::string GetLocalisationKey(BattleScoreTypeId condition, EntityType matchId);
}  // namespace EBattleConditionExt

}  // namespace gamedata
