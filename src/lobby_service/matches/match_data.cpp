/*
 * Keeps a player's progress in a match or group as eight byte counters and decides from them
 * whether another match is open. Goals use the counters by position, while a reward line packs its
 * score and claims into the last two. A lock check goes in three steps: find the match or group
 * the lock points at, measure the player's progress there through the store, and compare it with
 * the amount the lock asks for. The helpers at the end find the group that a match or leaderboard
 * belongs to.
 */
#include "lobby_service/matches/match_data.h"

#include <numeric>

#include "framework/log/debug.h"
#include "framework/util/bits.h"
#include "framework/util/math_utils.h"
#include "gamedata/rewards/leaderboard_info.h"
#include "lobby_service/matches/match_store.h"

namespace lobby_service {
namespace {

// A reward line: the claims in the upper half of one counter, the score in its lower half and in the next.
constexpr uint8_t kLineHighCounter = 6;
constexpr uint8_t kLineLowCounter = 7;
constexpr int kMaxLineScore = 4095;
// The most that the four bits of the upper half can hold.
constexpr int kMaxLineClaims = 15;

// The codes of a match lock.
constexpr int8_t kLockOnGroup = 127;
// These codes lie above the counter indexes 0 to 7, so a lock's RewardIndex can carry either.
enum LockProgress : uint8_t { kGoalsReached = 250, kGoalCounts, kGroupGoalsReached, kGroupGoalCounts };
enum LockValue : uint16_t { kAllGoals = 65500, kAllCounts, kAllGroupGoals, kAllGroupCounts };

int GoalCount(const RewardedActivityInfo& info) {
    return static_cast<int>(info.Rewards().GetRewards().size());
}

int MaxDoneTotal(const RewardedActivityInfo& info) {
    int total = 0;
    for (const SimpleReward& goal : info.Rewards().GetRewards()) total += goal.MaxDoneCount;
    return total;
}

// Sums design counts as well as player progress, so both sides of a group lock cover the same
// matches.
int SumOverMatches(const MatchGroupInfo& group, const auto& count) {
    int total = 0;
    for (const MatchInfo* match : group.GetMatches()) total += count(*match);
    return total;
}

// The four codes, 65500 to 65503, are worked out from the design: kAllGoals on a match with 3
// goals gives 3. Other values are the required count itself.
int RequiredBy(uint16_t value, const RewardedActivityInfo& target, const MatchGroupInfo& group) {
    switch (value) {
        case kAllGoals: return static_cast<uint8_t>(GoalCount(target));
        case kAllCounts: return static_cast<uint8_t>(MaxDoneTotal(target));
        case kAllGroupGoals: return static_cast<uint8_t>(SumOverMatches(group, GoalCount));
        case kAllGroupCounts: return static_cast<uint8_t>(SumOverMatches(group, MaxDoneTotal));
        default: return value;
    }
}

std::pair<EMatchLockReason, int> ProgressOf(uint8_t rewardIndex, const MatchStore& store, MatchData target,
                                            const MatchGroupInfo& group) {
    using enum EMatchLockReason;
    // A group marked done has no stored record, but the store answers with full counters, so locks
    // that depend on it stay open.
    const auto reached = [&](const MatchInfo& match) { return store[match.Type()].GetConditionsCount(); };
    const auto counts = [&](const MatchInfo& match) { return store[match.Type()].GetConditionsTotalCount(); };
    switch (rewardIndex) {
        case kGoalsReached: return {MatchRewardConditions, target.GetConditionsCount()};
        case kGoalCounts: return {MatchRewardConditionsTotal, target.GetConditionsTotalCount()};
        case kGroupGoalsReached: return {MatchGroupConditions, SumOverMatches(group, reached)};
        case kGroupGoalCounts: return {MatchGroupConditionsTotal, SumOverMatches(group, counts)};
        default: return {MatchReward, target.GetCounter(rewardIndex)};
    }
}

}  // namespace

// Stands in for the record of a match whose group is finished.
MatchData MatchData::AllDone(const RewardedActivityInfo& info) {
    MatchData data;
    data.MakeAllDone(info);
    return data;
}

const RewardedActivityInfo* MatchData::LockedOn(const MatchInfo& info) {
    if (info.MatchLocks().empty()) return nullptr;
    const MatchRewardLock& lock = info.MatchLocks().front();
    const MatchGroupInfo& group = GroupOf(info);
    if (lock.MatchIndex == kLockOnGroup) return &group;
    // A negative index counts back from this match: -1 on the match at index 3 gives 2. Zero and
    // above is a position in the group.
    return &group[lock.MatchIndex + (lock.MatchIndex < 0 ? info.Index() : 0)];
}

MatchLock MatchData::IsLockedByMatch(const MatchStore& store, const MatchInfo& info) {
    const RewardedActivityInfo* target = LockedOn(info);
    if (!target) return {};
    const MatchRewardLock& lock = info.MatchLocks().front();
    const MatchGroupInfo& group = GroupOf(info);

    // When the target is the group itself, this reads the group's own record.
    const auto [reason, progress] = ProgressOf(lock.RewardIndex, store, store[target->Type()], group);
    const int required = RequiredBy(lock.Value, *target, group);
    return progress >= required ? MatchLock() : MatchLock{reason, required};
}

void MatchData::IncreaseDoneCount(uint8_t index) {
    if (index >= kCounters)
        return Debug::LogError("[MatchData] - TakeReward: {0} is out of bounds {1}", index, kCounters);
    // A count that wrapped from 255 to 0 would read as a goal never reached and open its reward again.
    ByteExtensions::SafeIncrease(_counters[index], 1);
}

// Goal i is held in counter i, so reordering the goals in the design would hand saved progress to
// other goals. With no goals the answer is true.
bool MatchData::IsAllDone(const RewardedActivityInfo& info) const {
    int index = 0;
    for (const SimpleReward& goal : info.Rewards().GetRewards()) {
        if (_counters[index++] < goal.MaxDoneCount) return false;
    }
    return true;
}

// One goal reached once is enough; with no goals the answer is false, unlike IsAllDone.
bool MatchData::IsPartialgDone(const RewardedActivityInfo& info) const {
    for (int index = 0; index < GoalCount(info); ++index) {
        if (_counters[index] != 0) return true;
    }
    return false;
}

void MatchData::MakeAllDone(const RewardedActivityInfo& info) {
    int index = 0;
    for (const SimpleReward& goal : info.Rewards().GetRewards()) _counters[index++] = goal.MaxDoneCount;
    // Marks the group's own PvE rewards as used up too.
    if (IsPveGroup(info)) _counters[kPveRewardsCounter] = MatchGroupInfo::PveRewardsCount;
}

int MatchData::GetConditionsCount() const {
    return kCounters - static_cast<int>(std::count(_counters.begin(), _counters.end(), 0));
}

int MatchData::GetConditionsTotalCount() const {
    return std::accumulate(_counters.begin(), _counters.end(), 0);
}

uint16_t MatchData::GetLineRewardScore() const {
    // The mask drops the claims. With counters 35 and 232, 35 * 256 + 232 = 9192, and the low 12
    // bits leave 1000.
    return (_counters[kLineHighCounter] << 8 | _counters[kLineLowCounter]) & kMaxLineScore;
}

void MatchData::SetLineRewardScore(uint16_t score) {
    // Without the cap, 4096 would lose its top bit and read back as 0.
    const int held = std::min<int>(score, kMaxLineScore);
    _counters[kLineLowCounter] = static_cast<uint8_t>(held);
    // Writes the lower half only, so the claims survive a new score.
    BitPacker::WriteBits(_counters[kLineHighCounter], 0, 4, held >> 8);
}

uint8_t MatchData::GetLineRewardClaimedCount() const {
    return BitPacker::ReadBits(_counters[kLineHighCounter], 4, 4);
}

void MatchData::SetLineRewardClaimedCount(uint8_t count) {
    BitPacker::WriteBits(_counters[kLineHighCounter], 4, 4, std::min<int>(count, kMaxLineClaims));
}

void MatchData::ClearLineReward() {
    _counters[kLineHighCounter] = _counters[kLineLowCounter] = 0;
}

const MatchGroupInfo& GroupOf(const RewardedActivityInfo& activity) {
    const auto* group = dynamic_cast<const MatchGroupInfo*>(&activity);
    // A match without a group leaves null here and ends in the throw below.
    if (const auto* match = dynamic_cast<const MatchInfo*>(&activity)) group = match->Group();
    if (const auto* board = dynamic_cast<const LeaderboardInfo*>(&activity)) group = board->Group();
    if (!group) throw std::invalid_argument(Format("EntityType wrong {0}", activity.Type()));
    return *group;
}

// False for a single PvE match, which keeps MakeAllDone from writing the group's reward counter
// into a match record.
bool IsPveGroup(const RewardedActivityInfo& activity) {
    return dynamic_cast<const MatchGroupInfo*>(&activity) && IsPve(activity.Type());
}

}  // namespace lobby_service
