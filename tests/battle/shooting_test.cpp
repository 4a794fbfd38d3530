/*
 * Fires weapons in a running battle and reads the outcome off the fighters: cartridges, hit
 * points, shot totals and the state of the weapon in hand. Where only the flight or the damage
 * matters, a test skips the trigger and creates the projectile, or just its ProjectileData, and
 * lets the ticks carry it on. The Backpacks fixture builds on the same two fighters, gives the
 * shooter a storage and updates five more systems by hand after a tick. Requests reach those
 * systems as components on the shooter's mob or, for a use, as an entity of its own.
 */
#include "battle/map/surface.h"
#include "battle/mobs/backpack_data.h"
#include "battle/mobs/use_class_data.h"
#include "battle/range_test.h"
#include "battle/shooting/item_in_hand_systems.h"
#include "core/items/item_storage.h"
#include "engine/physics/collider.h"
#include "gamedata/design_data.h"

namespace battle {

/// Two enemies who face each other at 50 m.
class Shooting : public RangeTest {
public:
    // What HitPoints() returns for an unhurt fighter: armour is counted in, so a loss of either
    // shows against it.
    static constexpr int kFull = kHealth + kArmor;

    // Puts a slab 0.3 m thick across the line of fire, between the two fighters. It stays until
    // the caller destroys it.
    static Object& RaiseWall(MaterialDensity density) {
        Object& wall = Object::Create("Wall");
        wall.SetPosition({0, 1, 40});
        wall.Add<BoxCollider>().SetSize({3, 3, 0.3f});
        wall.Add<SurfaceMaterialType>().Density = density;
        return wall;
    }
    int Cartridges() const { return Red.Mob().GetItemInHand.ValueByteLo(); }
    bool IsBlueHurt() const { return Blue.Mob().HitPoints() < kFull; }

