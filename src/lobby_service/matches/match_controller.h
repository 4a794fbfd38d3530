#pragma once

#include "engine/tasks/task.h"
#include "gamedata/records/battle_results.h"
#include "lobby_service/matches/battle_rewards.h"
#include "lobby_service/matches/match_data.h"
#include "profile/requests/controller_base.h"

namespace lobby_service {

/// Applies battle results, and answers the requests about matches and their rewards. The profile has changed when an
/// operation returns; its task only waits for the saves, and may outlive the controller.
class MatchController final : public ControllerBase {
public:
    explicit MatchController(const RequestContext& context) : ControllerBase(context) {}

    /// Sends no sync. Throws, with the profile unchanged, for an unknown match.
    Task<BattleRewards> ApplyBattleResults(BattleResults matchData);

    Task<ApiResponse> GetLeaderboard(EntityType matchId);
    Task<ApiResponse> ClaimLeaderboard(EntityType id);
    /// The two rewards of a PvE episode.
    Task<ApiResponse> ClaimReward(EntityType id, uint8_t rewardIndex);
    Task<ApiResponse> ClaimLineReward(EntityType id, uint8_t rewardIndex);
    Task<ApiResponse> TryBuyMatchEnter(EntityType matchId);
    Task<ApiResponse> X3CoinsForAd();
    Task<ApiResponse> RestoreTickets();
    Task<ApiResponse> RestoreEnergy();

private:
    BattleRewards CalculateNewResources(const MatchInfo& match, BattleResults& results);
    void UseTempWeapon(BattleRewards& rewards);
    void PayBattleCosts(const BattleResults& results);
    void CountStatistics(const MatchInfo& match, const BattleResults& results);
    /// Returns the number of goals met. `offset` selects the slots of the scores and of the rewards.
    int ApplySimpleActivityRewards(MatchData& data, const RewardedActivityInfo& activity, const BattleResults& results,
                                   BattleRewards& rewards, LootReward& totalLoot, uint8_t offset);
    /// The goals of the match and of its group, and the money that the battle earns.
    void ApplyGoals(const MatchInfo& match, const BattleResults& results, BattleRewards& rewards,
                    LootReward& totalLoot);
    void CollectContractScores(const BattleResults& results);
};

}  // namespace lobby_service
