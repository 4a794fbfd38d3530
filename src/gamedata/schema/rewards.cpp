// The stored members of the reward records, in the order of the design document.

#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "gamedata/rewards/activity_rewards.h"
#include "gamedata/rewards/battle_score_types.h"
#include "gamedata/rewards/leaderboard_info.h"
#include "gamedata/rewards/quests_info.h"
#include "gamedata/rewards/rewarded_activity.h"

namespace gamedata {
namespace {

// Describes the records for battle scores, rewards, leaderboards and quests. Inheritance matters
// in one place: LeaderboardInfo names RewardedActivityInfo as its base, which in turn names
// TypeInfo, so a leaderboard has the period and reward members of an activity besides its own. The
// other records stand alone and list their members directly. Many list members carry a table
// attribute for the editor, and the score type table also takes its page size from the constant
// here. Two records are given explicit names because they share the same inner name.
constexpr uint8_t kScoreTypesAPage = 40;

}  // namespace

void BattleScoreTypeId::Describe(TypeBuilder<BattleScoreTypeId>& type) {
    type.Field("Id", &BattleScoreTypeId::Id);
}

void FilterByProp::Describe(TypeBuilder<FilterByProp>& type) {
    // The comparison is kept as data in three parts; Describe names them and evaluates nothing.
    type.Field("Prop", &FilterByProp::Prop)
        .Field("Comparator", &FilterByProp::Comparator)
        .Field("Value", &FilterByProp::Value);
}

void BattleScoreType::Describe(TypeBuilder<BattleScoreType>& type) {
    type.Field("Event", &BattleScoreType::Event)
        .Field("ResetEvent", &BattleScoreType::ResetEvent)
        .Field("Filters", &BattleScoreType::Filters)
        .With(TableAttribute{});
}

void BattleScoreTypeInfo::Describe(TypeBuilder<BattleScoreTypeInfo>& type) {
    type.Field("Name", &BattleScoreTypeInfo::Name)
        .Field("Id", &BattleScoreTypeInfo::Id)
        .Field("ScoreType", &BattleScoreTypeInfo::ScoreType);
}

void BattleScoreTypes::Describe(TypeBuilder<BattleScoreTypes>& type) {
    // Designated initialisers must keep the order in which TableAttribute declares its members,
    // and a member left out keeps its default. GroupsField is plain text equal to the stored name
    // of BattleScoreTypeInfo::Name, so the compiler won't notice if one of the two changes. The
    // page size constant is a single byte: 255 is the largest value it holds, and 300 would wrap
    // to 44.
    type.Field("ScoreTypes", &BattleScoreTypes::ScoreTypes)
        .With(TableAttribute{.PageSize = kScoreTypesAPage,
                             .ControlsMove = true,
                             .ControlsDuplicate = true,
                             .GroupsField = "Name",
                             .GroupAddUpDownButtons = false});
}

void RewardStep::Describe(TypeBuilder<RewardStep>& type) {
    // The described name is RewardLineItem inside RewardLineReward, while the quest records below
    // have a RewardLineItem inside QuestsInfo. Two classes in one namespace can't share a name,
    // hence RewardStep here; in the strings the outer part keeps them apart. Their fields differ
    // as well: TargetScore here, QuestScore there.
    type.Named("Brasswhistle.GDI.RewardLineReward+RewardLineItem")
        .Field("TargetScore", &RewardStep::TargetScore)
        .Field("Reward", &RewardStep::Reward);
}

void SimpleReward::Describe(TypeBuilder<SimpleReward>& type) {
    type.Field("ScoreType", &SimpleReward::ScoreType)
        .Field("Equality", &SimpleReward::Equality)
        .Field("TargetScore", &SimpleReward::TargetScore)
        .Field("MaxDoneCount", &SimpleReward::MaxDoneCount)
        .Field("Xp", &SimpleReward::Xp)
        .Field("Reward", &SimpleReward::Reward)
        .Field("_ks", &SimpleReward::_ks);
}

void SimpleRewards::Describe(TypeBuilder<SimpleRewards>& type) {
    type.Field("_softMoneyFromBattleScore", &SimpleRewards::_softMoneyFromBattleScore)
        .Field("_softMoneyPerCondition", &SimpleRewards::_softMoneyPerCondition)
        .Field("_goals", &SimpleRewards::_goals)
        .With(TableAttribute{});
}

void RewardLineReward::Describe(TypeBuilder<RewardLineReward>& type) {
    type.Field("_scoreType", &RewardLineReward::_scoreType)
        .Field("_rewardLine", &RewardLineReward::_rewardLine)
        .With(TableAttribute{});
}

void ScoreGroup::Describe(TypeBuilder<ScoreGroup>& type) {
    // The rewards are three numbered members, not a list, so a fourth needs a new member and a
    // Field line.
    type.Field("Type", &ScoreGroup::Type)
        .Field("Value", &ScoreGroup::Value)
        .Field("Reward1", &ScoreGroup::Reward1)
        .Field("Reward2", &ScoreGroup::Reward2)
        .Field("Reward3", &ScoreGroup::Reward3)
        .Field("NameLocalizationKey", &ScoreGroup::NameLocalizationKey)
        .Field("LeagueImage", &ScoreGroup::LeagueImage);
}

void LeaderboardReward::Describe(TypeBuilder<LeaderboardReward>& type) {
    // TableAttribute has to stay between Rewards and Id. At the end of the chain it would qualify
    // Period instead.
    type.Field("ScoreType", &LeaderboardReward::ScoreType)
        .Field("MinScoreToEnter", &LeaderboardReward::MinScoreToEnter)
        .Field("TopFakedScore", &LeaderboardReward::TopFakedScore)
        .Field("RatingClearKillMult", &LeaderboardReward::RatingClearKillMult)
        .Field("RatingLiquidationMult", &LeaderboardReward::RatingLiquidationMult)
        .Field("Rewards", &LeaderboardReward::Rewards)
        .With(TableAttribute{})
        .Field("Id", &LeaderboardReward::Id)
        .Field("Period", &LeaderboardReward::Period);
}

void RewardedActivityInfo::Describe(TypeBuilder<RewardedActivityInfo>& type) {
    // The reward members are not treated alike: _simpleRewards and _lineRewards take
    // TableSupportAttribute, _boardRewards takes TableAttribute, and _leaderboardRewards takes
    // neither. SimpleRewards and RewardLineReward each mark a table inside themselves as well, so
    // check both levels before changing an attribute.
    type.Base<TypeInfo>()
        .Field("_period", &RewardedActivityInfo::_period)
        .Field("_simpleRewards", &RewardedActivityInfo::_simpleRewards)
        .With(TableSupportAttribute{})
        .Field("_boardRewards", &RewardedActivityInfo::_boardRewards)
        .With(TableAttribute{})
        .Field("_lineRewards", &RewardedActivityInfo::_lineRewards)
        .With(TableSupportAttribute{})
        .Field("_leaderboardRewards", &RewardedActivityInfo::_leaderboardRewards);
}

void LeaderboardInfo::Describe(TypeBuilder<LeaderboardInfo>& type) {
    // Lists just what a leaderboard adds; _period and the four reward members come with the base
    // and must not be repeated.
    type.Base<RewardedActivityInfo>()
        .Field("Name", &LeaderboardInfo::Name)
        .Field("LocalisationKey", &LeaderboardInfo::LocalisationKey)
        .Field("IconIndex", &LeaderboardInfo::IconIndex)
        .Field("Tier", &LeaderboardInfo::Tier)
        .Field("Match", &LeaderboardInfo::Match)
        .Field("Map", &LeaderboardInfo::Map)
        .Field("Intensity", &LeaderboardInfo::Intensity)
        .Field("GameMode", &LeaderboardInfo::GameMode);
}

void LockedTask::Describe(TypeBuilder<LockedTask>& type) {
    type.Field("Condition", &LockedTask::Condition).Field("Count", &LockedTask::Count);
}

void RewardLineItem::Describe(TypeBuilder<RewardLineItem>& type) {
    type.Named("Brasswhistle.GDI.QuestsInfo+RewardLineItem")
        .Field("QuestScore", &RewardLineItem::QuestScore)
        .Field("Reward", &RewardLineItem::Reward);
}

void QuestCondition::Describe(TypeBuilder<QuestCondition>& type) {
    // BattleScoreType is both a class in this namespace and a member of QuestCondition. The
    // qualified &QuestCondition::BattleScoreType picks the member.
    type.Field("Uid", &QuestCondition::Uid)
        .Field("LevelLock", &QuestCondition::LevelLock)
        .Field("BattleScoreType", &QuestCondition::BattleScoreType)
        .Field("TargetScore", &QuestCondition::TargetScore)
        .Field("RewardScore", &QuestCondition::RewardScore)
        .Field("ApplyMethod", &QuestCondition::ApplyMethod)
        .Field("Complexity", &QuestCondition::Complexity)
        .Field("_localizationKey", &QuestCondition::_localizationKey)
        .Field("Disabled", &QuestCondition::Disabled);
}

void ContractsPack::Describe(TypeBuilder<ContractsPack>& type) {
    // The pack describes a single member, so a setting for a whole pack, as opposed to one
    // condition, would need a new field here.
    type.Field("_conditions", &ContractsPack::_conditions).With(TableAttribute{});
}

void QuestsInfo::Describe(TypeBuilder<QuestsInfo>& type) {
    // Contracts come in three grades, each with its own loot, reset time and pack, while the reset
    // price is shared. A fourth grade would therefore touch three places in this chain. The stored
    // names follow no single pattern, since the middle grade is Middle for loot but Mid for the
    // reset time and the pack, so copy them exactly. Reset times are in hours: one day is 24, not
    // 86400.
    type.Field("_enableOnMatchCount", &QuestsInfo::_enableOnMatchCount)
        .Field("_enableOnLevel", &QuestsInfo::_enableOnLevel)
        .Field("_goalCountForListReward", &QuestsInfo::_goalCountForListReward)
        .Field("_goalConditionReward", &QuestsInfo::_goalConditionReward)
        .Field("_goalDailyReward", &QuestsInfo::_goalDailyReward)
        .Field("_goalList", &QuestsInfo::_goalList)
        .With(TableAttribute{})
        .Field("_contractsEasyLoot", &QuestsInfo::_contractsEasyLoot)
        .Field("_contractsMiddleLoot", &QuestsInfo::_contractsMiddleLoot)
        .Field("_contractsHardLoot", &QuestsInfo::_contractsHardLoot)
        .Field("_contractsResetPrice", &QuestsInfo::_contractsResetPrice)
        .Field("_contractsResetEasyHours", &QuestsInfo::_contractsResetEasyHours)
        .With(UnitsAttribute(UnitKind::hour))
        .Field("_contractsResetMidHours", &QuestsInfo::_contractsResetMidHours)
        .With(UnitsAttribute(UnitKind::hour))
        .Field("_contractsResetHardHours", &QuestsInfo::_contractsResetHardHours)
        .With(UnitsAttribute(UnitKind::hour))
        .Field("_rewardLine", &QuestsInfo::_rewardLine)
        .With(TableAttribute{})
        .Field("_minPackConditionUid", &QuestsInfo::_minPackConditionUid)
        .Field("_contractsEasyCuba", &QuestsInfo::_contractsEasyCuba)
        .With(TableSupportAttribute{})
        .Field("_contractsMidHotel", &QuestsInfo::_contractsMidHotel)
        .With(TableSupportAttribute{})
        .Field("_contractsHardAirport", &QuestsInfo::_contractsHardAirport)
        .With(TableSupportAttribute{});
}

}  // namespace gamedata
