#pragma once

#include <optional>

#include "framework/util/unix_time.h"
#include "gamedata/matches/match_group_info.h"
#include "lobby_service/matches/match_data.h"

namespace framework {
class ISerializer;
}
namespace profile {
class PlayerProfile;
}

namespace lobby_service {

/// A player's progress in matches and their groups, and the energy and tickets that pay for entering them.
class MatchStore {
public:
    static constexpr int MATCHES_PER_GROUP = 32;

    struct MatchGroupData {
        bool operator==(const MatchGroupData&) const = default;

        EntityType GroupType;
        uint64_t BoardsRewards = 0;  // four bits for each board of the group: its pending reward index plus 1
        MatchData GroupCounters;
        StructArray<MatchData, MATCHES_PER_GROUP> MatchesCounters;
    };

    /// The record of a match or group. Those of a done group read as all done, and ignore what is written.
    MatchData operator[](EntityType id) const;
    void Set(EntityType id, MatchData value);
    /// Of a group, or of a leaderboard's group, which becomes active. Throws when there is no room for it.
    MatchGroupData& GetGroupDataRefMut(EntityType groupId);
    /// An empty record for a group that is not active.
    const MatchGroupData& GetGroupDataRef(EntityType groupId) const;

    int GetGroupConditions(EntityType groupType) const;
    int GetGroupConditionsTotal(EntityType groupType) const;
    /// What counts towards the reward line of a match or group, by the line's score type.
    int GetLineScore(const RewardedActivityInfo& activity) const;
    bool IsGroupDone(EntityType groupType) const { return _doneGroups.Contains(groupType.RawUid()); }
    bool IsGroupMatchesPartialDone(const MatchGroupInfo& group) const;
    bool IsGroupMatchesFullDone(const MatchGroupInfo& group) const;
    bool IsGroupLocked(const MatchGroupInfo& group) const;
    void MakeGroupDone(EntityType group);

    std::optional<uint8_t> GetLeaderboardReward(EntityType id) const;
    bool IsLeaderboardRewardReady(EntityType id) const { return GetLeaderboardReward(id).has_value(); }
    void SetLeaderboardReady(EntityType id, uint8_t rewardIndex) { SetBoardSlot(id, rewardIndex + 1); }
    void ClearLeaderboardReward(EntityType id) { SetBoardSlot(id, 0); }
    void ClearLeaderboardRewards();

    /// Empties the records of periodic matches that have renewed. False when no check was due.
    bool ResetReadyMatches();
    DateTime GetNearestTimer() const;

    // Both come back with time, up to their caps. Spend no more than is left.
    uint16_t PveEnergy_GetLeft() const;
    void PveEnergy_Spend(uint16_t spendCount);
    void PveEnergy_Add(uint16_t amount);
    /// Seconds until more comes back; infinity at the cap.
    float PveEnergy_GetNextTime() const;
    uint16_t PvpTickets_GetLeft() const;
    void PvpTickets_Spend(uint16_t spendCount);
    void PvpTickets_Add(uint16_t amount);

    /// Leaves out the groups of events that are long over.
    void Save(ISerializer& out) const;
    void Load(ISerializer& in);
    static MatchStore CreateAndLoad(ISerializer& in);
    bool operator==(const MatchStore&) const = default;

    uint16_t Version = 0;
    uint16_t PveEnergy = 0;  // both as of their last spend time
    uint16_t PvpTickets = 0;
    UnixDateTimeUtc PveEnergy_LastSpendTime;
    UnixDateTimeUtc PvpTickets_LastSpendTime;

private:
    static void Amounts(auto io, auto& self);
    const MatchGroupData* FindGroup(EntityType group) const;
    MatchGroupData& Activate(const MatchGroupInfo& group);
    void DropFinishedEvents() const;
    void SetBoardSlot(EntityType id, int value);

    uint32_t _timeToNearConditionReset = 0;  // both in seconds since GameCore::UtcRefPoint
    uint32_t _lastResetTime = 0;
    mutable StructList6<MatchGroupData> _activeGroups;  // a save, too, forgets the groups of long-ended events
    StructList32<uint16_t> _doneGroups;
};

namespace MatchGroupInfoExt {
bool IsUnlocked(const MatchGroupInfo& group, const MatchStore& matches);
bool IsUnlocked(const MatchGroupInfo& group, const PlayerProfile& profile);
}  // namespace MatchGroupInfoExt

}  // namespace lobby_service
