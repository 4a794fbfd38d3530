/*
 * Applies one finished battle to a player's profile and works out what the end screens show.
 * ApplyBattleResults looks up the match, has CalculateNewResources change the stores in memory,
 * then queues the saves and the scores of the active boards, and OnceSaved hands back the rewards
 * when those are through. The BattleResults object is shared state along the way: steps write goal
 * flags and collected scores into it for later steps to read. Order matters, because the level,
 * the contracts and the victory series are compared or read after earlier steps have moved them.
 */
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "gamedata/runtime/game_core.h"
#include "lobby_service/matches/leaderboard.h"
#include "lobby_service/matches/match_analytics.h"
#include "lobby_service/matches/match_controller.h"
#include "profile/storage/profile_storage.h"

namespace lobby_service {
namespace {

// Compares with the score on the left: a target of 10 with Ge is met by 10 and 11, with Gt by 11
// but not 10.
bool IsGoalMet(const SimpleReward& goal, int score) {
    switch (goal.Equality) {
        case EEquality::Ge: return score >= goal.TargetScore;
        case EEquality::Gt: return score > goal.TargetScore;
        case EEquality::Eq: return score == goal.TargetScore;
        case EEquality::Ne: return score != goal.TargetScore;
        case EEquality::Le: return score <= goal.TargetScore;
        case EEquality::Lt: return score < goal.TargetScore;
    }
    // The switch has no default, so a value outside the six cases ends here instead of silently
    // counting as unmet.
    throw std::logic_error("Unknown comparison of a goal");
}

/// A battle reports the goals of a mission as flags, not as scores.
void ScoreMissionGoals(const MatchInfo& match, BattleResults& results) {
    using Id = BattleScoreTypeId;
    // Winning the battle is what completes the main goal; the other four have flags of their own.
    const std::pair<Id, bool> flags[] = {{Id::PveMainGoal, results.WinState == EWinState::Win},
                                         {Id::PveSideGoal_1, results.PveSideGoal1Done()},
                                         {Id::PveSideGoal_2, results.PveSideGoal2Done()},
                                         {Id::PveSideGoal_3, results.PveSideGoal3Done()},
                                         {Id::PveSecondaryGoal, results.PveSecondaryTargetDone()}};
    const std::vector<SimpleReward>& goals = match.Rewards().GetRewards();
    // The slot written is the goal's position in the match's list, the one
    // ApplySimpleActivityRewards reads at offset 0. Goals that were not done keep the score they
    // came with.
    for (int i = 0; i < std::ssize(goals); ++i) {
        for (const auto& [type, done] : flags) {
            if (done && goals[i].ScoreType == type) results.MatchRewardsScores[i] = 1;
        }
    }
}

// Sums the match resource and takes it out of the loot, leaving an empty item in its place, so the
// caller's list no longer carries it afterwards.
uint16_t ExtractMatchResourceFromLoot(LootReward& loot) {
    uint16_t sum = 0;
    for (LootItem& item : loot.Items) {
        if (item.Reward == EReward::MatchResource) sum += static_cast<uint16_t>(std::exchange(item, {}).Value);
    }
    return sum;
}

// On equal power the weapon enumerated first wins, since the comparison is strict. With nothing to
// enumerate the result is index 0.
uint8_t StrongestWeaponIndex(const ArsenalStore& arsenal) {
    uint8_t best = 0;
    int bestPower = INT32_MIN;
    for (const auto& [index, weapon] : arsenal.GetAllWeaponsIndex(false, true)) {
        if (const int power = weapon.GetStats().Power(); power > bestPower)
            std::tie(best, bestPower) = std::pair(index, power);
    }
    return best;
}

// A level at position 0 within its tier has just opened that tier and earns the tier's box; other
// levels earn the common one. Both are looked up by the tier the player is in now.
LootItem LevelUpBox(const StatsStore& stats) {
    const LevelsInfo& levels = GameCore::Info().Levels();
    const auto tier = static_cast<uint8_t>(stats.Tier());
    return ETierExt::GetLevelInTier(stats.Level()) != 0 ? levels.GetCommonBox(tier) : levels.GetTierBox(tier);
}

// The figures are those of the battle's own Reward: xp from goals and the soft money of ApplyGoals
// are not in this line.
std::string RewardLine(const PlayerProfile& profile, const BattleReward& reward) {
    return Format(
        "[PlayerProfile] - ApplyBattleResults: Player {0}({1}) gets reward: xp {2}, glory {3}, offline match {4}",
        profile.NickName(), profile.PublicId(), reward.Xp, reward.GloryPoints, reward.IsOfflineMatch);
}

/// The line is logged once the saves and the boards are done.
Task<BattleRewards> OnceSaved(std::vector<Task<>> saves, BattleRewards rewards, std::string line) {
    co_await WhenAll(std::move(saves));
    Debug::Log("{0}", line);
    co_return rewards;
}

}  // namespace

// This is no coroutine: the lookup and the whole calculation run before it returns, so their
// exceptions reach the caller directly and not through the task. Waiting is left to OnceSaved,
// which takes its arguments by value because its frame outlives the locals here.
Task<BattleRewards> MatchController::ApplyBattleResults(BattleResults matchData) {
    // The cast turns both a null pointer and an entry of another type into null, so one check
    // covers the two.
    const auto* match = dynamic_cast<const MatchInfo*>(GameCore::Info().TryGet(matchData.MatchIdType()));
    // Refused before the win is counted and the stores are saved: a result that then fails must not be half applied.
    if (!match)
        throw std::out_of_range(
            Format("[MatchController] - CalculateNewMatchResources: match with id {0} not found", matchData.MatchId));
    if (matchData.WinState == EWinState::Win) Quests().DailyGoalAdd(EDailyGoal::WinAny, 1);
    // Changes matchData as well as the profile, so the boards below are given the results with the
    // goal flags already filled in.
    const BattleRewards rewards = CalculateNewResources(*match, matchData);
    Stats().SetNeedFullFlush(true);

    std::vector<Task<>> saves;
    // Wider than the list at the end of CalculateNewResources: Arsenal and Characters, which
    // UseTempWeapon changes, are here and not there.
    for (const EStore store : {EStore::Sync, EStore::Arsenal, EStore::Characters, EStore::Quests, EStore::Matches,
                               EStore::Stats, EStore::Resources, EStore::Loot}) {
        saves.push_back(Storage().SaveStore(store, Profile()));
    }
    for (const LeaderboardReward* board : match->GetAllAffectedBoards()) {
        // A board whose period is not active at this moment gets no score from the battle.
        if (EPeriodExt::GetBoardState(board->Period, board->Id) == EPeriodState::Active)
            saves.push_back(Leaderboard::AddScore(*board, matchData, Profile(), Storage()));
    }
    return OnceSaved(std::move(saves), rewards, RewardLine(Profile(), matchData.Reward));
}

BattleRewards MatchController::CalculateNewResources(const MatchInfo& match, BattleResults& results) {
    // Level and contracts are copied before anything is paid; taken later, they would hide the
    // level-up and the contracts finished by this battle.
    const uint8_t levelBefore = Stats().Level();
    const QuestsStore::ContractsPackData contractsBefore = Quests().ContractsEasyCuba;
    // Keeps a reference to results, so its reports see what the steps below write there.
    const MatchAnalytics analytics(Context, results);
    BattleRewards rewards;
    LootReward totalLoot;

    UseTempWeapon(rewards);
    Characters().UseEquippedSkins();
    PayBattleCosts(results);
    // The total starts with the battle's own xp, and ApplySimpleActivityRewards adds that of the
    // goals: 100 from the battle and two goals of 20 make 140.
    rewards.Xp = results.Reward.Xp;
    Stats().SetXp(Stats().Xp() + rewards.Xp);
    CountStatistics(match, results);
    ScoreMissionGoals(match, results);
    ApplyGoals(match, results, rewards, totalLoot);

    // Asked after the goals, since their xp can raise the level too. Going from 4 to 6 in one
    // battle still gives one box, chosen for level 6.
    const bool levelUp = Stats().Level() > levelBefore;
    if (levelUp) {
        // This box stays out of totalLoot, so neither the loot count nor the achievements report
        // includes it.
        rewards.LevelUpReward = Loot().AddLoot(Profile(), LevelUpBox(Stats()));
        analytics.AnalyticsUserProgress(report::UserProgressType::Level, Stats().Level(), rewards.LevelUpReward);
    }
    // Must come before GetCount and the achievements report, which both use the loot that is left.
    const uint16_t matchResource = ExtractMatchResourceFromLoot(totalLoot);
    results.CollectScores_OnBattleEnd(Stats().CurrentVictorySeries, levelUp, false,
                                      static_cast<uint8_t>(totalLoot.GetCount()), matchResource);
    CollectContractScores(results);
    Loot().TryAddSpecialOffer(Profile(), ESpecialOfferTriggerType::OnBattleEnd);

    analytics.AnalyticsUserProgress(report::UserProgressType::Experience, rewards.Xp, {});
    // Has to follow CollectContractScores, because the report finds newly finished contracts by
    // comparing the present ones with the copy.
    analytics.AnalyticsContractsConditionCompleted(contractsBefore);
    analytics.AnalyticsBattleAchievements(totalLoot);

    for (const EStore store : {EStore::Matches, EStore::Stats, EStore::Resources, EStore::Loot, EStore::Quests})
        Profile().SaveStore(store, Storage());
    Debug::Log("{0}", RewardLine(Profile(), results.Reward));
    return rewards;
}

// Takes one use off an equipped temporary weapon. From 3 uses it goes to 2 and stays equipped;
// from 1 it goes to 0, moves into the rewards and is replaced. `equipped` is a reference, so
// assigning it changes the stored choice.
void MatchController::UseTempWeapon(BattleRewards& rewards) {
    uint8_t& equipped = Characters().EquippedWeaponIndex;
    if (!ArsenalStore::IsTempIndex(equipped)) return;
    TempWeapon& weapon = Arsenal().GetTempWeapon(equipped);
    weapon.SetUseCount(weapon.UseCount() - 1);
    if (weapon.UseCount() > 0) return;
    // Empties the slot before the search for a replacement, so the search does not meet the
    // worn-out weapon there.
    rewards.EndedTempWeapon = std::exchange(weapon, {});
    equipped = StrongestWeaponIndex(Arsenal());
}

void MatchController::PayBattleCosts(const BattleResults& results) {
    ResourcesStore& resources = Resources();
    resources.ConsumableMedKitMut(results.TotalMedKits);
    resources.ConsumableAmmoKitMut(results.TotalCoverPiercing);
    resources.ConsumableDroneMut(results.TotalDrones);
    // Widened to signed 64 bits before subtracting, so 100 held less 150 spent is -50 here and not
    // a wrapped unsigned number.
    resources.SoftMoneyMut(int64_t{resources.SoftMoney()} - results.SoftMoneySpend);
    resources.HardMoneyMut(int64_t{resources.HardMoney()} - results.HardMoneySpend);
}

void MatchController::CountStatistics(const MatchInfo& match, const BattleResults& results) {
    StatsStore& stats = Stats();
    // Other win states touch neither the counters nor the two series.
    if (results.WinState == EWinState::Win) {
        ++stats.Wins;
        ++stats.CurrentVictorySeries;
        stats.CurrentLoseSeries = 0;
    } else if (results.WinState == EWinState::Leave || results.WinState == EWinState::Defeat) {
        ++stats.Looses;
        ++stats.CurrentLoseSeries;
        stats.CurrentVictorySeries = 0;
    }
    stats.Kills += results.Kills;
    stats.Deaths += results.Deaths;
    stats.Shoots += results.Shoots;
    stats.Hits += results.Hits;
    stats.HeadShots += results.HeadShots;
    stats.MaxFragCount = std::max(stats.MaxFragCount, results.Kills);
    stats.MaxKillSeries = std::max(stats.MaxKillSeries, results.MaxKillSeries);
    // Needs the series already updated above: a fifth win in a row raises a record of 4 to 5.
    stats.MaxVictorySeries = std::max(stats.MaxVictorySeries, stats.CurrentVictorySeries);
    stats.MaxScoreInBattle = std::max(stats.MaxScoreInBattle, results.BattleScore);
    // Place counts from 0, so 0 is first and ends the series. Duels neither extend nor end it.
    if (match.Mode() != EGameMode::Duel)
        stats.CurrentNoMvpSeries = results.Place == 0 ? 0 : stats.CurrentNoMvpSeries + 1;
}

// Pays the match's goals first, then those of its group from the second half of the score slots.
// Both records are worked on as copies, so a change counts once Set has written it back.
void MatchController::ApplyGoals(const MatchInfo& match, const BattleResults& results, BattleRewards& rewards,
                                 LootReward& totalLoot) {
    MatchStore& matches = Profile().MatchesMut();
    MatchData matchData = matches[match.Type()];
    const int conditions = ApplySimpleActivityRewards(matchData, match, results, rewards, totalLoot, 0);
    matches.Set(match.Type(), matchData);

    if (const SimpleRewards* pay = match.Rewards().Simple) {
        // With a share of 0.5, 200 for the battle score, 30 per condition and 2 conditions met,
        // this gives 100 + 60 = 160. The cast drops any fraction. Without simple rewards Soft
        // stays 0.
        const float share = GameCore::Info().Matches().BattleScoreToSoftMoneyK01(results.BattleScore);
        const auto forGoals = static_cast<float>(int64_t{pay->SoftMoneyPerCondition()} * conditions);
        rewards.Soft = static_cast<uint32_t>(share * static_cast<float>(pay->SoftMoneyFromBattleScore()) + forGoals);
    }
    Resources().TryAdd(EResource::MoneySoft, rewards.Soft);
    // Remembered for X3CoinsForAd. Writing 0 matters too: it replaces the coins of an earlier
    // match.
    Resources().SetLastMatchCoins(rewards.Soft);

    const MatchGroupInfo& group = GroupOf(match);
    MatchData groupData = matches[group.Type()];
    ApplySimpleActivityRewards(groupData, group, results, rewards, totalLoot, BattleRewards::kGroupOffset);
    if (results.WinState == EWinState::Win && group.Rewards().Line)
        groupData.SetLineRewardScore(groupData.GetLineRewardScore() + 1);
    matches.Set(group.Type(), groupData);
}

// Returns how many goals this battle met. The offset shifts the score and reward slots but not the
// counters: goal 2 of a group uses slot 10 and counter 2. A PvE activity that was not won pays and
// counts nothing.
int MatchController::ApplySimpleActivityRewards(MatchData& data, const RewardedActivityInfo& activity,
                                                const BattleResults& results, BattleRewards& rewards,
                                                LootReward& totalLoot, uint8_t offset) {
    const bool pve = IsPve(activity.Type());
    if (pve && results.WinState != EWinState::Win) return 0;

    bool allDone = true;
    int metCount = 0;
    const std::vector<SimpleReward>& goals = activity.Rewards().GetRewards();
    for (uint8_t i = 0; i < std::min<size_t>(goals.size(), MatchData::kCounters); ++i) {
        const SimpleReward& goal = goals[i];
        // An unused slot does not stand in the way of completion.
        if (goal.ScoreType == BattleScoreTypeId::None) continue;
        if (!IsGoalMet(goal, results.MatchRewardsScores[offset + i])) {
            // One unmet goal rules out completion in this battle, even if its counter was filled
            // by earlier ones.
            allDone = false;
            continue;
        }
        ++metCount;
        data.IncreaseDoneCount(i);
        // Looks at the counter after the increase: with a maximum of 3, going from 2 to 3 passes
        // and from 1 to 2 does not.
        allDone = allDone && data.GetCounter(i) >= goal.MaxDoneCount;
        Stats().SetXp(Stats().Xp() + goal.Xp);
        rewards.Xp += goal.Xp;
        if (!goal.Reward.IsEmpty())
            totalLoot += rewards.MatchRewards[offset + i] = Loot().AddLoot(Profile(), goal.Reward);
    }

    // ClaimReward tracks a PvE group's rewards in this counter, and a done group keeps no
    // counters, so the group stays open until they have been taken.
    const bool unclaimed =
        IsPveGroup(activity) && data.GetCounter(MatchData::kPveRewardsCounter) < MatchGroupInfo::PveRewardsCount;
    if (allDone && !unclaimed) {
        data.MakeAllDone(activity);
        if (pve) Quests().DailyGoalAdd(EDailyGoal::CompletePveMission, 1);
    }
    return metCount;
}

// Types and scores are parallel arrays, matched by index. The check uses matches and level as they
// stand after this battle.
void MatchController::CollectContractScores(const BattleResults& results) {
    if (!GameCore::Info().Quests().CheckQuestsEnable(Stats().MatchPlayed(), Stats().Level())) return;
    for (int i = 0; i < results.QuestsScores.Length(); ++i) {
        const BattleScoreTypeId type = results.QuestsScoreTypes[i];
        if (type != BattleScoreTypeId::None && results.QuestsScores[i] != 0)
            Quests().ContractsEasyCuba.CollectQuests(type, results.QuestsScores[i]);
    }
}

}  // namespace lobby_service
