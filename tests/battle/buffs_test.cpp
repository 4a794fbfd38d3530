/*
 * Plays perks, consumables and the drone through a live battle and checks what they leave in
 * stats, hit points, ammunition and marks. A test joins a fighter with a kit, sets input flags or
 * strikes, advances the world with a tick helper and then reads the components, since the effects
 * come about during those ticks. Where it can, it takes the expected figure from the perk's own
 * level 5 settings. The phases of a timed buff are instead stepped by hand, with a frame length
 * for each case.
 */
#include "battle/buffs/active_perks_data.h"
#include "battle/buffs/consumables_data.h"
#include "battle/buffs/drone_data.h"
#include "battle/range_test.h"
#include "gamedata/design_data.h"

namespace battle {

class Buffs : public RangeTest {
public:
    // The level is fixed here and again in ValueOf, so that a perk's effect and the figure
    // expected of it agree; change both together.
    static SelectedBuff Perk(BuffKind kind) {
        return {EntityType::GetBuffType(static_cast<uint8_t>(kind)), BuffLevel::Level5};
    }
    template <class Settings>
    static auto ValueOf(BuffKind kind) {
        return Perk(kind).Type.template RequiredInfo<Settings>().Level5;
    }
    static Fighter JoinWith(std::initializer_list<BuffKind> kinds) {
        Kit kit;
        for (const BuffKind kind : kinds) kit.Perks.push_back(Perk(kind));
        return Join(Point(1, 1), kit);
    }

