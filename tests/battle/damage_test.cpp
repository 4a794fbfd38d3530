/*
 * Strikes fighters and guards in a live match and checks hit points, kinds of kill, scores,
 * streaks and the records of who hurt whom. Strikes made before a Tick are settled in that tick in
 * the order they were made, so a test reads events and scores after it and can change the world in
 * between. Red and Mate share a team and Blue opposes them, which is what revenge and rescue
 * depend on. The hit records are also driven directly, against a plain model of their slots.
 */
#include <algorithm>
#include <random>
#include <regex>

#include "battle/range_test.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"

namespace battle {

class Damage : public RangeTest {
public:
    static uint16_t ScoreOf(const Fighter& fighter) { return Session().Score.Table.GetPlayerScore(fighter.Id).Score; }
    static const BattleInfo& Scores() { return Game::Info().BattleInfo(); }

    // Every guard gets the same id, so tests tell guards apart by the returned entity. The type
    // component and the NpcInfo come from one constant and so cannot disagree.
    static Entity SpawnGuard(uint16_t health) {
        constexpr EntityType kGuard{0x6801};
        const Entity npc = Server().CreateEntity<NpcData, EntityType>();
        Server().SetComponentData(npc, kGuard);
        Server().SetComponentData(npc, NpcData({1, 16}, {}, 1, health, {}, kGuard.RequiredInfo<NpcInfo>()));
        return npc;
    }

