#include "battle/bots/bot_data.h"
#include "battle/bots/bot_sight.h"
#include "battle/range_test.h"
#include "engine/physics/collider.h"

namespace battle {

/// A bot on the red side, and an enemy across the range.
class Bots : public RangeTest {
public:
    using EState = BotData::EState;

    Bots() {
        constexpr uint8_t kVeteran = 2;
        EntitiesWorld::CreateBot(Server(), kVeteran, Bot.Player());
        Bot.Mob().SetIsBot(true);
    }
    BotData::AIState& Mind() const { return Server().GetComponentData<BotData>(Bot.Player().BotEntity).AI; }

    const Fighter Bot = Join(Point(1, 1));
    const Fighter Enemy = Join(Point(31, 1));
};

TEST_F(Bots, ABotFindsAnEnemyKillsItAndLooksForTheNext) {
    ASSERT_TRUE(TickUntil([&] { return Enemy.Mob().IsDead(); }, 120));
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

    EXPECT_TRUE(TickUntil([&] { return Bot.Move().IsMoving(); }, 60));
    EXPECT_EQ(Bot.Player().TotalShoots, 0);
}

TEST_F(Bots, ABotLosesATargetThatTurnsInvisible) {
    ASSERT_TRUE(TickUntil([&] { return Mind().State() == EState::Aimed; }, 60));
    Enemy.Mob().SetIsInvisible(true);
    Tick();
    EXPECT_TRUE(Mind().Target().IsNull());
}

TEST_F(Bots, ABotHitFromBehindTurnsAsFarAsItsPointAllows) {
    Enemy.Mob().Position = {5, 0, -40};
    Tick(2);
    Strike(Enemy, Bot, 20);
    Tick(2);
    EXPECT_EQ(Mind().Search.TargetY(), 90);
}

TEST(BotAim, ARollAtTheHitChanceStillAimsExactly) {
    struct Row {
        float Roll, HitChance;
        bool Exact;
    };
    for (const Row row :
         {Row{0.5f, 0.5f, true}, Row{0.5000001f, 0.5f, false}, Row{0.99999994f, 1, true}, Row{0.25f, 0, false}}) {
        EXPECT_EQ(BotSight::AimsExactly(row.Roll, row.HitChance), row.Exact)
            << row.Roll << " against " << row.HitChance;
    }
}

}  // namespace battle