    // Joined while the fixture is built, so it is in the battle before a test body joins its own
    // fighter.
    const Fighter Enemy = Join(Point(31, 1));
};

using TimedBuff = EngineTest;

TEST_F(TimedBuff, GoesThroughItsPhasesFrameByFrameAndNeverStallsInAPhaseOfNoLength) {
    using enum BuffState;
    // In frames of 0.06 s a phase of 0.1 s still runs after one frame and is over after the
    // second, at 0.12 s: the first row sees Active once, then Finish. A third time adds RollBack.
    // Under the battle rage multiplier, phases of 1 s pass like phases of no length, one state a
    // frame.
    const struct {
        TemporaryBuff Buff;
        float Multiplier;
        double Frame;
        std::vector<BuffState> States;  // after each frame, from the one after the start
    } cases[] = {
        {{0.1f, 0.1f}, 1, 0.06, {Active, Finish, Cooldowning, Cooldown, Ready}},
        {{0.1f, 0.1f, 0.1f}, 1, 0.06, {Active, Finish, RollBack, Cooldowning, Cooldown, Ready}},
        {{1, 1}, TemporaryBuffStateMachine::kBattleRageMultiplier, 0.06, {Finish, Cooldowning, Ready}},
        {{0, 0}, 1, 0.06, {Finish, Cooldowning, Ready}},
        {{0, 0}, 1, 0, {Finish, Cooldowning, Ready}},
    };
    for (const auto& [buff, multiplier, frame, states] : cases) {
        TemporaryBuff running = buff;
        running.Start();
        // The frame of 0 in the last row shows that a phase of no length ends without the clock
        // moving.
        FrameSeconds = frame;
        std::vector<BuffState> seen;
        for (size_t step = 0; step < states.size(); ++step) {
            Step();
            TemporaryBuffStateMachine::Process(running, multiplier);
            seen.push_back(running.State);
        }
        EXPECT_EQ(seen, states) << buff.ActiveTime << "/" << buff.RollbackTime << "/" << buff.CooldownTime << " in "
                                << frame << " s frames";
    }
}

TEST_F(Buffs, HoldingBreathSteadiesTheAimForAWhileAndBlocksOtherPerks) {
    const Fighter fighter = JoinWith({BuffKind::Active_HoldBreath, BuffKind::Active_Chameleon});
    const auto& perks = fighter.OfPlayer<ActivePerksData>();
    const float calm = fighter.Mob().Stats.CharacterShake();
    fighter.Input().SetUsePerk1(true);
    Tick();
    EXPECT_LT(fighter.Mob().Stats.CharacterShake(), calm);

    // Slots go with the kind of perk, not with its place in the kit: Chameleon comes second in
    // this list and DeadlyShot stands alone in its own, yet both answer to slot 3.
    fighter.Input().SetUsePerk3(true);
    TickSeconds(perks.Perk1.Buff.ActiveTime + kTick);
    EXPECT_FALSE(fighter.Mob().IsInvisible());
    EXPECT_GT(fighter.Mob().Stats.CharacterShake(), calm) << "out of breath";

    ASSERT_TRUE(TickUntil([&] { return perks.Perk1.Buff == BuffState::Cooldown; }));
    EXPECT_EQ(fighter.Mob().Stats.CharacterShake(), calm);
    ASSERT_TRUE(perks.IsOnGlobalCooldown);
    ASSERT_TRUE(TickUntil([&] { return !perks.IsOnGlobalCooldown; }));
    fighter.Input().SetUsePerk3(true);
    Tick();
    EXPECT_TRUE(fighter.Mob().IsInvisible());
}

TEST_F(Buffs, ADeathInAnyPhaseOfAHeldBreathLeavesNoShakeBehind) {
    for (const BuffState phase : {BuffState::Active, BuffState::Finish, BuffState::RollBack, BuffState::Cooldowning}) {
        const Fighter fighter = JoinWith({BuffKind::Active_HoldBreath});
        const auto& buff = fighter.OfPlayer<ActivePerksData>().Perk1.Buff;
        fighter.Input().SetUsePerk1(true);
        ASSERT_TRUE(TickUntil([&] { return buff == phase; }));
        RemoveMob(fighter);
        Tick(2);

        // The player's record outlives the mob, so a percentage that was not taken back would
        // carry over into the next life.
        EXPECT_EQ(fighter.Player().Stats.Percents.CharacterShake, 0) << static_cast<int>(phase);
        EXPECT_EQ(fighter.Player().Stats.Percents.WeaponShake, 0);
        EXPECT_TRUE(buff == BuffState::Cooldown);
    }
}

TEST_F(Buffs, TheKillerShotMultipliesOneShotOnly) {
    const Fighter fighter = JoinWith({BuffKind::Active_DeadlyShot});
    const Vec3 belly = PlaceOf(Enemy, EBodyPart::Chest) - kUp * 0.15f;
    fighter.Input().SetUsePerk3(true);
    Tick();
    Shoot(fighter, belly);
    Shoot(fighter, belly);
    const float multiplier = ValueOf<KillerShotPerkSettings>(BuffKind::Active_DeadlyShot);
    // With a multiplier m the two shots take m + 1 times the base damage; 2m would mean that the
    // second was multiplied too.
    EXPECT_NEAR(Enemy.Mob().HitPoints(), kHealth + kArmor - kDamage * (multiplier + 1), 1);
}

TEST_F(Buffs, AHealthBoostFillsHealthAloneAndMoreMedkitsRaiseTheLimitOfEachLife) {
    const Fighter fighter =
        JoinWith({BuffKind::Pass_HealthBoost, BuffKind::Pass_AddMedkits, BuffKind::Pass_Stimulator});
    auto& stock = fighter.OfPlayer<ConsumablesData>();
    stock.MedikitValue = 200;
    fighter.Player().Consumables.MediKitCount = 4;
    Tick();
    EXPECT_GT(fighter.Mob().Health(), kHealth);
    EXPECT_EQ(fighter.Mob().Health(), fighter.Mob().Stats.MaxHealth());
    EXPECT_EQ(fighter.Mob().Armor(), 0) << "maximum health, not maximum hit points";
    EXPECT_EQ(stock.MedikitValue, 255);

    RemoveMob(fighter);
    SpawnMob(fighter, Point(1, 1));
    Tick();
    // Read after the respawn because the limit is set for a life; 2 is what a fighter has without
    // the perk.
    EXPECT_EQ(stock.MedikitCountForLife, 2 + ValueOf<MoreConsumablesPerkSettings>(BuffKind::Pass_AddMedkits));
    EXPECT_EQ(stock.MedkitCount(), 4);
}

TEST_F(Buffs, RegeneratingMobsShareOneAccumulator) {
    const std::array fighters{JoinWith({BuffKind::Pass_HPRegen}), JoinWith({BuffKind::Pass_HPRegen})};
    for (const Fighter& fighter : fighters) fighter.Mob().SetHitPoints(10);
    const float perSecond =
        ValueOf<PercentPerkSettings>(BuffKind::Pass_HPRegen) / 100.0f * fighters[0].Mob().Stats.MaxHealth() / 60;
    // Each by itself would have made 0.6 of a point by now; together they have made one.
    TickSeconds(0.6 / perSecond);
    // Both began at 10, so 21 is one point gained. The sum is compared because either mob may be
    // the one that gets it.
    EXPECT_EQ(fighters[0].Mob().Health() + fighters[1].Mob().Health(), 21);

    TickSeconds(30);
    const int halfAMinute = ValueOf<PercentPerkSettings>(BuffKind::Pass_HPRegen) * kHealth / 100 / 2;
    EXPECT_NEAR(fighters[0].Mob().Health() + fighters[1].Mob().Health(), 21 + 2 * halfAMinute, 2);
}

TEST_F(Buffs, AStunningShotHoldsItsVictimInPlace) {
    const Fighter fighter = JoinWith({BuffKind::Pass_StunShot});
    EXPECT_TRUE(TickUntil(
        [&] {
            // The condition itself strikes each time it is tried, which gives the stun several
            // chances; a single point of damage keeps the victim alive meanwhile.
            Strike(fighter, Enemy, 1);
            return Enemy.Move().MoveCooldownTimer > 0;
        },
        5));
}

TEST_F(Buffs, WhoCheatsDeathGetsUpAgain) {
    const Fighter fighter = JoinWith({BuffKind::Pass_FraudDeath});
    Tick();
    // A chance of 100 takes luck out of the test. The mob works from its own stats, so the
    // player's change is handed on by UpdateStats.
    fighter.Player().Stats.BaseStats.DeathAvoidChance = 100;
    fighter.Mob().Stats.UpdateStats(fighter.Player().Stats);
    Strike(Enemy, fighter, 999);
    Tick();
    EXPECT_TRUE(All<MobDeathEvent>().empty());
    EXPECT_EQ(fighter.Mob().Health(), ValueOf<FraudDeathPerkSettings>(BuffKind::Pass_FraudDeath).HealthLeft);
}

TEST_F(Buffs, AMedkitHealsItsShareOverTimeEvenAfterOneWasCutShort) {
    const Fighter fighter = JoinWith({});
    auto& stock = fighter.OfPlayer<ConsumablesData>();
    stock.MedikitValue = 40;
    const auto useMedkitAt = [&](uint16_t hitPoints) {
        fighter.Mob().SetHitPoints(hitPoints);
        fighter.Input().SetUseConsumable2(true);
        TickSeconds(stock.MedikitState.ActiveTime / 2);
    };
    useMedkitAt(kHealth + kArmor);
    EXPECT_EQ(stock.MedkitCount(), 2) << "there was nothing to heal";

    useMedkitAt(10);
    // 40 percent of the full 150 hit points is 60, spread over the active time. Half of that time
    // has passed, hence about 30.
    EXPECT_NEAR(fighter.Mob().HitPoints(), 10 + 30, 5);
    RemoveMob(fighter);
    Tick();
    SpawnMob(fighter, Point(1, 1));
    useMedkitAt(10);
    TickSeconds(stock.MedikitState.ActiveTime);
    // The full 60 and no more: the medkit cut short in the former life neither shortens this one
    // nor adds to it.
    EXPECT_EQ(fighter.Mob().HitPoints(), 10 + 60);
    EXPECT_EQ(fighter.Player().Consumables.MediKitCount, 3);
}

TEST_F(Buffs, PiercingRoundsStayLoadedUntilTheLastIsFired) {
    const Fighter fighter = JoinWith({});
    fighter.Input().SetUseConsumable1(true);
    // Half a minute of waiting shows that loaded rounds do not expire; it takes the two shots
    // below to use them up.
    TickSeconds(30);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(fighter.Mob().Stats.BulletType(), EBullet::CoverPiercingBullet);
        Shoot(fighter, {0, -1, 9});
    }
    EXPECT_EQ(fighter.Mob().Stats.BulletType(), EBullet::Bullet);
    EXPECT_EQ(fighter.Player().Consumables.CoverPiercingCount, 3);
}

TEST_F(Buffs, ADroneMarksEnemiesWhoStandStillAndEndsWithItsOwner) {
    const Fighter fighter = JoinWith({});
    fighter.Input().SetUseDrone(true);
    ASSERT_TRUE(TickUntil([&] { return Enemy.Mob().IsMarkedByDrone(); }));
    EXPECT_TRUE(fighter.Mob().DroneTargets[Enemy.Id.Player()]);

    Enemy.Input().SetGoLeft(true);
    Tick(2);
    EXPECT_FALSE(Enemy.Mob().IsMarkedByDrone());

    ASSERT_EQ(All<DroneData>().size(), 1u);
    RemoveMob(fighter);
    Tick();
    EXPECT_TRUE(All<DroneData>().empty());
}

}  // namespace battle