    // Members are initialised in the order they are declared, so Blue has to stand above
    // BlueChest, which is worked out from him.
    const Fighter Red = Join(Point(1, 1));
    const Fighter Blue = Join(Point(31, 1));
    // Taken once, when the fixture is made: it stays where Blue first stood even if a test moves
    // him.
    const Vec3 BlueChest = PlaceOf(Blue, EBodyPart::Chest) - kUp * 0.15f;  // below the arms
};

TEST_F(Shooting, AShotSpendsACartridgeKicksAndHurtsByWhereItLands) {
    const int loaded = Cartridges();
    Shoot(Red, BlueChest);
    EXPECT_EQ(Cartridges(), loaded - 1);
    EXPECT_LT(Red.Mob().HeadAngle, 0);
    // The chest shot is taken from the armour, at the plain damage.
    EXPECT_EQ(Blue.Mob().Armor(), kArmor - kDamage);

    Shoot(Red, PlaceOf(Blue, EBodyPart::Head));
    // The loss from the chest shot is still there, so the head shot's damage, times the weapon's
    // multiplier, comes on top of it.
    EXPECT_EQ(Blue.Mob().HitPoints(), kFull - kDamage - kDamage * Red.Mob().Stats.WeaponHeadDamageMult());
    EXPECT_EQ(Red.Player().TotalHits, 2);
    EXPECT_EQ(Red.Player().TotalHeadShots, 1);
}

TEST_F(Shooting, NobodyFiresFromCoverOrWhileLeavingIt) {
    Red.Mob().States.SetIsInCover(true);
    Fire(Red, BlueChest);
    // The cover flag is off from here on, yet the fighter is still on the way out, so the second
    // try must fail too. The total at the end covers both tries.
    Red.Mob().States.Internal_SetIsInCover(false, Red.Mob());
    Fire(Red, BlueChest);
    EXPECT_EQ(Red.Player().TotalShoots, 0);
}

TEST_F(Shooting, ABoltRifleWorksItsBoltAndReloadsWhenEmpty) {
    const Fighter hunter = Join(Point(1, 0), {.Weapon = kBoltRifle});
    MobData& mob = hunter.Mob();
    // A single cartridge is left, so this shot empties the rifle and a reload has to follow.
    mob.GetItemInHand.SetValueByteLo(1);
    std::vector<Mob::EUseState> states;
    Fire(hunter, {0, -1, 9});
    ASSERT_TRUE(TickUntil([&] {
        // A state is noted only when it differs from the last one, so many ticks in one state
        // leave one entry. The wait ends on None, which is therefore the last entry.
        if (states.empty() || states.back() != mob.States.UseState()) states.push_back(mob.States.UseState());
        return mob.States.UseState() == Mob::EUseState::None;
    }));

    using enum Mob::EUseState;
    // The design data decides which sequence is right: a rifle whose magazine is not swapped works
    // its bolt once more after the reload.
    const bool swaps = kBoltRifle.RequiredInfo<ShootTypeInfo>().IsSwappableMagazin;
    EXPECT_EQ(states, swaps ? std::vector({Use, BoltAction, Reload, None})
                            : std::vector({Use, BoltAction, Reload, BoltAction, None}));
    EXPECT_EQ(mob.GetItemInHand.ValueByteLo(), mob.Stats.MagazineCap());
    EXPECT_TRUE(mob.States.IsSeekingCover());
}

TEST_F(Shooting, APauseNarrowsTheSpreadOfABurst) {
    Red.Mob().Stats.ShootNumber = 15;
    // The last use is dated one tick ahead of now, so the next shot counts as part of the same
    // burst and takes the number from 15 to 16.
    Red.OfMob<UseClassData>().UseClassActionDoneTime = Time::UnscaledNow() + kTick;
    Shoot(Red, {0, -1, 9});
    EXPECT_EQ(Red.Mob().Stats.ShootNumber, 16);

    // After 20 s of rest the next shot opens a new burst, with number 1 instead of 17.
    TickSeconds(20);
    Shoot(Red, {0, -1, 9});
    EXPECT_EQ(Red.Mob().Stats.ShootNumber, 1);
}

TEST_F(Shooting, AShotAtWhereTheTargetStoodAtTheShootersTimeHits) {
    TickSeconds(1);
    // Half a second back lies within the second just played, so there is a past position of Blue
    // to go by.
    const float seenAt = Session().PlayTimeSynced() - 0.5f;
    // Blue steps 3 m aside while BlueChest stays behind, so from now on a shot there can hit only
    // by the shooter's time.
    Blue.Mob().Position.x += 3;
    Tick(2);
    Shoot(Red, BlueChest);
    EXPECT_FALSE(IsBlueHurt());

    Red.Player().BotEntity = Server().CreateEntity(Archetype{});
    Red.Input().ClientTime = seenAt;
    Shoot(Red, BlueChest);
    EXPECT_FALSE(IsBlueHurt()) << "a bot that has taken over fires in the present";

    // The aim and the client time are those of the previous shot. What the test changes in between
    // is the bot entity, so that is what decides between present and past.
    Red.Player().BotEntity = {};
    Red.Input().ClientTime = seenAt;
    Shoot(Red, BlueChest);
    EXPECT_TRUE(IsBlueHurt());
}

TEST_F(Shooting, WhatAWallLetsThroughDependsOnItsDensityAndTheRound) {
    // The two middle rows share a density and differ in the round: a default wall stops a plain
    // one and lets an explosive one through. The last row shows a density that stops even that.
    const struct {
        MaterialDensity Density;
        BuffKind Rounds;
        bool Hurts;
    } cases[] = {
        {MaterialDensity::Penetrable, BuffKind::None, true},
        {MaterialDensity::Default, BuffKind::None, false},
        {MaterialDensity::Default, BuffKind::ExplosiveAmmo, true},
        {MaterialDensity::Unpenetrable, BuffKind::ExplosiveAmmo, false},
    };
    for (const auto& [density, rounds, hurts] : cases) {
        Object& wall = RaiseWall(density);
        // An earlier case may have hurt Blue, and IsBlueHurt() compares with full hit points, so
        // they are restored before each shot.
        Blue.Mob().SetHitPoints(kFull);
        Red.Mob().Stats.SetActiveAttackConsumable(rounds);
        Shoot(Red, BlueChest);
        EXPECT_EQ(IsBlueHurt(), hurts) << static_cast<int>(density) << " " << static_cast<int>(rounds);
        // Taken away at once, so that the next case has one wall in the lane and not two.
        wall.DestroyImmediate();
    }
}

TEST_F(Shooting, BulletsPassFriendsAndFakeShotsPassEverybody) {
    Red.Input().SetFakeShot(true);
    Shoot(Red, BlueChest);
    EXPECT_FALSE(IsBlueHurt());

    const Fighter comrade = Join(Point(1, 2));
    // The comrade is put in the lane 10 m along, so a hurt Blue behind him shows that the bullet
    // went through.
    comrade.Mob().Position = {0, -0.4f, 10};
    Shoot(Red, BlueChest);
    EXPECT_EQ(comrade.Mob().HitPoints(), kFull);
    EXPECT_TRUE(IsBlueHurt());
}

TEST_F(Shooting, ABallisticBulletDropsDriftsSlowsAndIsGivenUp) {
    ProjectileSpawnEvent shot(Red.MobEntity(), Red.Mob());
    // The start is 200 m up, which leaves the bullet room to fall, and at x = 50, so whatever it
    // gains above 50 is the wind's doing.
    shot.SourceRay = {{50, 200, 0}, kForward};
    shot.KWindSail = 1e-5f;  // a light rifle's
    shot.Wind = {5, 0, 0};
    const Entity entity = Game::World()->Factory.Projectile.Create(Server(), {}, shot);
    TickSeconds(0.5);

    const auto& bullet = Server().GetComponentData<ProjectileData>(entity);
    EXPECT_LT(bullet.Position.y, 199);
    EXPECT_GT(bullet.Position.x, 50.3f);
    EXPECT_LT(Length(bullet.Velocity), bullet.StartSpeed);
    EXPECT_TRUE(TickUntil([&] { return !Server().Exists(entity); }, 5));
}

TEST_F(Shooting, TheShippedRiflesBulletsDropDriftAndSlowAsTheyAlwaysHave) {
    struct Flight {
        EntityType Rifle;
        Vec3 Reached;  // after a second, from (0, 200, 0) level to the front, in a wind of 4 m/s to the right
        float Speed;
    };
    constexpr float kNear = 0.01f;  // m, and m/s
    // Each row holds the end of a one-second flight. The first rifle's bullet, for example, has
    // dropped 200 - 195.0459 = 4.9541 m and drifted 2.0221 m.
    for (const auto& [rifle, reached, speed] : {Flight{kBoltRifle, {2.0221f, 195.0459f, 600.1920f}, 567.0702f},
                                                Flight{kSelfLoader, {2.0068f, 195.0834f, 555.2382f}, 518.6093f}}) {
        const Fighter shooter = Join(Point(1, 0), {.Weapon = rifle, .Session = 2});
        ProjectileSpawnEvent shot(shooter.MobEntity(), shooter.Mob());
        shot.SourceRay = {{0, 200, 0}, kForward};
        shot.KWindSail = rifle.RequiredInfo<ShootTypeInfo>().K_WindSail;
        shot.Wind = {4, 0, 0};
        const Entity entity = Game::World()->Factory.Projectile.Create(Server(), {}, shot);
        const auto& bullet = Server().GetComponentData<ProjectileData>(entity);
        // Twenty steps to the second make a step of 50 ms.
        constexpr int kSecond = 20;  // steps
        ASSERT_TRUE(TickUntil([&] { return bullet.Step >= kSecond; }, 2));
        // The wait also ends if a tick goes past the step it waits for, and the figures hold for
        // step 20 alone.
        ASSERT_EQ(bullet.Step, kSecond);
        EXPECT_LT(Distance(bullet.Position, reached), kNear) << rifle.ToString();
        EXPECT_NEAR(Length(bullet.Velocity), speed, kNear) << rifle.ToString();
        RemoveMob(shooter);
    }
}

// The damage falls in a straight line from the full power at the start speed to its zero-speed share at a standstill.
TEST_F(Shooting, ABulletHurtsByTheSpeedItArrivesWith) {
    // Worked out for a power of 40: at half the start speed with a zero-speed share of 0.5, the
    // factor is 0.5 + 0.5 * 0.5 = 0.75, which gives 30. The last row has a start speed of 0, where
    // there is no ratio to form, and expects the full 40.
    const struct {
        float Speed;
        float StartSpeed;
        float AtZeroSpeed;
        int Damage;
    } cases[] = {{100, 100, 0.5f, 40}, {50, 100, 0.5f, 30}, {0, 100, 0, 0}, {0, 0, 0.5f, 40}};
    for (const auto& [speed, startSpeed, atZeroSpeed, damage] : cases) {
        SCOPED_TRACE(testing::Message() << speed << " of " << startSpeed);
        // The loss is measured from kFull, so the hit points must be back at full, and no higher,
        // before each case.
        Blue.Mob().IncreaseHitPoints(kFull);
        const Entity entity = Server().CreateEntity<ProjectileData>();
        auto& bullet = Server().GetComponentData<ProjectileData>(entity);
        bullet.Source = Red.Id;
        bullet.SourceEntity = Red.MobEntity();
        bullet.Target = Blue.MobEntity();
        // The bullet is set up as one that has already hit, so a single tick deals the damage with
        // no flight before it.
        bullet.HitState = ProjectileHitState::MobHit;
        bullet.HitPart = EBodyPart::Chest;
        bullet.Velocity = kForward * speed;
        bullet.StartSpeed = startSpeed;
        bullet.K_DamageOnZeroSpeed = atZeroSpeed;
        bullet.RangedAttackPower = 40;
        Tick();
        EXPECT_EQ(kFull - Blue.Mob().HitPoints(), damage);
    }
}

TEST_F(Shooting, AGrenadeEndsWhereItLandsAndOneWithoutAThrowRecordIsAnError) {
    RaiseWall(MaterialDensity::Default);
    ProjectileSpawnEvent shot(Red.MobEntity(), Red.Mob());
    shot.SourceRay = {{0, 1, 30}, kForward};
    shot.BulletType = EBullet::GrenadeFrag;
    // With its ammo emptied the grenade has no throw record to be found. That must be logged once,
    // and the projectile must still go when it meets the wall.
    shot.Ammo = {};
    const Entity entity = Game::World()->Factory.Projectile.Create(Server(), {}, shot);
    Tick();
    EXPECT_FALSE(Server().Exists(entity));
    EXPECT_EQ(Errors.Take("No design record for"), 1);
}

TEST_F(Shooting, ABulletDoesNotOutliveAStalledFrame) {
    ProjectileSpawnEvent shot(Red.MobEntity(), Red.Mob());
    shot.SourceRay = {{0, 5, 0}, kUp};
    const Entity entity = Game::World()->Factory.Projectile.Create(Server(), {}, shot);
    // One frame now lasts 20 s. The bullet flies straight up with nothing to hit, so only the end
    // of its time can remove it, and that has to happen within this one tick.
    FrameSeconds = 20;
    Tick();
    EXPECT_FALSE(Server().Exists(entity));
}

/// The backpack's systems, which no world makes, each run after a tick in their order (the range runs no game-mode
/// group). A rifle is in each of the first two slots.
class Backpacks : public Shooting {
public:
    // Slot 0 is the selected one and holds what is already in the hand, slot 1 the bolt rifle, and
    // slot 2 stays empty. The component works on _storage itself, so the tests can read the
    // systems' changes from there.
    Backpacks() {
        _storage.SetItem(0, Red.Mob().GetItemInHand);
        _storage.SetItem(1, kBolt);
        Server().AddComponentData(Red.MobEntity(), BackpackData(_storage, 0));
    }

