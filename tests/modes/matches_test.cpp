/*
 * Plays battles with a server and a client side by side and checks how they are filled, scored,
 * ended and reported. A test joins a match or opens a session by hand, changes the server's
 * components or raises death events, and then steps the game until the effect or the results
 * arrive. Session 1 holds the server's state and session 0 the client's view of it, so the number
 * in a query decides which side is checked. Raised events are handled in a later step, so the
 * order of raising, stepping and reading matters throughout.
 */
#include <nlohmann/json.hpp>

#include "battle/bots/bot_data.h"
#include "battle/shooting/hit_events.h"
#include "engine/platform/deployment.h"
#include "engine/platform/files.h"
#include "engine/platform/folders.h"
#include "engine/text/strings.h"
#include "gamedata/design_data.h"
#include "modes/results/match_result_manager.h"
#include "modes/rules/session_stats_system.h"
#include "modes/seats/bot_seats.h"
#include "modes/session/mode_components.h"
#include "services/analytics/harrowlog_integration.h"
#include "support/battle/bot_battles.h"
#include "support/battle/loop_back_test.h"
#include "support/gamedata/design_data_test.h"
#include "support/services/empty_game.h"

namespace modes {

// Shared ground for the tests below. The helpers assume that the battle under test is session 1 on
// the server.
class Matches : public LoopBackTest {
public:
    static constexpr uint16_t kTeamMatch = 0xC001;
    static constexpr uint16_t kTeamLastStand = 0xC008;
    static constexpr uint16_t kLastStand = 0xC009;
    static constexpr uint16_t kTargets = 0xC102;
    static constexpr uint16_t kMission = 0xC901;
    static constexpr uint16_t kLesson = 0xC802;

    // Dereferences the lookup without a check, so session 1 must still exist and the seat must be
    // taken. Read what you need before the session ends.
    static PlayerData& Seat(int seat) { return *EntitiesWorld::TryGetPlayerData(PlayerId(1, seat)); }

    // Six seconds are enough for the bots to take the empty seats, so callers may use Seat(1) and
    // up right after it. The bots are frozen so that their own fighting does not disturb scores
    // and deaths that a test sets by hand. Callers that measure time must count these six seconds
    // in.
    void JoinQuietMatch(uint16_t match, int seconds = 0) {
        Join(match, seconds);
        FreezeBots();
        StepSeconds(6);
    }

