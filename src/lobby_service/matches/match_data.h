#pragma once

#include <string>

#include "framework/containers/struct_buffers.h"
#include "gamedata/matches/match_info.h"
#include "lobby_service/layer.h"

namespace lobby_service {

class MatchStore;

/// The group of a match or leaderboard, or the group itself. Throws for one that no group lists.
const MatchGroupInfo& GroupOf(const RewardedActivityInfo& activity);
bool IsPveGroup(const RewardedActivityInfo& activity);

enum class EMatchLockReason : uint8_t {
    None,
    Level,
    OnLine,
    DayOfWeek,
    MatchReward,
    MatchRewardConditions,
    MatchRewardConditionsTotal,
    MatchGroupConditions,
    MatchGroupConditionsTotal,
};

/// Why a match is closed, and the count that opens it.
struct MatchLock {
    bool operator==(const MatchLock&) const = default;

    EMatchLockReason Reason = EMatchLockReason::None;
    int Required = 0;
};

/// A player's progress in one match or group: how often each of its goals was reached. A reward line takes the last
/// two counters, a PvE group counts its rewards in the last, and a leaderboard keeps its pending reward in the first.
class MatchData {
public:
    static constexpr uint8_t kCounters = 8;
    static constexpr uint8_t kPveRewardsCounter = 7;

    static MatchData AllDone(const RewardedActivityInfo& info);
    static MatchLock IsLockedByMatch(const MatchStore& store, const MatchInfo& info);
    /// The match, or the group, whose progress opens this one; none for a match without a lock.
    static const RewardedActivityInfo* LockedOn(const MatchInfo& info);

    uint8_t GetCounter(uint8_t index) const { return _counters[index]; }
    void SetCounter(uint8_t index, uint8_t value) { _counters[index] = value; }
    /// Stops at 255.
    void IncreaseDoneCount(uint8_t index);

    bool IsEmpty() const { return *this == MatchData(); }
    bool IsAllDone(const RewardedActivityInfo& info) const;
    bool IsPartialgDone(const RewardedActivityInfo& info) const;
    void MakeAllDone(const RewardedActivityInfo& info);
    /// The counters that are not 0.
    int GetConditionsCount() const;
    /// The sum of the counters.
    int GetConditionsTotalCount() const;

    /// Up to 4095.
    uint16_t GetLineRewardScore() const;
    void SetLineRewardScore(uint16_t score);
    /// Up to 15.
    uint8_t GetLineRewardClaimedCount() const;
    void SetLineRewardClaimedCount(uint8_t count);
    void ClearLineReward();

    void Save(auto& out) const {
        for (int i = 0; i < kCounters; ++i) out.SetByte(KeyOf(i), _counters[i]);
    }
    void Load(auto& in) {
        for (int i = 0; i < kCounters; ++i) _counters[i] = in.GetByte(KeyOf(i));
    }
    bool operator==(const MatchData&) const = default;

private:
    static std::string KeyOf(int index) { return "Counter" + std::to_string(index); }

    StructArray<uint8_t, kCounters> _counters;
};

}  // namespace lobby_service
