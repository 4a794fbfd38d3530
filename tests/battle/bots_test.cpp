/*
 * Tests the bots' minds from single formulas up to whole fights. The plain tests feed made-up
 * settings to the weighing of actions and to the aiming roll and compare exact answers. The others
 * share a fixture with one bot and one enemy: they arrange positions, walls or cooldowns, tick the
 * server, and read the bot's state back from its component. Some depend on the bot weighing its
 * actions every fifth frame, which is why they tick five times before they look.
 */
#include "battle/bots/bot_data.h"
#include "battle/bots/bot_sight.h"
#include "battle/buffs/consumables_data.h"
#include "battle/range_test.h"
#include "engine/physics/collider.h"

namespace battle {

/// A bot on the red side, and an enemy across the range.
class Bots : public RangeTest {
public:
    using EState = BotData::EState;

    // Both fighters have joined by the time this body runs, since members are initialised first
    // even when declared further down.
    Bots() {
        constexpr uint8_t kVeteran = 2;
        EntitiesWorld::CreateBot(Server(), kVeteran, Bot.Player());
        Bot.Mob().SetIsBot(true);
    }
    // Looks the component up on each call, so no reference is carried over a tick or a change of
    // components.
    BotData::AIState& Mind() const { return Server().GetComponentData<BotData>(Bot.Player().BotEntity).AI; }

