#pragma once

#include "profile/requests/controller_base.h"

namespace profile {

/// Claims and resets contracts and daily goals.
class QuestsController final : public ControllerBase {
public:
    using ControllerBase::ControllerBase;

    /// The points of all groups gather in the first pack, which drives the one reward line.
    ApiResponse ContractsClaim(EQuestGroup group, uint8_t index);
    ApiResponse ContractsClaimLine(uint8_t index);
    /// Always costs its price; `pay` allows it before the week is over. Refused while contracts are closed.
    ApiResponse ContractsReset(EQuestGroup group, bool pay);
    ApiResponse TasksClaim(EDailyGoal condition);
    ApiResponse TasksClaimDaily();
    ApiResponse TasksReset();
    ApiResponse MedalsClaim(BattleScoreTypeId condition);

private:
    LootReward Give(LootItem item);
    /// Commits what a claim may change, and answers whether it was made.
    ApiResponse EndClaim(bool claimed);

    void AnalyticsContractDelivered(const QuestsStore& before, EQuestGroup group, int index,
                                    const LootReward& reward) const;
    void AnalyticsContractsReset(const QuestsStore& before, EQuestGroup group) const;
};

}  // namespace profile