    BackpackData& Backpack() const { return Red.OfMob<BackpackData>(); }
    /// A tick, then the first `count` of the systems.
    void Run(size_t count = kAll) {
        Tick();
        // A smaller count stops partway, so that a test can look at the state between two systems.
        for (ComponentSystem* system : std::span(_systems).first(std::min(count, _systems.size()))) system->Update();
    }
    void Select(uint16_t index) {
        Server().AddComponentData(Red.MobEntity(), SelectBackpackSlot{index});
        Run();
        // The request is taken off by hand; left on the mob, it would be there for the next Run as
        // well.
        Server().RemoveComponent<SelectBackpackSlot>(Red.MobEntity());
    }

    // Must match the number of systems in _systems, as kAll - 1 is used to stop just before the
    // last one.
    static constexpr size_t kAll = 5;
    const Item kBolt{kBoltRifle, 5};
    ItemStorage _storage{3};

    template <class... Systems>
    static std::vector<ComponentSystem*> Create() {
        // A braced list is evaluated from left to right, so the systems are both made and run in
        // the order of the template arguments.
        return {&Server().World()->CreateSystem<Systems>()...};
    }

protected:
    std::vector<ComponentSystem*> _systems =
        Create<Un_SelectBackpackSlotSystem, Un_SetBackpackSelectedItemSystem, Un_UseClassResetItemInHandSystem,
               Un_BackpackDecreaseInHand, Un_MobResetItemInHandSystem>();
};

TEST_F(Backpacks, ASelectedSlotPutsItsItemInTheHandToBeTakenOutAnew) {
    // The hand is in the middle of working the bolt with an action counting down, so there is
    // something to break off when the slot changes.
    Red.Mob().States.SetUseState(Mob::EUseState::BoltAction);
    UseClassData& running = Red.OfMob<UseClassData>();
    running.SetHasActiveAction(true);
    running.ActionCountdown = 10;
    Server().AddComponentData(Red.MobEntity(), SelectBackpackSlot{SelectBackpackSlot::kNextSlot});
    // The last system is held back, so that the broken-off action can still be seen in the old
    // data.
    Run(kAll - 1);
    EXPECT_EQ(Backpack().SelectedSlotIndex, 1);
    EXPECT_FALSE(running.HasActiveAction());
    EXPECT_EQ(running.ActionCountdown, 0);
    EXPECT_GT(running.UseClassActionDoneTime, 0);

    _systems.back()->Update();
    Server().RemoveComponent<SelectBackpackSlot>(Red.MobEntity());
    EXPECT_EQ(Red.Mob().GetItemInHand, kBolt);
    EXPECT_EQ(Red.Mob().States.UseState(), Mob::EUseState::None);
    // Fetched again after the reset: this data belongs to the new rifle, not to the action stopped
    // above.
    const UseClassData& fresh = Red.OfMob<UseClassData>();
    EXPECT_TRUE(fresh.Init());
    EXPECT_EQ(fresh.Kind, UseClassKind::ShootHit);

    // The next of three comes round to the first; a slot asked by its number is taken as it is.
    for (const auto& [from, asked, selected] :
         {std::tuple{2, SelectBackpackSlot::kNextSlot, 0}, std::tuple{-1, SelectBackpackSlot::kNextSlot, 0},
          std::tuple{0, uint16_t{2}, 2}}) {
        // The start is written straight into the component, which allows -1, an index before the
        // first slot: its next is slot 0.
        Backpack().SelectedSlotIndex = from;
        Select(asked);
        EXPECT_EQ(Backpack().SelectedSlotIndex, selected) << from << " " << asked;
    }
    EXPECT_EQ(Red.Mob().GetItemInHand, Item()) << "the empty third slot";
    EXPECT_EQ(Red.OfMob<UseClassData>().Kind, UseClassKind::None);

    // A slot past the storage's end holds nothing to take in hand.
    Red.Mob().GetItemInHand = kBolt;
    // The hand was filled just before, so an empty one afterwards shows that it was cleared. The
    // index is kept at 7 even though the storage has three slots.
    Select(7);
    EXPECT_EQ(Backpack().SelectedSlotIndex, 7);
    EXPECT_EQ(Red.Mob().GetItemInHand, Item());
}

TEST_F(Backpacks, AnItemIsPutIntoTheSelectedSlotAndAUseTakesOneOfIt) {
    // Slot 0 is selected, so the new rifle replaces the weapon that lay there. This request,
    // unlike a slot selection, is removed by the systems.
    Server().AddComponentData(Red.MobEntity(), SetBackpackSelectedItemComponent{kBolt});
    Run();
    EXPECT_EQ(_storage.Items()[0], kBolt);
    EXPECT_FALSE(Server().HasComponent<SetBackpackSelectedItemComponent>(Red.MobEntity()));

    const Entity use = Server().CreateEntity<UseHappendComponent>();
    Server().SetComponentData(use, UseHappendComponent{Red.MobEntity()});
    Run();
    // One of 5 is spent, so 4 must be left both in the slot and in the hand. The use entity has to
    // go with it, or the next run would find the same use again.
    const Item left(kBolt.Type(), static_cast<uint16_t>(kBolt.Value() - 1));
    EXPECT_EQ(_storage.Items()[0], left);
    EXPECT_EQ(Red.Mob().GetItemInHand, left);
    EXPECT_FALSE(Server().Exists(use));
}

}  // namespace battle