    const Fighter Bot = Join(Point(1, 1));
    const Fighter Enemy = Join(Point(31, 1));
};

// Each consideration weighs by its own term: every curve here gives one power of two, so a term that is lost or takes
// the wrong trait shows in the sum.
TEST(BotWeights, EachActionSumsItsConsiderationsByTheTraitsTheyAnswerTo) {
    // The same weight on both steps makes the curve ignore its input, so the sums don't depend on
    // health, times or sight.
    const auto flat = [](float weight) { return StepWeight{-1, weight, -1, weight}; };
    const auto onTrue = [](float weight) { return BooleanWeight{0, weight}; };
    BotInfo info;
    // The three traits and their complements are all different and are exact binary fractions:
    // 0.75 in the table is 1 - 0.25, and 0.625 is 1 - 0.375. A term scaled by the wrong trait
    // therefore changes the sum. SetTarget, for one, comes to 0.75 + 0.5 + 1.5 + 2 + 6 + 20 =
    // 30.75.
    info.Agression = 0.25f;
    info.Attention = 0.375f;
    info.Reaction = 0.125f;
    BrainSettings& brain = *(info.Brain = std::make_unique<BrainSettings>());
    brain.GotoCover_HP = flat(1);
    brain.GotoCover_HasTarget = onTrue(2);
    brain.GotoCover_SeeAttacker = flat(4);
    brain.GotoCover_InReload = onTrue(8);
    brain.ChangePosition_HP = flat(1);
    brain.ChangePosition_HasNoTargetTime = flat(2);
    brain.UseMedkit_HP = flat(4);
    brain.SetTarget_HasTarget = onTrue(1);
    brain.SetTarget_SeeAttacker = flat(2);
    brain.SetTarget_HasNoTargetTime = flat(4);
    brain.SetTarget_TargetInCover = onTrue(8);
    brain.SetTarget_SeeEnemy = flat(16);
    brain.SetTarget_RunTime = flat(32);
    brain.Idle_Base = 3;
    brain.Attack_HP = flat(1);
    brain.Attack_HasTarget = onTrue(2);
    brain.Attack_TargetInCover = onTrue(4);
    brain.Attack_LastAttackTime = flat(8);

    using Action = BotData::Action;
    BotData bot;
    // Reload and a target in cover hold for every row; only the target, the medikit and the leave
    // to shoot vary.
    bot.DebugInReload = true;
    bot.DebugTargetInCover = true;
    const struct {
        Action Kind;
        bool HasTarget;
        bool HasMedikit;
        bool MayShoot;
        float Weight;
    } cases[] = {
        {Action::GotoCover, true, true, true, 0.75f * (1 + 2 + 4 + 8)},
        {Action::GotoCover, false, true, true, 0.75f * (1 + 4 + 8)},
        {Action::ChangePosition, true, true, true, 0.125f * 1 + 0.125f * 2},
        {Action::UseMedikit, true, true, true, 0.125f * 4},
        {Action::UseMedikit, true, false, true, 0},
        {Action::SetTarget, true, true, true,
         0.75f * 1 + 0.25f * 2 + 0.375f * 4 + 0.25f * 8 + 0.375f * 16 + 0.625f * 32},
        {Action::Idle, true, true, false, 3},
        {Action::Attack, true, true, true, 0.75f * 1 + 0.25f * 2 + 0.25f * 4 + 0.25f * 8},
        {Action::Attack, false, true, true, 0.75f * 1 + 0.25f * 8},  // a target in cover counts only with a target
        {Action::Attack, true, true, false, -1},
    };
    for (const auto& [action, hasTarget, hasMedikit, mayShoot, weight] : cases) {
        SCOPED_TRACE(testing::Message() << EnumName(action) << (hasTarget ? " with a target" : ""));
        bot.DebugHasTarget = hasTarget;
        EXPECT_FLOAT_EQ(bot.GetWeight(info, action, hasMedikit, mayShoot), weight);
    }
}

TEST_F(Bots, ABotFindsAnEnemyKillsItAndLooksForTheNext) {
    ASSERT_TRUE(TickUntil([&] { return Enemy.Mob().IsDead(); }, 120));
    // The wait ends on the tick of the death; the bot gets one more to notice it and go back to
    // searching.
    Tick();
    EXPECT_EQ(Mind().State(), EState::SearchTarget);
    EXPECT_EQ(Bot.Player().TotalKills, 1);

    RemoveMob(Bot);
    Tick();
    EXPECT_EQ(Mind().State(), EState::Dead);
}

TEST_F(Bots, ABotThatSeesNobodyHoldsItsFireAndMovesOn) {
    Object& wall = Object::Create("Wall");
    wall.SetPosition({0, 0, 25});
    wall.Add<BoxCollider>().SetSize({100, 20, 1});
    Join(Point(3, 0));  // no way leads there

    // Moving shows that the bot is awake and acting, without which the absence of shots would
    // prove nothing.
    EXPECT_TRUE(TickUntil([&] { return Bot.Move().IsMoving(); }, 60));
    EXPECT_EQ(Bot.Player().TotalShoots, 0);
}

TEST_F(Bots, ABotLosesATargetThatTurnsInvisible) {
    // Waits for Aimed so that there is a target to lose.
    ASSERT_TRUE(TickUntil([&] { return Mind().State() == EState::Aimed; }, 60));
    Enemy.Mob().SetIsInvisible(true);
    Tick();
    EXPECT_TRUE(Mind().Target().IsNull());
}

TEST_F(Bots, AStateThatFailsHalfwayLeavesTheBotsMobAsItWas) {
    Tick();
    ASSERT_EQ(Mind().State(), EState::SearchTarget);
    // Without its stock the bot's weighing fails, after the search has turned the mob in that frame.
    const Entity player = EntitiesWorld::GetPlayerFromId(Bot.Id);
    // A copy, not a reference: the component is removed on the next line and put back from this at
    // the end.
    const ConsumablesData stock = Server().GetComponentData<ConsumablesData>(player);
    Server().RemoveComponent<ConsumablesData>(player);
    bool hasFailed = false;
    for (int frame = 0; frame < 5 && !hasFailed; ++frame) {
        // Sets the body 30 degrees off the angle the search wants, so that a search that succeeds
        // has to turn it.
        const float before = Bot.Mob().BodyAngle = MathUtils::WrapAngle(Mind().Search.TargetY() + 30);
        Tick();
        hasFailed = Errors.Take("Exception in Bot_Logic") > 0;
        // Checks both ways: a frame that fails must leave the angle untouched, and a frame that
        // works must have changed it.
        EXPECT_EQ(Bot.Mob().BodyAngle == before, hasFailed) << "frame " << frame;
    }
    EXPECT_TRUE(hasFailed) << "the bot weighs its actions every fifth frame";
    Errors.Take("ConsumablesData");  // the other systems that read every player's stock
    Server().AddComponentData(player, stock);
}

// Every other action rests, so the bot keeps choosing cover; it rests from it only once it has really gone there.
TEST_F(Bots, ABotRestsFromCoverOnlyOnceItSeeksIt) {
    using Action = BotData::Action;
    const auto bot = [&]() -> BotData& { return Server().GetComponentData<BotData>(Bot.Player().BotEntity); };
    Tick();
    ASSERT_EQ(Mind().State(), EState::SearchTarget);
    for (const Action action : BotData::kActions) {
        // An end time this far off keeps the action from being ready throughout the test.
        if (action != Action::GotoCover) bot().GetAction(action).CooldownEndTime = 1e9f;
    }
    // The mob's own cooldown, apart from the action's: the bot may still choose cover, but its mob
    // can't set off.
    Bot.Mob().CoverCooldownTimer = 100;
    for (int frame = 0; frame < 5; ++frame) Tick();
    EXPECT_EQ(bot().DebugMostImportantAction, Action::GotoCover);
    EXPECT_FALSE(Bot.Mob().States.IsSeekingCover());
    EXPECT_TRUE(bot().GetAction(Action::GotoCover).IsReady()) << "a bot that could not go keeps the action ready";

    // With the mob free to go, the next weighing sends it to cover, and only then does the action
    // start to rest.
    Bot.Mob().CoverCooldownTimer = 0;
    for (int frame = 0; frame < 5; ++frame) Tick();
    EXPECT_TRUE(Bot.Mob().States.IsSeekingCover());
    EXPECT_FALSE(bot().GetAction(Action::GotoCover).IsReady());
}

TEST_F(Bots, ABotHitFromBehindTurnsAsFarAsItsPointAllows) {
    Enemy.Mob().Position = {5, 0, -40};
    Tick(2);
    Strike(Enemy, Bot, 20);
    Tick(2);
    // Expects the limit that the bot's point sets, 90, and not the full turn to the attacker.
    EXPECT_EQ(Mind().Search.TargetY(), 90);
}

// The sight casts its lines at the most striking enemy first and at the others only when a wall hides it: the answer
// must still be the one that a line cast at every enemy in view would give.
TEST_F(Bots, ABotSeesTheMostStrikingEnemyThatNoWallHides) {
    const Fighter aside = Join(Point(31, 0));
    const Fighter farAside = Join(Point(31, 2));
    const Vec3 eye = Bot.Mob().Position;
    // Puts the bot's angles and all three enemies back before each look, as the ticks in between
    // let the bot act. The enemies stand 20 ahead and 0, 3 and 6 aside, or about 0, 9 and 17
    // degrees off the middle.
    const auto lookAhead = [&] {
        Bot.Mob().BodyAngle = Bot.Mob().HeadAngle = 0;
        Enemy.Mob().Position = eye + Vec3(0, 0, 20);
        aside.Mob().Position = eye + Vec3(3, 0, 20);
        farAside.Mob().Position = eye + Vec3(6, 0, 20);
        return BotSight::GetSeeEnemy(Bot.Mob(), Server().GetComponentData<BotData>(Bot.Player().BotEntity).Info());
    };
    const Sighting open = lookAhead();
    EXPECT_EQ(open.Enemy, Enemy.Mob().Id());
    EXPECT_GT(open.Value, 0);

    Object& wall = Object::Create("Wall");
    // Halfway to the enemies, the sight lines are 0, 1.5 and 3 aside. This wall reaches 0.75 to
    // either side, so it hides only the one straight ahead.
    wall.SetPosition(eye + Vec3(0, 1.5f, 10));
    wall.Add<BoxCollider>().SetSize({1.5f, 4, 0.5f});
    Tick();
    const Sighting walled = lookAhead();
    EXPECT_EQ(walled.Enemy, aside.Mob().Id());
    EXPECT_GT(walled.Value, 0);
    EXPECT_LT(walled.Value, open.Value);

    // Now the wall spans from -1 to 4 and cuts all three lines.
    wall.SetPosition(eye + Vec3(1.5f, 1.5f, 10));
    wall.Require<BoxCollider>().SetSize({5, 4, 0.5f});
    Tick();
    EXPECT_TRUE(lookAhead().Enemy.IsNull()) << "no enemy in view is visible";
}

TEST(BotAim, ARollAtTheHitChanceStillAimsExactly) {
    struct Row {
        float Roll, HitChance;
        bool Exact;
    };
    // A roll equal to the chance counts as exact, and one just above it does not. 0.99999994 is
    // the largest float below 1, so a chance of 1 holds for the highest such roll.
    for (const Row row :
         {Row{0.5f, 0.5f, true}, Row{0.5000001f, 0.5f, false}, Row{0.99999994f, 1, true}, Row{0.25f, 0, false}}) {
        EXPECT_EQ(BotSight::AimsExactly(row.Roll, row.HitChance), row.Exact)
            << row.Roll << " against " << row.HitChance;
    }
}

}  // namespace battle
