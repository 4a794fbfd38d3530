/*
 * Handles claims and resets of contracts, daily tasks and medals. In a claim the quests store
 * decides whether it holds and marks it; where there is loot, Give then adds and announces it, and
 * EndClaim commits and turns the outcome into a status. Contract claims and resets also send a
 * report, for which the whole quests store is copied beforehand, because the change alters the
 * very slots that the report describes.
 */
#include "profile/controllers/quests_controller.h"

#include "gamedata/rewards/quests_info.h"
#include "gamedata/runtime/game_core.h"
#include "lobby_service/messages/message_ids.h"
#include "profile/requests/analytic_helper.h"
#include "services/analytics/reporting.h"

namespace profile {
namespace {

// Valid steps of the reward line are therefore 0 to 10.
constexpr int kRewardLineSteps = 11;
// Slots 0 to 2 are reported as "Regular", those from 3 on as "Mission".
constexpr int kFirstMissionSlot = 3;

// `selectedSlot` marks the contract that the event is about. Left empty, it equals no index, so no
// entry is marked as current; the reset report uses it that way.
std::vector<report::Contract::Contract> GetConditionsList(std::optional<int> selectedSlot, const QuestsStore& quests,
                                                          Guid eventKey, EQuestGroup group) {
    std::vector<report::Contract::Contract> contracts;
    for (int index = 0; index < QuestsStore::ContractsPackData::kSlots; ++index) {
        const QuestData& slot = quests[group].Items[index];
        // A slot without a condition holds no contract and is left out, so the list may be shorter
        // than the pack. The category still follows from the slot's index, not from the place in
        // the list.
        if (slot.Condition() == BattleScoreTypeId::None) continue;
        contracts.push_back({.EventKey = eventKey,
                             .ContractKey = slot.Guid(),
                             .ConditionKey = slot.Guid(),
                             .Current = index == selectedSlot,
                             .Category = index >= kFirstMissionSlot ? "Mission" : "Regular",
                             .ConditionName = slot.Condition().ToString(),
                             .ConditionCompleteCount = slot.Score(),
                             .ConditionTotalCount = slot.TargetScore(),
                             .Complexity = EnumName(slot.Complexity()),
                             .Status = slot.IsDoneWaitClaim() ? "Completed" : "Active"});
    }
    return contracts;
}

}  // namespace

ApiResponse QuestsController::ContractsClaim(EQuestGroup group, uint8_t index) {
    // Both values come with the request and are used as indexes below, so they are checked before
    // the store is touched.
    if (!QuestsStore::IsGroup(group) || index >= QuestsStore::ContractsPackData::kSlots)
        return EMessageStatus::IncorrectArguments;
    // A full copy, not a reference: the complexity that sets the reward and the contract shown in
    // the report are read from it after the claim has changed the pack.
    const QuestsStore before = Quests();
    QuestsStore::ContractsPackData& pack = Quests()[group];
    if (!pack.TryClaim(index)) return EndClaim(false);

    // The points earned in another group are moved to the Cuba pack, whose score the reward line
    // is claimed against. The exchange leaves 0 behind, so they are not counted again at the next
    // claim: 5 points added to 12 make 17 there and 0 here.
    if (group != EQuestGroup::Cuba) Quests().ContractsEasyCuba.Score += std::exchange(pack.Score, 0);
    const LootReward reward =
        Give(GameCore::Info().Quests().GetRewardByComplexity(before[group].Items[index].Complexity()));
    // A report that throws is logged and dropped: failing the claim here would leave its loot given but unsaved.
    Reporting("ContractDelivered", [&] { AnalyticsContractDelivered(before, group, index, reward); });
    Quests().DailyGoalAdd(EDailyGoal::Contract, 1);
    return EndClaim(true);
}

ApiResponse QuestsController::ContractsClaimLine(uint8_t index) {
    if (index >= kRewardLineSteps) return EMessageStatus::IncorrectArguments;
    // The step is marked as claimed before its reward is given, and a refused step gives nothing.
    // EndClaim is reached either way.
    const bool claimed = Quests().ContractsEasyCuba.TryClaimLine(index);
    if (claimed) Give(GameCore::Info().Quests().RewardLine().at(index).Reward);
    return EndClaim(claimed);
}

ApiResponse QuestsController::ContractsReset(EQuestGroup group, bool pay) {
    // The value for all groups is no group of its own, so it must not be used as an index into the
    // store; the check and the report below treat it apart.
    const bool all = group == QuestsStore::kAllGroups;
    // Asked before the payment: the store refuses an unknown group only when it resets, once the price is taken.
    if (!all) static_cast<void>(Quests()[group]);
    // An unpaid reset has to wait until less than one unit of the remaining time is left.
    if (!pay && Quests().TimeLeftToResetQuests() >= 1) return EMessageStatus::IncorrectTime;
    if (!Resources().TrySpend(GameCore::Info().Quests().ContractsResetPrice()))
        return EMessageStatus::NotEnoughResources;

    // Must precede the reset, as it supplies the "before" half of the report.
    const QuestsStore before = Quests();
    Quests().ContractsReset(group);
    // The report covers one group, so a reset of all of them is represented by Cuba.
    Reporting("ContractsReset", [&] { AnalyticsContractsReset(before, all ? EQuestGroup::Cuba : group); });
    Commit({EStore::Resources, EStore::Quests}, {EStore::Quests, EStore::Resources});
    return {};
}

ApiResponse QuestsController::TasksClaim(EDailyGoal condition) {
    // The goal serves as a slot number, so a value beyond the slots is refused before the store
    // sees it.
    if (static_cast<int>(condition) >= QuestsStore::kGoalSlots) return EMessageStatus::IncorrectArguments;
    // A successful try also marks the goal as claimed, so it must come before the reward; a
    // refusal returns without a commit.
    if (!Quests().TasksTryClaim(condition)) return EMessageStatus::Locked;
    Give(GameCore::Info().Quests().GoalConditionReward());
    return EndClaim(true);
}

ApiResponse QuestsController::TasksClaimDaily() {
    // The reward for the day as a whole, with its own claim mark, separate from those of the
    // single goals.
    if (!Quests().TasksTryClaimDaily()) return EMessageStatus::Locked;
    Give(GameCore::Info().Quests().GoalDailyReward());
    return EndClaim(true);
}

ApiResponse QuestsController::TasksReset() {
    Quests().TasksReset();
    Commit({EStore::Quests});
    return {};
}

ApiResponse QuestsController::MedalsClaim(BattleScoreTypeId condition) {
    // Here the store does all the work of the claim: nothing goes through Give, and its answer
    // alone decides the status.
    return EndClaim(Quests().MedalsTryClaim(condition));
}

// Returns what AddLoot reports as given, which the contract report needs. It does not commit: the
// caller must still go through EndClaim, or the loot stays unsaved.
LootReward QuestsController::Give(LootItem item) {
    const LootReward reward = Loot().AddLoot(Profile(), item);
    Announce(EGainLootMessageType::ObtainQuestsReward, reward);
    return reward;
}

ApiResponse QuestsController::EndClaim(bool claimed) {
    // Commits after a refusal as well; the outcome only affects the status returned.
    Commit({EStore::Resources, EStore::Quests, EStore::Arsenal, EStore::Loot});
    return claimed ? EMessageStatus::Ok : EMessageStatus::Locked;
}

void QuestsController::AnalyticsContractDelivered(const QuestsStore& before, EQuestGroup group, int index,
                                                  const LootReward& reward) const {
    const Guid eventKey = Guid::NewGuid();
    // The key of the contract that was claimed, read from the copy because the live slot may have
    // changed with the claim.
    const Guid contractKey = before[group].Items[index].Guid();
    // Regular contracts and missions share one reset time, so the same value fills both fields. It
    // is read from the live store, unlike the contracts.
    const int timeLeft = Quests().TimeLeftToResetQuests();
    Analytics::Contract::Delivered(
        {.User = AnalyticHelper::GetUser(Context),
         .Identifiers = {Context.AnalyticsSession, contractKey, eventKey},
         .Details = {.ContractDeliveredDate = Time::UtcSeconds(),
                     .ContractRegularResetTime = timeLeft,
                     .ContractMissionResetTime = timeLeft,
                     .Contracts = GetConditionsList(index, before, eventKey, group),
                     .Rewards = AnalyticHelper::GetRewards(Context, reward, contractKey, eventKey)},
         .UserProgress = AnalyticHelper::GetUserProgress(Profile())},
        Context.AnalyticsAppKey, Context.AnalyticsAppVersion, Context.AnalyticsGDVersion);
}

void QuestsController::AnalyticsContractsReset(const QuestsStore& before, EQuestGroup group) const {
    const Guid eventKey = Guid::NewGuid();
    // Builds the same section for either state, under one event key, so that the lists before and
    // after can be matched. The time left is taken from the store passed in, so each list shows
    // the time that belongs to its own state.
    const auto listOf = [&](const QuestsStore& quests) {
        const int timeLeft = quests.TimeLeftToResetQuests();
        return report::Contract::ListSection{timeLeft, timeLeft, GetConditionsList({}, quests, eventKey, group)};
    };
    Analytics::Contract::Reset({.User = AnalyticHelper::GetUser(Context),
                                .Identifiers = {Context.AnalyticsSession, eventKey},
                                .Action = {static_cast<int32_t>(Time::UtcSeconds())},
                                .Before = listOf(before),
                                .After = listOf(Quests()),
                                .Network = AnalyticHelper::GetNetworkSection(Context),
                                .UserProgress = AnalyticHelper::GetUserProgress(Profile())},
                               Context.AnalyticsAppKey, Context.AnalyticsAppVersion, Context.AnalyticsGDVersion);
}

}  // namespace profile
