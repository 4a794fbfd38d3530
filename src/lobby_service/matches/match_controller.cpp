/*
 * Answers the lobby's requests about boards, claims, entry costs and restores. The handlers follow
 * one pattern: check the request against the profile and the design data, change the stores in
 * memory, announce any loot, and commit the stores that were touched. A refused request is
 * answered before anything is changed. Claims are recorded along with their payment, so that a
 * repeated request finds nothing left to pay.
 */
#include "lobby_service/matches/match_controller.h"

#include "framework/messages/links.h"
#include "gamedata/design_data.h"
#include "gamedata/runtime/game_core.h"
#include "lobby_service/messages/profile_api.h"

namespace lobby_service {
namespace {

/// Whether every goal of every match of the group has been counted to its most.
bool CheckGroupComplete(const PlayerProfile& profile, const MatchGroupInfo& group) {
    // True for a group without matches, as all_of is on an empty range.
    return std::ranges::all_of(
        group.GetMatches(), [&](const MatchInfo* match) { return profile.Matches()[match->Type()].IsAllDone(*match); });
}

}  // namespace

Task<ApiResponse> MatchController::GetLeaderboard(EntityType matchId) {
    // No scores are stored, so every board gives the player the same standing; the lobby generates the other rows.
    constexpr int kPlace = 50, kScore = 768, kKills = 258, kDeaths = 199, kTotalScores = 2333;
    const ScoreItem me(PublicId::Parse(Profile().PublicId()), kPlace, kScore, kKills, kDeaths, DateTime::Now(),
                       Profile().NickName());
    ClientApi().SyncLeaderboard(matchId, {{}, me, kTotalScores});
    return Answered();
}

Task<ApiResponse> MatchController::ClaimLeaderboard(EntityType id) {
    MatchStore& matches = Profile().MatchesMut();
    const std::optional<uint8_t> pending = matches.GetLeaderboardReward(id);
    if (!pending) return Answered(EMessageStatus::DataNotAvailable);
    const auto& leagues = id.RequiredInfo<RewardedActivityInfo>().Rewards().Boards.at(0)->Rewards;
    // A pending index past the list falls back to the last league: 5 with three leagues reads
    // index 2. Both lookups use at(), and they come before the pending reward is cleared, so one
    // that throws leaves it in place.
    const ScoreGroup& league = leagues.at(std::min<size_t>(*pending, leagues.size() - 1));

    matches.ClearLeaderboardReward(id);
    LootReward reward;
    for (const LootItem& item : {league.Reward1, league.Reward2, league.Reward3})
        reward += Loot().AddLoot(Profile(), item);
    Announce(EGainLootMessageType::ClaimLeaderboard, reward);
    Commit({EStore::Matches, EStore::Loot, EStore::Stats, EStore::Resources, EStore::Arsenal, EStore::Quests});
    return Answered();
}

// A PvE group pays two rewards in turn, and the counter says which is next: at 0 the one for
// partly done matches, at 1 the one for fully done matches. A call pays at most one, so a player
// who has earned both needs two calls.
Task<ApiResponse> MatchController::ClaimReward(EntityType id, uint8_t rewardIndex) {
    MatchStore& matches = Profile().MatchesMut();
    const auto& activity = id.RequiredInfo<RewardedActivityInfo>();
    // A done group keeps no counters: a claim there could not be recorded, and would pay again at every call.
    if (!IsPveGroup(activity) || rewardIndex != MatchData::kPveRewardsCounter || matches.IsGroupDone(id))
        return Answered();

    const MatchGroupInfo& group = GroupOf(activity);
    MatchData data = matches[id];
    uint8_t taken = data.GetCounter(rewardIndex);
    LootItem item;
    // If the condition for the next reward is not met, `item` stays empty and the counter stays
    // where it was.
    if (taken == 0 ? matches.IsGroupMatchesPartialDone(group) : taken == 1 && matches.IsGroupMatchesFullDone(group)) {
        item = taken == 0 ? group.PveRewardAllMissions() : group.PveRewardAllSkulls();
        data.SetCounter(rewardIndex, ++taken);
        matches.Set(id, data);
    }
    // Checked even when nothing was paid now, because the last goals may be completed after the
    // rewards were taken. Closing the group comes last, since it gives up the counter used above.
    if (taken >= MatchGroupInfo::PveRewardsCount && CheckGroupComplete(Profile(), group)) {
        matches.MakeGroupDone(id);
        Quests().DailyGoalAdd(EDailyGoal::CompletePveEpisode, 1);
    }
    if (item.IsEmpty()) {
        Commit({});  // the episode may have moved on without paying
        return Answered();
    }
    Announce(EGainLootMessageType::PveLoot, Loot().AddLoot(Profile(), item));
    Commit({EStore::Matches, EStore::Loot, EStore::Stats, EStore::Resources, EStore::Arsenal, EStore::Quests});
    return Answered();
}

Task<ApiResponse> MatchController::ClaimLineReward(EntityType id, uint8_t rewardIndex) {
    MatchStore& matches = Profile().MatchesMut();
    MatchData data = matches[id];
    // Steps are claimed strictly in order: with two claimed, index 2 is accepted, while 1 is a
    // repeat and 3 a skip.
    if (data.GetLineRewardClaimedCount() != rewardIndex) return Answered(EMessageStatus::IncorrectArguments);
    const auto& activity = id.RequiredInfo<RewardedActivityInfo>();
    if (!activity.Rewards().Line) throw std::invalid_argument(id.ToString() + " has no reward line");
    // An index past the last step throws from at(), before anything is changed.
    const RewardStep& step = activity.Rewards().Line->Items().at(rewardIndex);

    // A claim that cannot be recorded could be made for ever.
    data.SetLineRewardClaimedCount(rewardIndex + 1);
    // Reads the count back after setting it: a field that could not hold the new value shows no
    // increase. `data` is still a copy here, so a refusal leaves the store as it was.
    const bool recordable =
        data.GetLineRewardClaimedCount() > rewardIndex && !matches.IsGroupDone(GroupOf(activity).Type());
    // The score is checked here and not only on the screen: any client could ask for a step it has not reached.
    if (!recordable || matches.GetLineScore(activity) < step.TargetScore)
        return Answered(EMessageStatus::IncorrectArguments);

    matches.Set(id, data);
    Announce(EGainLootMessageType::ClaimLeaderboard, Loot().AddLoot(Profile(), step.Reward));
    Commit({EStore::Matches, EStore::Loot, EStore::Stats, EStore::Resources, EStore::Arsenal});
    return Answered();
}

// The price is set by the match's group, and the kind of match decides whether energy or tickets
// pay it. Having exactly the price is enough.
Task<ApiResponse> MatchController::TryBuyMatchEnter(EntityType matchId) {
    MatchStore& matches = Profile().MatchesMut();
    const uint8_t cost = GroupOf(matchId.RequiredInfo<MatchInfo>()).PvePvpEnterCost();
    const bool pve = IsPve(matchId);
    if ((pve ? matches.PveEnergy_GetLeft() : matches.PvpTickets_GetLeft()) < cost)
        return Answered(EMessageStatus::Locked);
    pve ? matches.PveEnergy_Spend(cost) : matches.PvpTickets_Spend(cost);
    Commit({EStore::Matches});
    return Answered();
}

Task<ApiResponse> MatchController::X3CoinsForAd() {
    const uint32_t coins = Resources().LastMatchCoins();
    if (coins == 0) return Answered(EMessageStatus::IncorrectArguments);
    // ApplyGoals has already paid the coins once, so twice as many on top makes three times: 160
    // paid earlier plus 320 now is 480.
    Resources().TryAdd(EResource::MoneySoft, 2 * coins);
    // Without this a second call would pay again; with it, that call is refused by the check above
    // until another match brings coins.
    Resources().SetLastMatchCoins(0);
    Commit({EStore::Resources});
    return Answered();
}

// The amount comes from the game's match settings; the request carries none.
Task<ApiResponse> MatchController::RestoreTickets() {
    Profile().MatchesMut().PvpTickets_Add(GameCore::Info().Matches().PvpTicketsAdRestore());
    Commit({EStore::Matches});
    return Answered();
}

Task<ApiResponse> MatchController::RestoreEnergy() {
    Profile().MatchesMut().PveEnergy_Add(GameCore::Info().Matches().PveEnergyAdRestore());
    Commit({EStore::Matches});
    return Answered();
}

}  // namespace lobby_service
