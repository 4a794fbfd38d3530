/*
 * Shows one contract and passes its claim on to the quests window. Setup copies the quest data and
 * looks up the reward, and the getters then derive state, text and countdown from that copy, so a
 * changed quest shows only after another Setup.
 */
#include "lobby_ui/quests/contract_view_model.h"

#include "engine/types/type_builder.h"
#include "lobby_ui/quests/quests_window.h"
#include "lobby_ui/rewards/reward_view_model.h"
#include "net/game/game.h"

namespace lobby_ui {

void ContractViewModel::Describe(TypeBuilder<ContractViewModel>& type) {
    using Card = ContractViewModel;
    type.Base<APropertyBindableBehaviour>()
        .Field("_rewardViewModel", &Card::_rewardViewModel)
        .Bindable("ContractState", &Card::ContractState)
        .Bindable("IsDone", &Card::IsDone)
        .Bindable("Complexity", &Card::Complexity)
        .Bindable("ScoreCount", [](const Card& card) -> int { return card._questData.ScoreReward(); })
        .Bindable("LootRewardCount", [](const Card& card) { return Format("{0}", card._reward.Value); })
        .Bindable("DescriptionKey", &Card::DescriptionKey)
        .Bindable("Progress", &Card::Progress)
        .Bindable("TimeToReset", &Card::TimeToReset)
        .Callable("ClaimReward", &Card::ClaimReward)
        .Callable("OpenRewardInfo", [](Card&) {});
}

void ContractViewModel::Setup(QuestsWindow* questsWindow, const QuestData& questData, EQuestGroup group,
                              uint8_t index) {
    _questsWindow = questsWindow;
    _questData = questData;
    _contractGroup = group;
    _contractIndex = index;
    // Must follow the assignment of _contractIndex, from which Complexity() is derived: index 5
    // gives 5 / 2 = 2, while a stale index would pick another reward.
    _reward = Game::Info().Quests().GetRewardByComplexity(Complexity());
    if (_rewardViewModel) _rewardViewModel->Setup(_reward);
    MakeBindReadyAndRebindAll();
}

ContractViewModel::EContractState ContractViewModel::ContractState() const {
    // Tested first, so a quest on cooldown shows as such even if it also counts as done.
    if (_questData.IsOnCooldown()) return EContractState::Cooldown;
    return IsDone() ? EContractState::Done : EContractState::InProgress;
}

std::string ContractViewModel::DescriptionKey() const {
    // A Uid of 0 stands for no quest; its condition is not looked up and the key stays empty.
    return _questData.Uid() == 0 ? "" : Game::Info().Quests().GetCondition(_questData.Uid()).LocalizationKey();
}

std::string ContractViewModel::Progress() const {
    // The score is capped for display: 12 against a target of 10 shows "10/10".
    return Format("{0}/{1}", std::min(_questData.Score(), _questData.TargetScore()), _questData.TargetScore());
}

std::string ContractViewModel::TimeToReset() const {
    // An end time already past gives 00:00:00 instead of a negative countdown.
    const TimeSpan left = std::max(TimeSpan(), _questData.CooldawnEndTime() - DateTime::UtcNow());
    return Format("{0:00}:{1:00}:{2:00}", left.Hours(), left.Minutes(), left.Seconds());
}

void ContractViewModel::ClaimReward() {
    if (_questsWindow) _questsWindow->Spawn(_questsWindow->ContractsClaim(_contractIndex));
}

}  // namespace lobby_ui