    const Fighter Red = Join(Point(1, 0));
    const Fighter Mate = Join(Point(1, 1));
    const Fighter Blue = Join(Point(31, 0));
};

TEST_F(Damage, ArmourTakesDamageFirstAndHealingFillsHealthFirst) {
    MobData& mob = Blue.Mob();
    const auto state = [&] { return std::pair<int, int>(mob.Health(), mob.Armor()); };
    // A fighter starts with 100 health and 50 armour. The first 30 leaves 20 armour; the second
    // takes those 20 and 10 health; healing 30 gives 10 back to health and the other 20 to armour.
    mob.DecreaseHitPoints(30);
    EXPECT_EQ(state(), std::pair(100, 20));
    mob.DecreaseHitPoints(30);
    EXPECT_EQ(state(), std::pair(90, 0));
    mob.IncreaseHitPoints(30);
    EXPECT_EQ(state(), std::pair(100, 20));
    // The largest 16-bit amount: added to the 120 points left it would wrap in 16 bits, so this
    // checks that healing stops at both maximums.
    mob.IncreaseHitPoints(65535);
    EXPECT_EQ(state(), std::pair(100, 50));
    mob.DecreaseHitPoints(200);
    EXPECT_TRUE(mob.IsDead());
}

TEST_F(Damage, ATickCountsAsSeenAcrossTheWrapAndAZoomReadsAsAShareOfTheScope) {
    MobData& mob = Blue.Mob();
    struct Case {
        uint8_t stored, snapshot;
        bool actual;
    };
    // Distances are taken modulo 256: from 250 to 3 is 9 ahead, so it counts as seen, while from
    // 10 to 9 is one behind. The last case shows that the split is not at half the byte, since 200
    // is 190 ahead of 10 and still counts.
    for (const Case& c : {Case{250, 3, true}, Case{10, 9, false}, Case{10, 10, true}, Case{10, 200, true}}) {
        mob.UpdateTick(c.stored);
        EXPECT_EQ(mob.IsActual(c.snapshot), c.actual) << int(c.stored) << " " << int(c.snapshot);
    }
    mob.UpdateTick(255);
    EXPECT_EQ(mob.IncrementTick(), 255);  // a server mob never counts

    mob.Zoom = mob.Stats.ZoomMin;
    EXPECT_EQ(mob.ZoomNormalized(), 0);
    mob.Zoom = mob.Stats.ZoomMax();
    ASSERT_GT(mob.Stats.ZoomMax(), mob.Stats.ZoomMin);
    EXPECT_FLOAT_EQ(mob.ZoomNormalized(), 1);
    // With both ends equal the scope has no range to take a share of, and the answer has to be 0
    // rather than the result of dividing by zero.
    mob.Stats.ZoomMin = mob.Stats.ZoomMax();
    EXPECT_EQ(mob.ZoomNormalized(), 0);
}

TEST_F(Damage, TheKindOfAKillFollowsTheKillersShareOfTheDamage) {
    // Each pair adds up to 150, a fighter's full hit points, so the killer's strike is the fatal
    // one. The killer's shares are 80, 80, 60 and 40 percent; at 80 the body part decides between
    // a clear kill and a liquidation.
    const struct {
        uint16_t ByMate;
        uint16_t ByKiller;
        EBodyPart Part;
        EKillStreak Kind;
        int Score;
    } cases[] = {
        {30, 120, EBodyPart::Chest, EKillStreak::ClearKill, Scores().ClearKill},
        {30, 120, EBodyPart::Head, EKillStreak::Liquidation, Scores().Liquidation + Scores().Headshot},
        {60, 90, EBodyPart::Chest, EKillStreak::Kill, Scores().Kill},
        {90, 60, EBodyPart::Chest, EKillStreak::FinishHim, Scores().Finish},
    };
    for (const auto& [byMate, byKiller, part, kind, score] : cases) {
        // The cases share one match, so scores, streaks and the running series are cleared;
        // otherwise an earlier kill would add a series bonus to the next score.
        Session().Score.Reset(1);
        Red.Player().ClearKillStreaks();
        Red.Player().SetCurrentKillSeries(0);
        Strike(Mate, Blue, byMate);
        Strike(Red, Blue, byKiller, part);
        Strike(Mate, Blue, 10);  // too late
        Tick();

        EXPECT_EQ(All<MobDeathEvent>().size(), 1u);
        EXPECT_TRUE(Red.Player().HasKillStreak(kind));
        EXPECT_EQ(ScoreOf(Red), score);
        EXPECT_EQ(Session().Score.TeamScores()[0], score);
        EXPECT_EQ(Session().Score.Table.GetPlayerScore(Blue.Id).Death, 1);
        RemoveMob(Blue);
        SpawnMob(Blue, Point(31, 0));
    }
}

TEST_F(Damage, SeriesRevengeAndRescueAddToAKill) {
    Debug::UseSettings({LogSettings::kAllButUndefined | static_cast<int32_t>(Modules::Undefined), true});
    LogCapture log(ELogSeverity::Trace);
    const Fighter fallen = Join(Point(1, 2));
    // With the series at 3 the next kill earns three times the series bonus, for the kills before
    // it, and brings the maximum to 4. Blue's kill of a team mate sets up the revenge, and the 75
    // points off Mate, who survives, set up the rescue.
    Red.Player().SetCurrentKillSeries(3);
    Strike(Blue, fallen, 200);
    Strike(Blue, Mate, 75);
    Strike(Red, Blue, 200);
    Tick();

    EXPECT_EQ(ScoreOf(Red), Scores().ClearKill + 3 * Scores().KillSeries + Scores().Revange + Scores().Rescue);
    const auto logged = [&](const std::string& line) { return std::ranges::count(log.Lines(), line); };
    EXPECT_EQ(logged(Format("[GM_DistributeScoresOfKiller] - OnExecute: ClearKill: {0}", Scores().ClearKill)), 2)
        << "Blue's kill of the fallen, and Red's";
    EXPECT_EQ(logged(Format("[GM_DistributeScoresOfKiller] - OnExecute: KillSeries: {0}", 3 * Scores().KillSeries)), 1);
    EXPECT_EQ(Red.Player().TripleKill, 1);
    EXPECT_EQ(Red.Player().MaxKillSeries, 4);
}

TEST_F(Damage, AVictimWhosePlayerRecordIsGoneEarnsNoRevengeOrRescue) {
    const Fighter fallen = Join(Point(1, 2));
    Strike(Blue, fallen, 200);
    Strike(Blue, Mate, 75);
    // Lets Blue's kill and hits be recorded while its player record still exists; from then on
    // only the mob is left to be killed.
    Tick();
    Server().RemoveComponent<PlayerData>(EntitiesWorld::GetPlayerFromId(Blue.Id));
    Strike(Red, Blue, 200);
    Tick();

    EXPECT_EQ(ScoreOf(Red), Scores().ClearKill);
    EXPECT_FALSE(Red.Player().HasKillStreak(EKillStreak::Revenge));
    EXPECT_FALSE(Red.Player().HasKillStreak(EKillStreak::Rescue));
}

TEST_F(Damage, ThreeKillsInARowAreFiveStreaksOnGuardsAndFourOnCharacters) {
    // A guard's kill is counted before it is scored, so its series starts a kill earlier than a character's.
    for (int kill = 0; kill < 3; ++kill) Strike(Red.Id, SpawnGuard(50), 200);
    Tick();
    EXPECT_EQ(Red.Player().TotalKills, 3);
    EXPECT_EQ(Red.Player().TotalKillStreaks, 5) << "one kind each, and the series of the second and the third";

    // Mate does the killing here because the guards have already moved Red's series. Blue has to
    // be spawned again before it can be killed again.
    for (int kill = 0; kill < 3; ++kill) {
        Strike(Mate, Blue, 200);
        Tick();
        RemoveMob(Blue);
        SpawnMob(Blue, Point(31, 0));
    }
    EXPECT_EQ(Mate.Player().TotalKills, 3);
    EXPECT_EQ(Mate.Player().TotalKillStreaks, 4) << "one kind each, and the series of the third";
}

TEST_F(Damage, AKillerWhoHasDiedMeanwhileStillHasItsShare) {
    Strike(Red, Blue, 200);
    RemoveMob(Red);
    Tick();
    EXPECT_EQ(All<MobKillEvent>().at(0).DamagePercent, 1);
}

TEST_F(Damage, AHitThatFailsLeavesMobsPlayersAndScoresAsTheyWereAndAMobThatHitsItselfIsHurtAndMarked) {
    Strike(Red, Blue, kDamage);
    Tick();
    const uint16_t before = Blue.Mob().HitPoints();
    ASSERT_EQ(before, kHealth + kArmor - kDamage);
    // A death clears this flag, as the end of the test shows, so finding it still set proves that
    // the failed hit left no death behind.
    Blue.Player().ReadyForSpawn = true;
    const PlayerData red = Red.Player();
    const GameScore score = Session().Score;

    // Red's team mate has lost its record, so the rescue check of Red's kill fails halfway through the hit.
    const MobData mate = Mate.Mob();
    // The copy taken above lets the component be put back after the failure, so that the rest of
    // the test runs with a whole team.
    Server().RemoveComponent<MobData>(Mate.MobEntity());
    Strike(Red, Blue, 200);
    Tick();
    EXPECT_EQ(Errors.Take("Exception in Shooting_MobHitSystem"), 1);
    Errors.Take("has no component battle::MobData");  // the other systems that read every mob
    Server().AddComponentData(Mate.MobEntity(), mate);
    EXPECT_EQ(Blue.Mob().HitPoints(), before);
    EXPECT_EQ(Blue.Mob().HitRecords.GetDamageForMobEntity(MobId(Red.Id)), kDamage);
    EXPECT_FALSE(Blue.Mob().IsGetDamage());
    EXPECT_FALSE(Red.Mob().IsMakeDamage());
    EXPECT_EQ(Red.Player().TotalKills, 0);
    EXPECT_EQ(Red.Player().TotalHits, red.TotalHits + 1) << "the hit's count is stored before the damage";
    EXPECT_EQ(Red.Player().TotalKillStreaks, red.TotalKillStreaks);
    EXPECT_TRUE(Blue.Player().ReadyForSpawn);
    EXPECT_EQ(ScoreOf(Red), score.Table.GetPlayerScore(Red.Id).Score);
    EXPECT_EQ(Session().Score.TeamScores(), score.TeamScores());

    Strike(Red, Red, kDamage, EBodyPart::Stomach);
    Tick();
    EXPECT_LT(Red.Mob().HitPoints(), kHealth + kArmor);
    EXPECT_TRUE(Red.Mob().IsGetDamage());
    EXPECT_TRUE(Red.Mob().IsMakeDamage());
    EXPECT_EQ(Red.Mob().LastHittedRoomId, MobId(Red.Id));

    Red.Player().ReadyForSpawn = true;
    Strike(Red, Red, 200);
    Tick();
    EXPECT_FALSE(Red.Player().ReadyForSpawn) << "the shooter's record is the victim's, and keeps its death";
}

TEST_F(Damage, TheDamageLineGivesEachStepItsOwnFigure) {
    Debug::UseSettings({LogSettings::kAllButUndefined | static_cast<int32_t>(Modules::Undefined), true});
    LogCapture log(ELogSeverity::Trace);
    Strike(Red, Blue, 40, EBodyPart::Head);
    Tick();
    const auto line = std::ranges::find_if(
        log.Lines(), [](const std::string& each) { return each.find("CalculateDamage") != std::string::npos; });
    ASSERT_NE(line, log.Lines().end());
    std::smatch figures;
    // The first group is the figure after the body part, the second the one after the killer shot.
    // They are compared as text, so both have to be printed alike.
    ASSERT_TRUE(std::regex_search(*line, figures, std::regex(R"(: 40 -> bodyParts -> (\S+) -> killerShot -> (\S+) )")));
    EXPECT_NE(figures[1], "40") << "a head shot counts more than the base damage: " << *line;
    EXPECT_EQ(figures[1], figures[2]) << "no killer shot leaves the figure as the body part made it: " << *line;
}

TEST_F(Damage, HitsCountOnlyWhileTheMatchRuns) {
    Session().SetState(GameMode::EState::Ending);
    Strike(Red, Blue, 200);
    Tick();
    EXPECT_FALSE(Blue.Mob().IsGetDamage());
    EXPECT_EQ(Red.Player().TotalHits, 0);
}

TEST_F(Damage, EveryHitOnAnNpcScoresButItDiesOnlyOnce) {
    const Entity guard = SpawnGuard(50);
    // On 50 health the 0 changes nothing and scores nothing, the first 30 leaves 20, the second
    // kills, and the third finds a dead guard but still scores: three scores, one death.
    for (const uint16_t damage : {0, 30, 30, 30}) Strike(Red.Id, guard, damage);
    Tick();

    EXPECT_EQ(All<NpcDeathEvent>().size(), 1u);
    EXPECT_EQ(ScoreOf(Red), 3 * Scores().Finish);
    EXPECT_EQ(All<MobKillEvent>().at(0).FactCriticalDamage, 0);
    EXPECT_EQ(Red.Player().TotalKills, 1);
    EXPECT_EQ(Red.Player().TotalKillStreaks, 3) << "every scoring hit on an NPC is a streak";
}

TEST_F(Damage, AClientsShotLeavesAnNpcsHealthToTheServer) {
    const Entity guard = SpawnGuard(50);
    Strike(MobId::GetClientId(Red.Id), guard, 30);
    Tick();
    EXPECT_EQ(Server().GetComponentData<NpcData>(guard).Health, 50);
}

TEST_F(Damage, AnNpcKillsACharacterOnceAndWithoutAScore) {
    // 200 is more than the 150 a fighter has, so the second guard's strike meets a character that
    // is already dead and must not raise another death.
    Strike(MobId(1, 16), Red.MobEntity(), 200, EBodyPart::LLeg);
    Strike(MobId(1, 17), Red.MobEntity(), 200);
    Tick();
    EXPECT_EQ(All<MobDeathEvent>().size(), 1u);
    EXPECT_TRUE(All<MobKillEvent>().empty());
}

TEST_F(Damage, TheIndexOfDamagedSlotsFollowsAPlainScanOfTheRecords) {
    // The records keep a bit per slot with damage so that a pass visits only those; a plain model of the 256 slots
    // must agree with it through adds that wrap to 0 and forgets that empty a slot.
    const uint16_t session = Red.Id.SessionId();
    HitRecords records(session);
    std::array<uint16_t, MobId::MobsCapacity> damage{};
    std::array<float, MobId::MobsCapacity> last{};
    std::mt19937 random(11);
    for (int step = 0; step < 600; ++step) {
        const float now = Time::UnscaledNow();
        if (random() % 4 != 0) {
            // The 24 slots are 0, 11, 22 and so on up to 253: spread over the whole range, yet few
            // enough to be hit again and again.
            const int index = static_cast<int>(random() % 24) * 11 % MobId::MobsCapacity;
            // One add in five brings the 16-bit sum to exactly 0: with 90 in the slot it adds
            // 65446, and 65536 wraps to 0. The slot must then drop out of the index although it
            // was just hit.
            const auto amount = static_cast<uint16_t>(random() % 5 == 0 ? 65536 - damage[index] : random() % 90);
            records.Add(amount, MobId(session, index));
            damage[index] += amount;
            last[index] = now;
        } else {
            const auto hp = static_cast<uint16_t>(random() % 40);
            const float start = static_cast<float>(random() % 3) * 0.1f;
            // Taken before the call because HasHits tells whether there was damage when Forget
            // began, even if that very call empties the last slot.
            const bool anyBefore = std::ranges::any_of(damage, [](uint16_t d) { return d > 0; });
            records.Forget(hp, start);
            if (hp != 0) {
                for (int index = 0; index < MobId::MobsCapacity; ++index) {
                    // A slot loses points when its latest hit is at least start seconds old, and
                    // stops at 0 instead of wrapping.
                    if (damage[index] > 0 && now - last[index] >= start)
                        damage[index] = static_cast<uint16_t>(std::max(0, damage[index] - hp));
                }
                EXPECT_EQ(records.HasHits, anyBefore) << step;
            }
        }
        std::vector<int> visited;
        records.ForEachSlotWithDamage([&](int index) { visited.push_back(index); });
        std::vector<int> scanned;
        for (int index = 0; index < MobId::MobsCapacity; ++index) {
            ASSERT_EQ(records.GetDamageForMobEntity(MobId(session, index)), damage[index]) << step;
            if (damage[index] > 0) scanned.push_back(index);
        }
        ASSERT_EQ(visited, scanned) << step;
        // The clock moves on every third step, so hits of the same moment and hits of different
        // ages both occur.
        if (step % 3 == 0) Tick();
    }
}

TEST_F(Damage, OldHitsFadeAndFreshOnesStay) {
    HitRecords& records = Blue.Mob().HitRecords;
    records.Add(30, Red.Id);
    TickSeconds(6);
    records.Add(30, Mate.Id);
    // Red's hit is 6 s old, past the limit of 5, and 30 less 50 ends at 0. Mate's has just been
    // made and is kept whole.
    records.Forget(50, 5);
    EXPECT_EQ(records.GetDamageForMobEntity(Red.Id), 0);
    EXPECT_EQ(records.GetDamageForMobEntity(Mate.Id), 30);
}

}  // namespace battle
