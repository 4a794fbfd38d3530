#pragma once

#include "framework/containers/struct_buffers.h"
#include "profile/quests/quest_data.h"

namespace profile {

/// The contracts, drawn anew every week, and the daily goals. It has no timer: `ResetReadyQuests` applies what is due.
class QuestsStore : public Loadable<QuestsStore> {
public:
    /// The six contracts of one group, two of each complexity.
    struct ContractsPackData {
        static constexpr int kSlots = 6;
        static constexpr EQuestComplexity SlotComplexity(int index) {
            constexpr int kSlotsPerComplexity = 2;
            return static_cast<EQuestComplexity>(index / kSlotsPerComplexity);
        }

        /// Puts a done contract on cooldown and adds its points to `Score`.
        bool TryClaim(int index);
        bool TryClaimLine(int index);
        bool IsLineClaimed(int index) const { return (ClaimedBits >> (index & 31) & 1) != 0; }

        /// Draws all contracts anew; `all` also clears the reward line.
        void Reset(EQuestGroup group, bool all);
        void ResetCondition(EQuestGroup group, int index);
        /// Refills the slots whose cooldown is over, and says whether there were any.
        bool ResetCooldowns(EQuestGroup group);
        DateTime GetNearestReset() const;

        void CollectQuests(BattleScoreTypeId type, uint16_t value);
        void SetCountersQuests(BattleScoreTypeId type, uint16_t value);

        void Save(ISerializer& out) const;
        void Load(ISerializer& in);
        bool operator==(const ContractsPackData&) const = default;

        uint16_t Score = 0;
        uint16_t ClaimedBits = 0;  // steps of the reward line
        StructArray<QuestData, kSlots> Items;
    };

    static constexpr std::array kGroups{EQuestGroup::Cuba, EQuestGroup::Hotel, EQuestGroup::Airport};
    static constexpr EQuestGroup kAllGroups{255};
    static constexpr int kGoalSlots = 12;
    /// The goal byte that stands for the reward for the whole list.
    static constexpr int kDailyRewardSlot = kGoalSlots - 1;
    static constexpr uint8_t kClaimed = 255;

    static constexpr bool IsGroup(EQuestGroup group) { return group <= kGroups.back(); }
    /// When contracts and daily goals are next reset.
    static DateTime NearMondayTime();
    static DateTime TomorrowTime();

    void SetupFreshProfileState();

    /// Throws for an unknown group.
    ContractsPackData& operator[](EQuestGroup group);
    const ContractsPackData& operator[](EQuestGroup group) const { return const_cast<QuestsStore&>(*this)[group]; }
    /// One group keeps its score; `kAllGroups` starts a new week.
    void ContractsReset(EQuestGroup group);

    void DailyGoalAdd(EDailyGoal goal, int value);
    bool TasksTryClaim(EDailyGoal goal);
    bool TasksTryClaimDaily();
    void TasksReset();

    // Seconds; negative when past.
    int TimeLeftToResetQuests() const;
    int TimeLeftToResetTasks() const;
    DateTime GetNearestTimer() const;
    /// Says whether anything was due.
    bool ResetReadyQuests();

    // There are no medals, and an offline profile's quests are not taken over.
    bool MedalsTryClaim(BattleScoreTypeId) { return false; }
    void AddCountersMedals(BattleScoreTypeId, uint16_t) {}
    void ApplyOfflineGame(const QuestsStore&) {}

    void Save(ISerializer& out) const;
    void Load(ISerializer& in);
    bool operator==(const QuestsStore&) const = default;

    uint16_t Version = 0;
    uint32_t TimeResetTasks = 0;      // time stamp
    uint32_t TimeResetContracts = 0;  // time stamp
    ContractsPackData ContractsEasyCuba;
    ContractsPackData ContractsNormalHotel;
    ContractsPackData ContractsHardAirport;
    StructArray<uint8_t, kGoalSlots> GailyGoalsProgress;  // by EDailyGoal; a count, or kClaimed
};

}  // namespace profile
