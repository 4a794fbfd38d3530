#pragma once

#include "gamedata/design/text_table.h"
#include "gamedata/economy/loot_item.h"
#include "gamedata/rewards/quest_kinds.h"

namespace gamedata {

/// A daily goal: do something so many times.
struct LockedTask {
    static void Describe(TypeBuilder<LockedTask>& type);

    EDailyGoal Condition = EDailyGoal::WinAny;
    uint8_t Count = 0;
};

/// A step of the reward line that quest points fill.
struct RewardLineItem {
    static void Describe(TypeBuilder<RewardLineItem>& type);

    uint16_t QuestScore = 0;
    LootItem Reward;
};

/// What a contract asks for.
class QuestCondition {
public:
    static void Describe(TypeBuilder<QuestCondition>& type);
    std::string LocalizationKey() const;

    uint16_t Uid = 0;  // profiles store it, so it stays the same from version to version; 0 is no condition
    uint8_t LevelLock = 0;
    BattleScoreTypeId BattleScoreType;
    uint16_t TargetScore = 0;
    uint16_t RewardScore = 0;  // quest points
    EApplyScoreMethod ApplyMethod = EApplyScoreMethod::Add;
    EQuestComplexity Complexity = EQuestComplexity::Easy;
    bool Disabled = false;

private:
    std::string _localizationKey;
};

/// The contract conditions of one quest group.
class ContractsPack {
public:
    static void Describe(TypeBuilder<ContractsPack>& type);

    const std::vector<QuestCondition>& Conditions() const { return _conditions; }
    /// An unknown uid gives the all-zero condition.
    const QuestCondition& GetCondition(uint16_t uid) const;

private:
    friend class QuestsInfo;
    std::vector<QuestCondition> _conditions;
};

/// Daily goals, contracts and the reward line.
class QuestsInfo {
public:
    static void Describe(TypeBuilder<QuestsInfo>& type);

    bool CheckQuestsEnable(uint32_t matchesPlayed, int playerLevel) const;
    /// From which level, and after how many played battles, contracts open.
    int EnableOnLevel() const { return _enableOnLevel; }
    int EnableOnMatchCount() const { return _enableOnMatchCount; }

    const std::vector<LockedTask>& GoalList() const { return _goalList; }
    uint8_t GoalCountForListReward() const { return _goalCountForListReward; }
    LootItem GoalConditionReward() const { return _goalConditionReward; }
    LootItem GoalDailyReward() const { return _goalDailyReward; }

    const ContractsPack& GetContractPack(EQuestGroup group) const;
    /// An unknown uid gives the all-zero condition.
    const QuestCondition& GetCondition(uint16_t uid) const;
    /// Logs an error and answers 0 when the group has no enabled condition of that complexity.
    uint16_t GetRandomConditionUid(EQuestGroup group, EQuestComplexity complexity) const;
    LootItem GetRewardByComplexity(EQuestComplexity complexity) const;
    Price ContractsResetPrice() const { return _contractsResetPrice; }
    int ContractsResetEasyHours() const { return _contractsResetEasyHours; }
    int ContractsResetMidHours() const { return _contractsResetMidHours; }
    int ContractsResetHardHours() const { return _contractsResetHardHours; }

    const std::vector<RewardLineItem>& RewardLine() const { return _rewardLine; }
    int RewardLineLength() const { return static_cast<int>(_rewardLine.size()); }
    uint16_t RewardLineMaxScore() const { return _rewardLine.at(_rewardLine.size() - 1).QuestScore; }

    /// Bounds the reward line and gives every condition a uid of its own.
    void OnValidate();
    /// What the design tools do to a record.
    struct Internal {
        /// Quests have no table import; this only says so.
        static void FillRawData(QuestsInfo& questInfo, const TextTable& table);
    };

private:
    int _enableOnMatchCount = 3;
    int _enableOnLevel = 3;
    uint8_t _goalCountForListReward = 6;
    LootItem _goalConditionReward;
    LootItem _goalDailyReward;
    std::vector<LockedTask> _goalList;
    LootItem _contractsEasyLoot;
    LootItem _contractsMiddleLoot;
    LootItem _contractsHardLoot;
    Price _contractsResetPrice;
    int _contractsResetEasyHours = 2;
    int _contractsResetMidHours = 4;
    int _contractsResetHardHours = 6;
    std::vector<RewardLineItem> _rewardLine;
    uint16_t _minPackConditionUid = 0;  // the next free uid
    ContractsPack _contractsEasyCuba;
    ContractsPack _contractsMidHotel;
    ContractsPack _contractsHardAirport;
};

}  // namespace gamedata
