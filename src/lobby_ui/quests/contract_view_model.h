#pragma once

#include "gamedata/economy/loot_item.h"
#include "gamedata/rewards/quests_info.h"
#include "lobby_ui/layer.h"
#include "profile/quests/quest_data.h"
#include "ui/binding/bindable_behaviour.h"

namespace lobby_ui {

class QuestsWindow;
class RewardViewModel;

/// The card of one contract.
class ContractViewModel final : public APropertyBindableBehaviour {
public:
    enum class EContractState : int32_t { InProgress, Done, Cooldown };

    static void Describe(TypeBuilder<ContractViewModel>& type);

    /// Without a window the card claims nothing.
    void Setup(QuestsWindow* questsWindow, const QuestData& questData, EQuestGroup group, uint8_t index);

    EContractState ContractState() const;
    bool IsDone() const { return _questData.IsDoneWaitClaim(); }
    EQuestComplexity Complexity() const { return static_cast<EQuestComplexity>(_contractIndex / 2); }
    std::string Progress() const;
    /// Of the cooldown, in the hours of its last day: whole days are not shown.
    std::string TimeToReset() const;
    void ClaimReward();

private:
    std::string DescriptionKey() const;

    Handle<RewardViewModel> _rewardViewModel;  // shows the reward
    Handle<QuestsWindow> _questsWindow;
    QuestData _questData;
    uint8_t _contractIndex = 0;
    EQuestGroup _contractGroup = EQuestGroup::Cuba;
    LootItem _reward;
};

}  // namespace lobby_ui
