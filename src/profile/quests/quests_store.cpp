/*
 * Runs the weekly contracts and the daily goals on stored time stamps. `ResetReadyQuests` compares
 * the stamps with the clock: a due week redraws all groups, otherwise only slots with a finished
 * cooldown are refilled, and the daily goals are checked separately. Progress comes in through the
 * collect and goal calls; a claim turns it into pack points, a set bit or a claimed byte, each of
 * which refuses a second claim. `GetNearestTimer` gives the earliest moment at which something
 * falls due.
 */
#include "profile/quests/quests_store.h"

#include "gamedata/rewards/quests_info.h"
#include "profile/stores/time_stamps.h"

namespace profile {
namespace {

int SecondsUntilStamp(uint32_t stamp) {
    return Truncate<int>((FromStamp(stamp) - DateTime::UtcNow()).TotalSeconds());
}

void PackFields(auto io, auto& pack) {
    io.Align2();
    io.Field("Score", pack.Score);
    io.Field("ClaimedBits", pack.ClaimedBits);
    int index = 0;
    // Slots are stored one by one as Conditions_0 to Conditions_5, so a slot's position, which
    // also decides its complexity, is part of the stored form.
    for (auto& slot : pack.Items) io.Field("Conditions_" + std::to_string(index++), slot);
}

void QuestsFields(auto io, auto& store) {
    io.Align4();
    // The stored name differs from the member's: "TimeResetQuests" holds `TimeResetContracts`.
    io.Field("TimeResetQuests", store.TimeResetContracts);
    io.Field("TimeResetTasks", store.TimeResetTasks);
    VersionField(io, "Version", store.Version);
    io.Field("ContractsCuba", store.ContractsEasyCuba);
    io.Field("ContractsHotel", store.ContractsNormalHotel);
    io.Field("ContractsAirport", store.ContractsHardAirport);
    IndexedFields(io, "GailyGoalsProgress", store.GailyGoalsProgress);
}

}  // namespace

bool QuestsStore::ContractsPackData::TryClaim(int index) {
    QuestData& slot = Items[index];
    if (!slot.IsDoneWaitClaim()) return false;
    // Read before the cooldown starts, since `ScoreReward` is 0 for a slot on cooldown.
    const uint16_t points = slot.ScoreReward();
    slot.StartCooldown();
    Score += points;
    return true;
}

bool QuestsStore::ContractsPackData::TryClaimLine(int index) {
    // `at` throws for a step beyond the reward line. Points are compared, not spent, so one score
    // can open several steps.
    if (IsLineClaimed(index) || Score < GameCore::Info().Quests().RewardLine().at(index).QuestScore) return false;
    ClaimedBits |= 1u << index;
    return true;
}

void QuestsStore::ContractsPackData::Reset(EQuestGroup group, bool all) {
    if (all) Score = ClaimedBits = 0;
    // All slots are emptied before the first draw, so the old contracts do not block their own
    // uids and each draw is compared only with the new ones.
    Items = {};
    for (int index = 0; index < kSlots; ++index) ResetCondition(group, index);
}

void QuestsStore::ContractsPackData::ResetCondition(EQuestGroup group, int index) {
    const QuestsInfo& quests = GameCore::Info().Quests();
    const EQuestComplexity complexity = SlotComplexity(index);
    // Emptying the slot first takes its old uid out of the `isHeld` check, so the same contract
    // may be drawn again. Empty and cooling slots both show uid 0.
    QuestData& slot = Items[index] = {};

    const auto isHeld = [&](uint16_t uid) { return std::ranges::find(Items, uid, &QuestData::Uid) != Items.end(); };
    // With every condition of this complexity already held, drawing until a free one came up would never end: the
    // slot then takes one that is held.
    const bool anyFree = std::ranges::any_of(quests.GetContractPack(group).Conditions(), [&](const QuestCondition& c) {
        return !c.Disabled && c.Complexity == complexity && !isHeld(c.Uid);
    });
    uint16_t uid = quests.GetRandomConditionUid(group, complexity);
    while (anyFree && isHeld(uid)) uid = quests.GetRandomConditionUid(group, complexity);
    slot.SetCondition(uid);
    // An active slot without a condition would count as done.
    if (uid == 0) slot.StartCooldown(complexity);
}

bool QuestsStore::ContractsPackData::ResetCooldowns(EQuestGroup group) {
    bool changed = false;
    for (int index = 0; index < kSlots; ++index) {
        if (!Items[index].IsCooldownComplete()) continue;
        ResetCondition(group, index);
        changed = true;
    }
    return changed;
}

DateTime QuestsStore::ContractsPackData::GetNearestReset() const {
    constexpr int kNeverInDays = 999;
    // With no slot on cooldown the result stays 999 days ahead, so callers can take a minimum
    // without a special case.
    DateTime nearest = DateTime::UtcNow().AddDays(kNeverInDays);
    for (const QuestData& slot : Items) {
        if (slot.IsOnCooldown()) nearest = std::min(nearest, slot.CooldawnEndTime());
    }
    return nearest;
}

void QuestsStore::ContractsPackData::CollectQuests(BattleScoreTypeId type, uint16_t value) {
    for (QuestData& slot : Items) slot.CollectScoreByCondition(type, value);
}

void QuestsStore::ContractsPackData::SetCountersQuests(BattleScoreTypeId type, uint16_t value) {
    for (QuestData& slot : Items) slot.SetScoreByCondition(type, value);
}

void QuestsStore::ContractsPackData::Save(ISerializer& out) const {
    PackFields(Saving(out), *this);
}

void QuestsStore::ContractsPackData::Load(ISerializer& in) {
    PackFields(Loading(in), *this);
}

DateTime QuestsStore::TomorrowTime() {
    return NextDailyReset(DateTime::UtcNow());
}

DateTime QuestsStore::NearMondayTime() {
    // The search starts at the next daily reset, so it takes at most six steps: from a Tuesday
    // reset six, from a Monday reset none.
    DateTime reset = TomorrowTime();
    while (reset.DayOfWeek() != DayOfWeek::Monday) reset = reset.AddDays(1);
    return reset;
}

void QuestsStore::SetupFreshProfileState() {
    TimeResetTasks = ToStamp(TomorrowTime());
    ContractsReset(kAllGroups);
}

QuestsStore::ContractsPackData& QuestsStore::operator[](EQuestGroup group) {
    switch (group) {
        case EQuestGroup::Cuba: return ContractsEasyCuba;
        case EQuestGroup::Hotel: return ContractsNormalHotel;
        case EQuestGroup::Airport: return ContractsHardAirport;
    }
    throw std::out_of_range("There is no such contract group (group)");
}

void QuestsStore::ContractsReset(EQuestGroup group) {
    // A single group leaves `TimeResetContracts` alone, so the weekly reset still comes at its old
    // time.
    if (group != kAllGroups) return (*this)[group].Reset(group, false);
    for (const EQuestGroup each : kGroups) (*this)[each].Reset(each, true);
    TimeResetContracts = ToStamp(NearMondayTime());
}

void QuestsStore::DailyGoalAdd(EDailyGoal goal, int value) {
    uint8_t& progress = GailyGoalsProgress[static_cast<int>(goal)];
    // Capped at 254, because 255 means claimed: 250 plus 10 gives 254, not a false claim.
    if (progress != kClaimed) progress = static_cast<uint8_t>(std::min(progress + value, kClaimed - 1));
}

bool QuestsStore::TasksTryClaim(EDailyGoal goal) {
    const std::vector<LockedTask>& goals = GameCore::Info().Quests().GoalList();
    const auto listed = std::ranges::find(goals, goal, &LockedTask::Condition);
    uint8_t& progress = GailyGoalsProgress[static_cast<int>(goal)];
    if (progress == kClaimed || (listed != goals.end() && progress < listed->Count)) return false;
    progress = kClaimed;
    return true;
}

bool QuestsStore::TasksTryClaimDaily() {
    uint8_t& reward = GailyGoalsProgress[kDailyRewardSlot];
    if (reward == kClaimed) return false;
    // The reward's own byte is in the counted array but is known to be unclaimed here, so it
    // cannot count towards itself.
    if (std::ranges::count(GailyGoalsProgress, kClaimed) < GameCore::Info().Quests().GoalCountForListReward())
        return false;
    reward = kClaimed;
    return true;
}

void QuestsStore::TasksReset() {
    // Clears counts, claims and the list reward together, since they share one array.
    GailyGoalsProgress = {};
    TimeResetTasks = ToStamp(TomorrowTime());
}

int QuestsStore::TimeLeftToResetQuests() const {
    return SecondsUntilStamp(TimeResetContracts);
}

int QuestsStore::TimeLeftToResetTasks() const {
    return SecondsUntilStamp(TimeResetTasks);
}

DateTime QuestsStore::GetNearestTimer() const {
    DateTime nearest = FromStamp(std::min(TimeResetContracts, TimeResetTasks));
    for (const EQuestGroup group : kGroups) nearest = std::min(nearest, (*this)[group].GetNearestReset());
    return nearest;
}

bool QuestsStore::ResetReadyQuests() {
    bool changed = TimeLeftToResetQuests() < 1;
    if (changed) {
        ContractsReset(kAllGroups);
    } else {
        // `|=` does not short-circuit, so every group is refilled even after an earlier one has
        // changed.
        for (const EQuestGroup group : kGroups) changed |= (*this)[group].ResetCooldowns(group);
    }
    if (TimeLeftToResetTasks() >= 1) return changed;
    TasksReset();
    return true;
}

void QuestsStore::Save(ISerializer& out) const {
    QuestsFields(Saving(out), *this);
}

void QuestsStore::Load(ISerializer& in) {
    QuestsFields(Loading(in), *this);
}

}  // namespace profile
