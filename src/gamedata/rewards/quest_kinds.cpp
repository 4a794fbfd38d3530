/*
 * Maps quest groups, daily goals and battle conditions to map ids and text keys, relying on the
 * numeric order of the enums.
 */
#include "gamedata/rewards/quest_kinds.h"

#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "gamedata/matches/game_mode.h"

namespace gamedata {

// Map numbers start one above the groups': Cuba is 0 and gives map 1, Airport is 2 and gives map
// 3.
EntityType EQuestGroupExtensions::GetMapId(EQuestGroup group) {
    return group <= EQuestGroup::Airport ? EntityType::GetMapType(static_cast<uint8_t>(group) + 1) : EntityType::None;
}

std::string EQuestGroupExtensions::GetLocalizationKey(EQuestGroup group) {
    // The group's number is read as an intensity, so the two enums must stay in step.
    return GetNameLocalizationKey(static_cast<EIntensity>(group));
}

std::string ETaskConditionExtensions::GetLocalizationKey(EDailyGoal goal) {
    return "Common/Dict/Daily" + EnumName(goal);
}

std::string EBattleConditionExt::GetLocalisationKey(BattleScoreTypeId condition, EntityType matchId) {
    constexpr std::string_view kPveGoals[] = {"PveMain", "PveSide1", "PveSide2", "PveSide3", "PveSecondary"};
    if (condition < BattleScoreTypeId::PveMainGoal || condition > BattleScoreTypeId::PveSecondaryGoal) {
        return Format("Common/BattleCondition_{0}", condition.Id);
    }
    // The main goal has index 0, so the five PvE ids must be consecutive and in the order of
    // kPveGoals.
    return "!GDInfo/" + matchId.ToLocaleString(kPveGoals[condition.Id - BattleScoreTypeId::PveMainGoal.Id]);
}

}  // namespace gamedata