    // Raises the death directly instead of dealing damage, with the player's seat as the killer.
    // The step makes the server handle it before the call returns, together with deaths raised
    // earlier and not yet stepped.
    void Kill(Entity npc) {
        EntitiesWorld::Raise(Server(), NpcDeathEvent{.Killer = MySeat(), .Victim = npc});
        Step();
    }
};

// The parameter is the id of the match to play.
class EveryMode : public Matches, public testing::WithParamInterface<uint16_t> {};

TEST_P(EveryMode, APlayerPlaysItToItsResults) {
    Join(GetParam(), 25);
    Game::BattleApi()->ReadyRespawn(MyId());
    // Results count as well as a mob, because a mode may reach its end before the player has
    // entered the field.
    ASSERT_TRUE(StepUntil([] { return EntitiesWorld::TryGetMobData(MyId()) || Client().BattleResults(); }));
    const BattleResults results = AwaitResults(30);
    EXPECT_GE(results.WinState, EWinState::Defeat);
    EXPECT_EQ(results.MatchId, GetParam());
    // Compares the client's players with the server's, not one team with the other.
    EXPECT_EQ(EntitiesWorld::EnumeratePlayers(0).Count(), EntitiesWorld::EnumeratePlayers(1).Count());
    EXPECT_TRUE(StepUntil([] { return !EntitiesWorld::SessionExists(1); }, 30));
    // One human played, so one profile is written; the bots add none.
    EXPECT_EQ(Profiles->Applied.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryMode,
                         testing::Values(0xC001, 0xC004, 0xC005, 0xC006, 0xC007, 0xC008, 0xC009, 0xC102, 0xC106));

// The scores run 600, 500, 400, 300, 200, 100 by seat. Places count from 0, and seat 1 would be 1
// by its score, but its three deaths put it behind the other five at place 5, and seats 2 to 5
// each move up by one.
TEST_F(Matches, InALastStandEverybodyGetsAPlaceOfTheirOwn) {
    JoinQuietMatch(kLastStand, 20);
    for (int seat = 0; seat < 6; ++seat) Session().Score.Table.AddScore(PlayerId(1, seat), 600 - 100 * seat, 0);
    Seat(1).TotalDeaths = 3;
    AwaitResults();

    std::vector<int> places(6);
    for (const auto& result : Game::World()->MatchResultManager().GetMatchResults(Session())) {
        places.at(result.Player.Id.Player()) = result.Score.Place;
    }
    EXPECT_EQ(places, (std::vector{0, 5, 1, 2, 3, 4}));
}

// The bots are rebalanced once the time to enter the match is over. That must change their levels
// without restarting the clock or giving back lives already lost.
TEST_F(Matches, ATeamLastStandKeepsItsTimeAndItsSpentLivesThroughTheRebalance) {
    JoinQuietMatch(kTeamLastStand);
    Seat(0).Level = 40;
    Seat(1).TotalDeaths = 3;
    // Read before the wait, so that the difference below shows a clock that was reset or jumped
    // during the rebalance.
    const float began = Session().PlayTimeSynced();
    const int wait = Game::Info().Matches().EnterMatchTimeOut();
    StepSeconds(wait);

    EXPECT_NEAR(Session().PlayTimeSynced() - began, wait, 0.2);
    EXPECT_TRUE(Seat(1).IsFinisher());
    EXPECT_EQ(Seat(1).TotalDeaths, 3);
    // Seat 0 was raised to 40. The two sums make 320 over eight seats, an average of 40, so the
    // bots were levelled to the player and the teams came out even.
    std::array<int, 2> levels{};
    for (int seat = 0; seat < 8; ++seat) levels.at(Seat(seat).TeamId) += Seat(seat).Level;
    EXPECT_EQ(levels, (std::array{160, 160}));
}

TEST_F(Matches, ANewPlayersBotsAreLevelledToTheNewPlayer) {
    JoinQuietMatch(kTeamMatch);
    // The range checked below is built on a base level of 1, so it means nothing if the player
    // starts at another level.
    ASSERT_EQ(Seat(0).Level, 1);
    StepSeconds(Game::Info().Matches().EnterMatchTimeOut());
    // Without this the loop could pass on the levels the bots had before the rebalance.
    ASSERT_TRUE(Session().BotsRebalanced());
    for (int seat = 1; seat < 8; ++seat) {
        EXPECT_GE(Seat(seat).Level, 1) << "seat " << seat;
        EXPECT_LE(Seat(seat).Level, 3) << "seat " << seat << ": the base level 1, two at most above it";
    }
}

TEST_F(Matches, TheBotsFillOnlyTheSeatsThatNobodyHasTaken) {
    Join(kTeamMatch);
    // The second human has to arrive before the bots do. Later the seats would already be full,
    // and the count below would not show whether the bots left his seat alone.
    ASSERT_LT(Session().PlayTimeSynced(), 5);
    NickNameGenerator::NameSet names;
    BotSeats::SpawnPlayer(Session(), Server(), false, false, names);  // a second human took a seat of their own
    StepSeconds(6);
    // Both humans are in this count, so one bot too many would push it over the number the match
    // is set for.
    EXPECT_EQ(EntitiesWorld::EnumeratePlayers(1).Count(),
              static_cast<int>(GetPlayerCount(Session().Settings().Players())));
}

// One empty input is sent and then nothing more. After 39 seconds the seat is still the player's,
// and within the next two he is given a Leave, so the two checks close in on the limit from both
// sides.
TEST_F(Matches, WhoFallsSilentLeavesAndABotPlaysOn) {
    JoinQuietMatch(kTeamMatch);
    Game::BattleApi()->SendInput({.PlayerRoomId = MyId()});
    StepSeconds(39);
    EXPECT_FALSE(Seat(0).HasBot());
    EXPECT_EQ(AwaitResults(2).WinState, EWinState::Leave);
    // MySeat names the seat on the server, so a mob found there after the player has left shows
    // that the seat is played on.
    EXPECT_TRUE(StepUntil([] { return EntitiesWorld::TryGetMobData(MySeat()) != nullptr; }, 10));
}

// The session must close even though the results cannot be stored and never reach the client. Each
// of the two errors is expected exactly once, so a retry that logs again would fail the test.
TEST_F(Matches, AFailingProfileServiceDoesNotHoldTheSession) {
    Profiles->IsDown = true;
    Join(kTeamMatch, 5);
    EXPECT_TRUE(StepUntil([] { return !EntitiesWorld::SessionExists(1); }, 10));
    EXPECT_FALSE(Client().BattleResults());
    EXPECT_EQ(Errors.Take("is down"), 1);
    EXPECT_EQ(Errors.Take("Some exception while store"), 1);
}

TEST_F(Matches, TargetsAppearOnTheClientAndCountWhenTheyFall) {
    Join(kTargets);
    const auto& practice = Server().GetComponentData<PveRandomTargetsGameModeData>(SessionEntity());
    ASSERT_TRUE(StepUntil([] { return EntitiesWorld::GetNPCsNative(0).size() == 2; }));
    // Read while the target still stands, since its entity may not be there to ask after its
    // death.
    const int16_t score = Server().GetComponentData<NpcData>(practice.Targets[0]).Score;
    // Raised without a step, so this death and the one from Kill are handled in the same tick.
    // Both must be counted and scored, which gives a counter of 2 and twice the single score.
    EntitiesWorld::Raise(Server(), NpcDeathEvent{.Killer = MySeat(), .Victim = practice.Targets[1]});
    Kill(practice.Targets[0]);
    // More steps let the removal reach the client, whose list is the one checked last.
    Step(3);

    EXPECT_EQ(practice.TargetCounter, 2);
    EXPECT_EQ(Session().Score.Table.GetMaxScore(), 2 * score);
    EXPECT_TRUE(EntitiesWorld::GetNPCsNative(0).empty());
}

// The parameters are the status of the NPC that dies, whether the mission has a kill zone, and the
// outcome expected.
class Mission : public Matches,
                public testing::WithParamInterface<std::tuple<NpcData::EMissionStatus, bool, EWinState>> {};

TEST_P(Mission, IsDecidedByWhoDiesAndWhere) {
    const auto [status, hasKillZone, outcome] = GetParam();
    const BattleData match = OpenMatch(kMission);
    // The session is opened by hand instead of through Join, so that the target count, the kill
    // zone and the NPC are in place before the player starts.
    Game::World()->SpawnServerSession(kMatchSession, 1, match.MatchId(), 1, 1, 1, match.MatchSetting, {}, {});
    auto& mission = Server().GetComponentData<PveSimpleGameModeData>(SessionEntity());
    mission.MainTargetsCount = 1;
    mission.SetHasKillZone(hasKillZone);
    // The last argument is the NPC's number in its session; the kill below finds it again as
    // MobId(1, 16).
    EntitiesWorld::CreateNpcSpawnEvent(Server(), SessionEntity(), {}, {}, 100, EntityType(0x6801), status, 16);
    Game::World()->SendStartPlay(kMe.ToString(), kMatchSession, TestJoinKey(kMe));
    ASSERT_TRUE(StepUntil([] { return EntitiesWorld::TryGetMobData(MobId(0, 0)) != nullptr; }, 5));

    Kill(EntitiesWorld::GetNpcFromId(MobId(1, 16)));
    EXPECT_EQ(AwaitResults(1).WinState, outcome);
}

// The same main target's death wins without a kill zone and loses with one, while a hostage's
// death loses without one.
INSTANTIATE_TEST_SUITE_P(Deaths, Mission,
                         testing::Values(std::tuple(NpcData::EMissionStatus::MainTarget, false, EWinState::Win),
                                         std::tuple(NpcData::EMissionStatus::MainTarget, true, EWinState::Defeat),
                                         std::tuple(NpcData::EMissionStatus::Hostage, false, EWinState::Defeat)));

TEST_F(Matches, AMissionIsDecidedOnlyByTheDeathsOfItsOwnSession) {
    const BattleData match = OpenMatch(kMission);
    Game::World()->SpawnServerSession(kMatchSession, 1, match.MatchId(), 1, 1, 1, match.MatchSetting, {}, {});
    auto& mission = Server().GetComponentData<PveSimpleGameModeData>(SessionEntity());
    // One main target is counted but none is killed here, so the mission stays open unless the
    // foreign death reaches it.
    mission.MainTargetsCount = 1;
    Game::World()->SendStartPlay(kMe.ToString(), kMatchSession, TestJoinKey(kMe));
    ASSERT_TRUE(StepUntil([] { return EntitiesWorld::TryGetMobData(MobId(0, 0)) != nullptr; }, 5));

    // A second session of the same match runs in the same world as number 2, so its hostage is
    // MobId(2, 16).
    const Entity other =
        Game::World()->SpawnServerSession(kMatchSession + 1, 2, match.MatchId(), 1, 1, 1, match.MatchSetting, {}, {});
    EntitiesWorld::CreateNpcSpawnEvent(Server(), other, {}, {}, 100, EntityType(0x6801),
                                       NpcData::EMissionStatus::Hostage, 16);
    Step();
    const Entity hostage = EntitiesWorld::GetNpcFromId(MobId(2, 16));
    // A hostage that failed to spawn would let the last check pass without any death at all.
    ASSERT_FALSE(hostage.IsNull());
    Kill(hostage);
    Step();
    EXPECT_EQ(mission.BattleResult, EWinState::None) << "the hostage was the other mission's";
}

TEST_F(Matches, AMissionIsLostWithItsRoundsSpentThoughThePlayerStands) {
    const BattleData match = OpenMatch(kMission);
    Game::World()->SpawnServerSession(kMatchSession, 1, match.MatchId(), 1, 1, 1, match.MatchSetting, {}, {});
    auto& mission = Server().GetComponentData<PveSimpleGameModeData>(SessionEntity());
    mission.MainTargetsCount = 1;
    Game::World()->SendStartPlay(kMe.ToString(), kMatchSession, TestJoinKey(kMe));
    ASSERT_TRUE(StepUntil([] { return EntitiesWorld::TryGetMobData(MobId(0, 0)) != nullptr; }, 5));

    // The mission must be undecided first; otherwise the defeat below could have a cause other
    // than the shots.
    Step();
    EXPECT_EQ(mission.BattleResult, EWinState::None);
    // Sets the shots taken to the mission's limit directly, without firing. Zero deaths at the end
    // confirm that the player was not lost with the mission.
    Seat(0).TotalShoots = static_cast<uint16_t>(mission.ShootsToLose);
    EXPECT_EQ(AwaitResults(1).WinState, EWinState::Defeat);
    EXPECT_EQ(Seat(0).TotalDeaths, 0);
}

TEST_F(Matches, ABrokenBotDoesNotKeepTheOthersRunningAtTheEnd) {
    JoinQuietMatch(kTeamMatch, 10);
    // The new entity has no components, so the server fails when it looks for BotData on it. Seat
    // 2 is then checked because the bots after the broken one must still be switched off.
    Seat(1).BotEntity = Server().CreateEntity(Archetype{});
    AwaitResults();
    EXPECT_EQ(Errors.Take("BotData"), 1);
    EXPECT_EQ(Server().GetComponentData<BotData>(Seat(2).BotEntity).AI.State(), BotData::EState::Off);
}

// Ten points for damage are split among the hitters of each victim, and helping in a kill made by
// another counts as an assist.
TEST_F(Matches, AKillIsSharedByDamageAndEveryHelperButTheKillerAssists) {
    Tweak(Game::Info().BattleInfo(), "DamageScore", "10");
    JoinQuietMatch(kTeamMatch);
    EnterField();
    const MobId me = MySeat();
    const uint8_t ours = Seat(me.Mob()).TeamId;
    std::vector<MobId> mates, enemies;
    ASSERT_TRUE(StepUntil([&] {
        // The condition runs again after each step, so the lists are emptied first or the same
        // mobs would be added repeatedly.
        mates.clear();
        enemies.clear();
        for (const Entity entity : EntitiesWorld::EnumerateMobs(1)) {
            const MobId mob = Server().GetComponentData<MobData>(entity).Id();
            if (mob != me) (Seat(mob.Mob()).TeamId == ours ? mates : enemies).push_back(mob);
        }
        return !mates.empty() && enemies.size() >= 2;
    }));
    const MobId mate = mates[0];
    const auto scoreOf = [](MobId mob) { return Session().Score.Table.GetPlayerScore(PlayerId(mob)).Score; };
    const int mateBefore = scoreOf(mate), myBefore = scoreOf(me), teamBefore = Session().Score.TeamScores()[ours];

    // Two deaths in one tick, each shared by its own hits, and the shares cut to whole points: 300 and 100 of 10
    // points give 7 and 2; 2 and 1 give 6 and 3. An NPC's hits, and hits that have faded to nothing, count for no one.
    for (const auto& [victim, byMate, byMe, killer] :
         {std::tuple{enemies[0], 300, 100, mate}, std::tuple{enemies[1], 2, 1, me}}) {
        HitRecords& hits = EntitiesWorld::TryGetMobData(victim)->HitRecords;
        hits.Add(50, enemies[0] == victim ? enemies[1] : enemies[0]);
        // The faded hit must go before the real ones are added, or the same call could wear them
        // down too. Were its 50 still counted, 300 of 450 would give the mate 6 points instead of
        // 7.
        hits.Forget(50, 0);
        hits.Add(byMate, mate);
        hits.Add(byMe, me);
        // A number above the players' capacity belongs to an NPC. If its 500 counted, 300 of 900
        // would leave the mate 3 points.
        hits.Add(500, MobId(victim.SessionId(), PlayerId::PlayersCapacity + 4));
        EntitiesWorld::Raise(Server(), MobDeathEvent{.Victim = victim, .Killer = killer});
    }
    Step();

    EXPECT_EQ(scoreOf(mate) - mateBefore, 7 + 6);
    EXPECT_EQ(scoreOf(me) - myBefore, 2 + 3);
    // The team gains the shares after cutting, 7 + 2 + 6 + 3 = 18, and not the full 20.
    EXPECT_EQ(Session().Score.TeamScores()[ours] - teamBefore, 18);
    EXPECT_EQ(Seat(me.Mob()).Assist, 1);  // for the kill that was not mine
}

TEST_F(Matches, OldDamageFadesWhileAFreshHitStaysWholeEvenAfterALongQuietSpell) {
    JoinQuietMatch(kTeamMatch);
    MobId victim;
    for (const Entity entity : EntitiesWorld::EnumerateMobs(1)) {
        if (const MobId mob = Server().GetComponentData<MobData>(entity).Id(); mob != MySeat()) victim = mob;
    }
    ASSERT_FALSE(victim.IsNull());
    const auto damageBy = [&](MobId hitter) {
        return EntitiesWorld::TryGetMobData(victim)->HitRecords.GetDamageForMobEntity(hitter);
    };
    // Both numbers lie beyond the players' seats, so no hit from a real player can mix with the
    // damage recorded here.
    const MobId old(1, PlayerId::PlayersCapacity + 1), fresh(1, PlayerId::PlayersCapacity + 2);
    EntitiesWorld::TryGetMobData(victim)->HitRecords.Add(600, old);
    // Stops half a second short of the time when fading starts. The two seconds after it reach a
    // second and a half past that time, enough to take some of the 600 but not all.
    StepSeconds(Game::Info().Mobs().HitRecordForgetStartTime() - 0.5);
    EXPECT_EQ(damageBy(old), 600) << "too young to fade";
    StepSeconds(2);
    const uint16_t faded = damageBy(old);
    EXPECT_LT(faded, 600);
    EXPECT_GT(faded, 0);

    // The next step comes 65,537 points' worth of seconds after the last one.
    MobData& mob = *EntitiesWorld::TryGetMobData(victim);
    mob.HitRecords.Add(300, fresh);
    // The speed is a percentage of the mob's full health per second, so points lost are seconds
    // times this fraction times the maximum hit points.
    const float speed = Game::Info().Mobs().HitRecordForgetSpeed() / 100.0f;
    // Solves that formula for the time that costs 65,537 points. In sixteen bits this amount would
    // wrap round to 1 and leave the old damage nearly whole. The fresh hit must keep its 300,
    // because its own age counts and not the time since the last fading.
    mob.HitRecords.LastForgetHpTime = Time::UnscaledNow() - 65'537 / (speed * mob.Stats.MaxHitPoints());
    Step();
    EXPECT_EQ(damageBy(old), 0);
    EXPECT_EQ(damageBy(fresh), 300);
}

TEST_F(Matches, TheDeathOfAMobThatIsGoneSharesNothingAndFailsNothing) {
    JoinQuietMatch(kTeamMatch);
    const MobId gone(1, PlayerId::PlayersCapacity - 1);
    // The test needs a valid seat number with no mob behind it, as when the victim is removed
    // before its death is handled.
    ASSERT_TRUE(EntitiesWorld::GetMobFromId(gone).IsNull());
    const int before = Session().Score.Table.GetPlayerScore(MySeat()).Score;
    EntitiesWorld::Raise(Server(), MobDeathEvent{.Victim = gone, .Killer = MySeat()});
    Step();
    EXPECT_EQ(Session().Score.Table.GetPlayerScore(MySeat()).Score, before);
}

TEST_F(Matches, RewardsRoundToEvenHundredsAndStopAtTheEndsOfTheirRange) {
    const EntityType match(kTeamMatch);
    const MatchMutipliersInfo& rules = match.RequiredInfo<MatchInfo>().GetMultipliers(1);
    // A multiplier of 1 and an empty distance list leave the score as it is, so the expected
    // values below follow from the bonuses and the two factors alone.
    for (const auto& [member, value] : {std::pair{"ScoreMultiplier", "1"},
                                        {"DistanceMultipliers", "[]"},
                                        {"KBattleScoreToXp", "2"},
                                        {"KBattleScoreToGlory", "0.1"},
                                        {"Score_Loose", "-500"},
                                        {"Score_Win", "50"},
                                        {"Score_WinPlace1", "20"}}) {
        Tweak(rules, member, value);
    }
    const auto rewarded = [&](EWinState outcome, uint16_t score, uint8_t place) {
        BattleResults results;
        results.WinState = outcome;
        results.BattleScore = score;
        results.Place = place;
        MatchResultManager::CalculateMatchRewards(results, match, 1, 0, EShootingLine::RNear, EShootingLine::BNear);
        return results;
    };
    // Place 0 earns the bonus for first place: 55 + 50 + 20 = 125, doubled to 250. That lies
    // halfway between hundreds and goes to the even one, 200.
    EXPECT_EQ(rewarded(EWinState::Win, 55, 0).Reward.Xp, 200);
    // Place 9 has no such bonus: 125 + 50 = 175, doubled to 350, where the even hundred is 400.
    // Together the two cases tell rounding to even from rounding always up or always down.
    EXPECT_EQ(rewarded(EWinState::Win, 125, 9).Reward.Xp, 400);
    // 100 - 500 is negative and must stop at 0 instead of wrapping round to a large unsigned
    // score.
    EXPECT_EQ(rewarded(EWinState::Defeat, 100, 9).BattleScore, 0);
    // Each value passes its own limit here: the bonuses lift the score over sixteen bits, doubling
    // does the same to the experience, and a tenth of the score is far beyond a signed byte.
    const BattleResults huge = rewarded(EWinState::Win, UINT16_MAX, 0);
    EXPECT_EQ(huge.BattleScore, UINT16_MAX);
    EXPECT_EQ(huge.Reward.Xp, UINT16_MAX);
    EXPECT_EQ(huge.Reward.GloryPoints, INT8_MAX);
}

// Runs 50 rounds of 20 battles. The heap is compared over the last 20 rounds, which is 400
// sessions, so the slack of 32,768 bytes allows about 82 bytes a session and a steady leak above
// that fails.
TEST_F(Matches, AThousandSessionsLeaveNoEntityOrMemoryBehind) {
    constexpr int kRounds = 50;
    constexpr int kAtOnce = 20;
    constexpr int kWarmUpRounds = 30;  // until the world's pools have reached their size
    constexpr size_t kHeapSlack = 32 * 1024;
    const EntityType duel(0xC005);
    Tweak(duel.RequiredInfo<MatchInfo>().GetMatchSetting(0), "Duration", "7");
    GameWorld& world = StartWorld(duel);
    FrameSeconds = 0.3;
    // Counted with the world started but no battle in it, which is the state it must return to.
    const size_t atRest = Server().World()->EntityCount();
    size_t warmHeap = 0;
    for (int round = 0; round < kRounds; ++round) {
        if (round == kWarmUpRounds) warmHeap = HeapInUse();
        for (int id = 1; id <= kAtOnce; ++id) StartBotBattle(world, id, duel, 1);
        // The ids 1 to 20 are used again in the next round, so the sessions of this one must be
        // gone first.
        ASSERT_TRUE(StepUntil([] { return EntitiesWorld::EnumerateSessions(false).empty(); }));
    }
    StepSeconds(2);
    EXPECT_LE(HeapInUse(), warmHeap + kHeapSlack);
    EXPECT_EQ(Server().World()->EntityCount(), atRest);
    // Confirms that the thousand battles really finished; sessions that never ran would leave
    // nothing behind either.
    EXPECT_EQ(Server().World()->GetExistingSystem<SessionStatsSystem>()->SessionsFinished(), kRounds * kAtOnce);
}

TEST_F(Matches, EasyBotsStayEasyThroughTheRebalance) {
    JoinQuietMatch(kLesson);  // two a side, half of the seats easy
    const BattleMatchSetting& setting = Session().Settings();
    ASSERT_GT(setting.GetMatchSetting().EasyBotPercent, 0);
    StepSeconds(Game::Info().Matches().EnterMatchTimeOut());
    ASSERT_TRUE(Session().BotsRebalanced());

    int easySeats = 0;
    for (int seat = 1; seat < 4; ++seat) {
        const PlayerData& bot = Seat(seat);
        // A full-strength bot with the same level, team and weapon serves as the measure, so a
        // weaker result comes from the seat being easy and not from the level the rebalance gave
        // it.
        const PlayerData full =
            BotSeats::CreateBotPlayer(bot.Id, bot.TeamId, bot.Level, "Full", bot.CurrentWeapon(), {}, {});
        // Seats from PlayerSeatsCount upwards are the easy ones. Two of seats 1 to 3 are expected,
        // which makes them 2 and 3, while seat 1 must not be weaker than the measure.
        const bool isEasy = seat >= setting.PlayerSeatsCount();
        easySeats += isEasy;
        const auto& stats = bot.Stats.BaseStats;
        EXPECT_EQ(stats.Health < full.Stats.BaseStats.Health, isEasy) << "seat " << seat;
        EXPECT_EQ(stats.Damage < full.Stats.BaseStats.Damage, isEasy) << "seat " << seat;
    }
    EXPECT_EQ(easySeats, 2);
}

// The battle's reports, as the server files them for a player who walks out and for the bots who play it out. No
// service answers, so every report lands in the file of those still to send.
TEST_F(Matches, TheBattleReportsTellEachPlayersOwnTimesAndHowHeLeft) {
    using Json = nlohmann::ordered_json;
    constexpr int kDuration = 40;
    JoinQuietMatch(kTeamMatch, kDuration);  // six seconds in
    Deployment::Set("ANALYTICS_URL", "http://127.0.0.1:9");
    Object::Create("Analytics").Add<services::HarrowlogIntegration>();
    services::EmptyGame game;
    services::Analytics::SetGameDataProvider(&game);
    // With the six seconds from joining, the player leaves about 16 seconds in, the time the
    // reports are checked against.
    StepSeconds(10);
    // Uid and key are copied now, because the seat is gone once the session has ended.
    const uint64_t myUid = Seat(0).Uid;
    Seat(0).AppKey = Guid::NewGuid();
    const std::string myAppKey = Seat(0).AppKey.ToString();
    const size_t seats = GetPlayerCount(Session().Settings().Players());
    Game::BattleApi()->RequestBattleExit(MyId());
    ASSERT_TRUE(StepUntil([] { return !EntitiesWorld::SessionExists(1); }, kDuration + 30));

    std::map<std::string, std::vector<Json>> sent;  // each event's records, main record first
    // Reads the file from the start at each try, so the map is cleared to avoid doubled records.
    // The JSON is nested as text: a line holds a request string, and each record in that request
    // holds its data as another string, so three parses are needed.
    const auto take = [&] {
        sent.clear();
        const std::string cache = Files::TryReadText(Files::Combine(Folders::Save(), "harrowlog")).value_or("");
        for (const std::string& line : SplitLines(cache)) {
            const Json envelope = Json::parse(line);
            std::vector<Json>& records = sent[envelope["event"]];
            const Json wrapper = Json::parse(envelope["request"].get<std::string>());
            for (const Json& record : wrapper["Records"])
                records.push_back(Json::parse(record["Data"].get<std::string>()));
        }
        return sent.contains("battle_stats") && sent.contains("battle_finish");
    };
    ASSERT_TRUE(WaitReallyUntil(take));
    Errors.Take("Not all messages were send");

    const Json& finish = sent["battle_finish"].front();
    EXPECT_EQ(finish["Game"]["BattleStatus"], "Leave");
    EXPECT_EQ(finish["Game"]["FinishStatus"], "left");
    EXPECT_EQ(finish["Game"]["BattleIdent"], kTeamMatch);
    EXPECT_EQ(finish["User"]["GameUserId"], myUid);
    EXPECT_NEAR(finish["Game"]["GameMode"]["GameTime"].get<int>(), 16, 1) << "the player's own time in the battle";
    EXPECT_EQ(finish["Game"]["GameMode"]["GameTimeDefault"], kDuration);
    EXPECT_EQ(finish["Achievements"]["Rewards"], Json::array()) << "a leaver earns nothing";
    EXPECT_EQ(sent["battle_finish"].size(), 1u) << "and an empty list goes out as no list of its own";

    const Json& stats = sent["battle_stats"].front();
    EXPECT_EQ(stats["Tech"]["AppKey"], myAppKey) << "filed under the one player with a profile";
    EXPECT_EQ(stats["Game"]["GameMode"]["GameTime"], 0);
    const Json& rows = stats["Battle"]["Players"];
    ASSERT_EQ(rows.size(), seats);
    std::set<int64_t> botNumbers;
    std::set<std::string> playerKeys;
    for (const Json& row : rows) {
        playerKeys.insert(row["PlayerBattleKey"].get<std::string>());
        // Holds for leavers and stayers alike: the time in the game is the leaving time less the
        // joining time.
        EXPECT_EQ(row["GameTime"], row["LeaveTime"].get<int>() - row["JoinTime"].get<int>());
        EXPECT_GE(row["JoinTime"], 0);
        if (row["GameUserId"] == myUid) {
            EXPECT_EQ(row["PlayerType"], "player");
            EXPECT_EQ(row["FinishStatus"], "left");
            EXPECT_EQ(row["BattleStatus"], "Leave");
            EXPECT_EQ(row["BotAIType"], "");
            EXPECT_NEAR(row["LeaveTime"].get<int>(), 16, 1) << "the seconds from the start to his leaving";
            continue;
        }
        EXPECT_EQ(row["PlayerType"], "bot");
        EXPECT_EQ(row["FinishStatus"], "success");
        EXPECT_NE(row["BotAIType"], "");
        EXPECT_EQ(row["LeaveTime"], kDuration) << "who plays it out stays to the end";
        // Gathered in a set, so two bots sharing a number would make it smaller than the rows
        // without the player's.
        botNumbers.insert(row["GameUserId"].get<int64_t>());
    }
    EXPECT_EQ(botNumbers.size(), rows.size() - 1) << "a bot is named by its seat";
    EXPECT_FALSE(botNumbers.contains(0));
    // Every reward of the battle's list is the reward of one row, under that row's key.
    ASSERT_EQ(sent["battle_stats"].size(), 3u);
    // The main record comes first, and the third is itself the array of rewards, so the loop goes
    // through single rewards.
    for (const Json& reward : sent["battle_stats"][2])
        EXPECT_TRUE(playerKeys.contains(reward["EventKey"].get<std::string>()));
}

}  // namespace modes
