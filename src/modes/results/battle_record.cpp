// What a player's results record says: place, outcome, final score and rewards.

#include "battle/world/entities_world.h"
#include "battle/world/game.h"
#include "core/game/state_manager.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "modes/results/match_result_manager.h"
#include "modes/results/used_consumables.h"
#include "modes/session/game_mode_data.h"
#include "modes/session/mode_components.h"

namespace modes {
namespace {

// Experience is paid in multiples of this.
constexpr int kXpStep = 100;

void RecordFeats(BattleResults& results, const PlayerData& player) {
    results.Kills = player.TotalKills;
    results.Streaks = player.TotalKillStreaks;
    results.Deaths = player.TotalDeaths;
    results.MaxKillSeries = player.MaxKillSeries;
    results.Shoots = player.TotalShoots;
    results.Hits = player.TotalHits;
    results.HeadShots = player.TotalHeadShots;
}

void RecordGoals(BattleResults& results, const PlayerData& player) {
    results.QuestsScoreTypes = player.InterestedConditions;
    // Writes one value per counter without checking for room, so the score arrays in the results
    // must be at least as long as the player's counters.
    std::ranges::transform(player.ConditionsCounters, results.QuestsScores.begin(), &BattleScoreBox::AccumulatedValue);
    std::ranges::transform(player.MatchCounters, results.MatchRewardsScores.begin(), &BattleScoreBox::AccumulatedValue);
}

/// In a last stand, the earlier a player is out the worse the place; those who last are ranked by score.
/// Only those who were out are passed over: passing over everyone already stored as the battle ends would rank each
/// survivor stored after the best as first again.
ScoreTable::Standing StandingOf(const GameModeData& session, const PlayerData& player, Int16Flags playedToTheEnd) {
    const ScoreTable& table = session.Score.Table;
    const bool isTeamLess = IsTeamLess(session.Mode());
    // Modes without lives rank everyone by the order the mode sets; the rest of the function is
    // for last stands only.
    if (!IsLivesBased(session.Mode())) return table.GetScore(player, isTeamLess, GetScoresSorting(session.Mode()));

    // A finisher counts as out unless marked as having played to the end. The marks are indexed by
    // seat number, not by the full id.
    const auto isOut = [&](PlayerId id) {
        return EntitiesWorld::TryGetPlayerData(id)->IsFinisher() && !playedToTheEnd[id.Player()];
    };
    ScoreTable::Standing standing = table.GetScore(player, isTeamLess, ScoresSortingOrder::Score_Deaths_Time, isOut);
    // While the game still runs, the place is counted from the bottom and replaces the one from
    // the table; the score is kept. With 8 players, none out gives place 7, the last one counted
    // from 0, and 3 out gives place 4. The lower bound keeps the place at 0 if the count reaches
    // the number of players.
    if (session.State() == GameMode::EState::GameLoop) {
        const auto out = std::ranges::count_if(table.GetScores(), isOut, &ScoreRecord::Id);
        standing.Place = std::max<int>(0, GetPlayerCount(session.Settings().Players()) - 1 - out);
    }
    return standing;
}

// The order of the tests matters: practice is decided by score whatever its mode, then team modes
// by team score, and only then do places count.
bool HasWon(const GameModeData& session, const PlayerData& player, ScoreTable::Standing standing) {
    const MatchInfoExt* ext = session.MatchId().RequiredInfo<MatchInfo>().Ext();
    if (const auto* practice = dynamic_cast<const MatchInfoExtPvERandomTargets*>(ext)) {
        return standing.Score >= practice->ScoreToWin;
    }
    if (!IsTeamLess(session.Mode())) {
        const auto scores = session.Score.TeamScores();
        // The test on TeamId also guards the index, since there are just two team scores to
        // compare.
        return player.TeamId < 2 && scores[player.TeamId] > scores[1 - player.TeamId];  // a draw is lost by both
    }
    if (const auto* sandbox = dynamic_cast<const MatchInfoExtRoyalSandbox*>(ext)) {
        // Places start at 0, so with a WinnersCount of 3 the places 0, 1 and 2 win.
        return standing.Place < sandbox->WinnersCount;
    }
    if (const auto* deathMatch = dynamic_cast<const MatchInfoExtDM*>(ext))
        return standing.Place < deathMatch->WinnersCount;
    // A team-less match must carry one of the infos above; failing here avoids recording an
    // outcome that nothing supports.
    throw std::logic_error("The match does not say how many places win");
}

void RecordMission(BattleResults& results, const PveSimpleGameModeData& mission) {
    results.WinState = mission.BattleResult;
    // Goals count only in a won mission; after a defeat the record keeps its initial values, even
    // for goals that were reached.
    if (results.WinState != EWinState::Win) return;
    results.SetPveSideGoal1Done(mission.SideGoal1Completed());
    results.SetPveSideGoal2Done(mission.SideGoal2Completed());
    results.SetPveSideGoal3Done(mission.SideGoal3Completed());
    // The first test is needed for missions without secondary targets, where 0 killed of 0 would
    // otherwise pass as done.
    results.SetPveSecondaryTargetDone(mission.SecondaryTargetsCount > 0 &&
                                      mission.SecondaryTargetsKilled == mission.SecondaryTargetsCount);
}

float DistanceFactor(const MatchInfo& match, const MatchMutipliersInfo& multipliers, EShootingLine lines) {
    const auto& map = match.MapId().RequiredInfo<MapInfo>();
    // All bits of the asked line must be present; a partial overlap is not enough.
    const auto includes = [lines](EShootingLine all) { return (lines & all) == all; };
    const bool isFar = includes(EShootingLine::RFar) || includes(EShootingLine::BFar);
    const int distance = (isFar ? map.FarLine_MinMaxDistances : map.NearLine_MinMaxDistances).Max();
    // The first row reached decides, so the rows have to run from the greatest distance down. With
    // rows of 100 and 50, a distance of 70 takes the second; in the reverse order even 120 would
    // stop at 50. Below every row the factor is 1.
    for (const DistanceMultiplier& row : multipliers.DistanceMultipliers) {
        if (distance >= row.Distance) return row.Multiplier;
    }
    return 1;
}

int OutcomeBonus(const MatchMutipliersInfo& info, EWinState winState, uint8_t place) {
    const std::array won{info.Score_WinPlace1, info.Score_WinPlace2, info.Score_WinPlace3, info.Score_WinPlace4,
                         info.Score_WinPlace5, info.Score_WinPlace6, info.Score_WinPlace7, info.Score_WinPlace8};
    const std::array lost{info.Score_LoosePlace1, info.Score_LoosePlace2, info.Score_LoosePlace3,
                          info.Score_LoosePlace4, info.Score_LoosePlace5, info.Score_LoosePlace6,
                          info.Score_LoosePlace7, info.Score_LoosePlace8};
    // Place 0 takes the bonus for place 1. With 200 for a win and 50 for third place, place 2
    // gives 250; from place 8 on only the flat 200 remains.
    if (winState == EWinState::Win) return info.Score_Win + (place < won.size() ? won[place] : 0);
    if (winState == EWinState::Defeat) return info.Score_Loose + (place < lost.size() ? lost[place] : 0);
    return 0;
}

int OutcomeGlory(EWinState winState, uint8_t rank) {
    // Only an undecided battle leaves glory alone. Any outcome other than a win, leaving included,
    // takes the defeat points of the rank, and GetLeaverResults relies on that.
    if (winState == EWinState::None) return 0;
    const RankInfo& info = Game::Info().Ranks()[rank];
    return winState == EWinState::Win ? info.WinPoints : info.DefeatPoints;
}

}  // namespace

BattleResults MatchResultManager::GetBattleResults(const SafeEntityManager& manager, Entity sessionEntity,
                                                   const GameModeData& session, PlayerData& player) {
    Debug::Log("[MatchResultManager] - GetBattleResults: {0} - {1}({2})", player.Uid, player.Nickname(), player.Id);
    const ScoreTable::Standing standing = StandingOf(session, player, GetMatchResultsStorage(session).PlayedToTheEnd);
    BattleResults results = NewRecord(session, player);
    // Both scores start out equal. CalculateMatchRewards later replaces only BattleScore, so
    // BattleScorePrivate keeps the score as it was played.
    results.BattleScore = results.BattleScorePrivate = standing.Score;
    results.Place = standing.Place;
    RecordFeats(results, player);
    // A mission has already been judged by its own system; other modes are decided here from the
    // standing. Either way the outcome must be set before the rewards, which depend on it.
    if (session.Mode() == EGameMode::PveSimple) {
        RecordMission(results, manager.GetComponentData<PveSimpleGameModeData>(sessionEntity));
    } else {
        results.WinState = HasWon(session, player, standing) ? EWinState::Win : EWinState::Defeat;
    }
    Debug::Log("[MatchResultManager] - GetBattleResults: Done for {0} - {1}({2}), state {3}, score {4}/{5}, place {6}",
               player.Uid, player.Nickname(), player.Id, EnumName(results.WinState), results.BattleScore,
               results.BattleScorePrivate, results.Place);

    // Bots earn nothing, and their score stays without multiplier or bonus.
    if (player.IsRealGamer()) {
        const BattleMatchSetting& setting = session.Settings();
        CalculateMatchRewards(results, player.MatchId, player.Level, player.Rank, setting.LinesTeamR(),
                              setting.LinesTeamB());
        // Private matches pay no experience or glory, though the final score keeps its multiplier
        // and bonus.
        if (setting.PrivateMode() != EPrivateMode::Public) {
            results.Reward.Xp = 0;
            results.Reward.GloryPoints = 0;
        }
        Debug::Log(
            "[MatchResultManager] - GetBattleResults: Done Match Rewards For {0}, id: {1} mode:{2} score:{3} place:{4} "
            "offline:{5} win:{6}",
            player.Uid, player.Id, EnumName(session.Mode()), results.BattleScore, results.Place,
            results.Reward.IsOfflineMatch, EnumName(results.WinState));
    }
    // Comes after the results are complete, since it is given them, and before RecordGoals, so
    // that any counters it moves are still copied into the record.
    player.CollectQuestsEvent_BattleEnd(session, results);
    RecordGoals(results, player);
    return results;
}

// The common start of a finished player's record and a leaver's. It sets no outcome, score or
// place; the caller adds what applies.
BattleResults MatchResultManager::NewRecord(const GameModeData& session, const PlayerData& player) {
    BattleResults results;
    results.MatchId = player.MatchId.RawUid();
    results.Appearance = session.Appearance();
    results.PrivateMode = session.Settings().PrivateMode();
    results.BattleKey = session.BattleKey;
    results.AdvertisingId = player.AdvertisingId;
    results.InstallId = player.InstallId;
    results.AppKey = player.AppKey;
    results.SessionId = player.SessionKey;
    results.AppVersion = {player.AppVersionMajor, player.AppVersionMinor, player.AppVersionBuild};
    results.AppsflyerId = player.AppsflyerId;
    results.BattleNumber = player.BattleNumber;
    results.PlayerId = player.Id.Raw();
    results.PlayTime = session.PlayTimeSynced();
    results.Reward.IsOfflineMatch = Game::StateManager().WorldData.IsOfflineGame();
    results.HardMoneySpend = player.HardMoneySpend;
    results.SoftMoneySpend = player.SoftMoneySpend;
    results.TotalMedKits = player.Consumables.MediKitCount;
    results.TotalCoverPiercing = player.Consumables.CoverPiercingCount;
    results.TotalDrones = player.Consumables.DroneCount;
    // The amount is held within a byte, so that a larger count does not wrap round to a small one.
    results.SpentMedKits = MathUtils::ClampByte(UsedConsumables(player, &Consumables::MediKitCount));
    results.SpentCoverPiercing = MathUtils::ClampByte(UsedConsumables(player, &Consumables::CoverPiercingCount));
    results.SpentDrones = MathUtils::ClampByte(UsedConsumables(player, &Consumables::DroneCount));
    return results;
}

BattleResults MatchResultManager::GetLeaverResults(const GameModeData& session, const PlayerData& player) {
    BattleResults results = NewRecord(session, player);
    results.WinState = EWinState::Leave;
    // Leaving costs or pays glory only in public online matches. The other rewards, the score and
    // the place keep their initial values.
    if (!results.Reward.IsOfflineMatch && results.PrivateMode == EPrivateMode::Public) {
        results.Reward.GloryPoints = OutcomeGlory(EWinState::Leave, player.Rank);
    }
    return results;
}

void MatchResultManager::CalculateMatchRewards(BattleResults& match, EntityType matchId, uint8_t level, uint8_t rank,
                                               EShootingLine line1, EShootingLine line2) {
    const auto& info = matchId.RequiredInfo<MatchInfo>();
    const MatchMutipliersInfo& multipliers = info.GetMultipliers(level);
    // Replaces the score it reads, so it must run once per record: a second run would apply the
    // multiplier and the bonus again. The lines of both teams are merged, so a far line on either
    // side makes the match a far one.
    match.BattleScore =
        CalculateFinalBattleScore(info, line1 | line2, match.WinState, match.BattleScore, match.Place, level);

    // Rewards are held at the ends of their range: wrapped round, a great score would pay next to nothing, and glory
    // past the top of a byte would turn into a loss.
    const float xpSteps = RoundHalfEven(multipliers.KBattleScoreToXp * match.BattleScore * (1.0f / kXpStep));
    // With a score of 1234 and a factor of 0.5, the raw 617 becomes 6.17 steps, rounds to 6 and
    // pays 600.
    match.Reward.Xp = Truncate<uint16_t>(xpSteps * kXpStep);
    const float glory = RoundHalfEven(multipliers.KBattleScoreToGlory * match.BattleScore);
    // The share earned by score is rounded first and the rank's points are added after: 12 for the
    // score and defeat points of -20 make -8.
    match.Reward.GloryPoints = Truncate<int8_t>(glory + OutcomeGlory(match.WinState, rank));
}

uint16_t MatchResultManager::CalculateFinalBattleScore(const MatchInfo& matchInfo, EShootingLine line,
                                                       EWinState winState, uint16_t battleScore, uint8_t place,
                                                       uint8_t level) {
    const MatchMutipliersInfo& multipliers = matchInfo.GetMultipliers(level);
    // The factor applies to the played score only and the bonus is added afterwards. A score of
    // 1000 with multipliers of 1.5 and 1.25 gives 1875, and a bonus of 250 makes it 2125.
    const float factor = multipliers.ScoreMultiplier * DistanceFactor(matchInfo, multipliers, line);
    // Held at the ends of its range: wrapped round, a multiplied score past the top would come out next to nothing.
    return Truncate<uint16_t>(std::trunc(factor * battleScore) + OutcomeBonus(multipliers, winState, place));
}

}  // namespace modes
