#include "tools/scenario/enemy_sight.h"

#include "battle/map/surface.h"
#include "battle/players/player_data.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "support/views/battle_scene.h"

namespace tools {
namespace {

class EnemySight : public scene::BattleScene {
protected:
    /// The enemies, the nearest first.
    std::vector<MobView*> EnemiesByDistance() {
        std::vector<MobView*> enemies = Enemies();
        std::ranges::sort(enemies, {}, [&](const MobView* view) {
            return Distance(GetComponent<MobData>(view->Entity()).Position, Pawn().Position);
        });
        return enemies;
    }

    static Entity EntityOf(const MobView* view) { return view ? view->Entity() : Entity(); }

    /// Makes a bot's seat look like a person's, as a seat of another client does.
    static void SeatAPerson(const MobView& view, uint64_t publicId) {
        GetComponent<PlayerData>(GetComponent<MobData>(view.Entity()).Player).Uid = publicId;
    }
};

TEST_F(EnemySight, TurnsOntoTheNearestLivingEnemyPlayerThroughTheLookInput) {
    Enter(kTeamMatch);
    // The bots come to their points and stay there.
    World().ServerEntityManager().RequireWorld().FindSystem("Bot_Logic")->SetEnabled(false);
    World().ServerEntityManager().RequireWorld().ForEach<InputData>([](InputData& input) { input = {}; });
    StepSeconds(8);
    EXPECT_EQ(NearestEnemyPlayer(Player()), nullptr) << "bots are nobody's to hit";
    const std::vector<MobView*> enemies = EnemiesByDistance();
    ASSERT_GE(enemies.size(), 2u);
    EXPECT_EQ(EntityOf(NearestEnemy(Player())), enemies[0]->Entity()) << "unless nobody else plays";
    SeatAPerson(*enemies[1], 1002);
    SeatAPerson(*enemies[0], 1001);
    ASSERT_EQ(EntityOf(NearestEnemyPlayer(Player())), enemies[0]->Entity());

    // Zoomed in, a unit of look turns less; the turn must come out right all the same.
    Aim();
    bool isOnTarget = false;
    constexpr int kFramesToTurn = 10;
    for (int frame = 0; frame < kFramesToTurn && !isOnTarget; ++frame) {
        isOnTarget = TurnTowards(Player(), *enemies[0]);
        Step();
    }
    EXPECT_TRUE(isOnTarget);

    // One who has come round behind the post is nearer, but no turn of the look reaches him: the other comes first,
    // and he is told off by how far beyond the turn he stands.
    MobData& behind = GetComponent<MobData>(enemies[1]->Entity());
    const Vec3 stoodAt = behind.Position;
    behind.Position = Pawn().Position - Player().Forward() * 3.0f;
    enemies[1]->Owner().SetPosition(behind.Position);
    EXPECT_GT(DegreesBeyondTheTurn(Player(), *enemies[1]), 45);
    EXPECT_EQ(DegreesBeyondTheTurn(Player(), *enemies[0]), 0);
    // Of all the enemies, another in open sight may come before the first, whose post's cover can hide his neck.
    EXPECT_NE(EntityOf(NearestEnemy(Player())), enemies[1]->Entity());
    EXPECT_EQ(EntityOf(NearestEnemyPlayer(Player())), enemies[0]->Entity());
    behind.Position = stoodAt;
    enemies[1]->Owner().SetPosition(stoodAt);

    GetComponent<MobData>(enemies[0]->Entity()).SetHealth(0);
    EXPECT_EQ(EntityOf(NearestEnemyPlayer(Player())), enemies[1]->Entity()) << "the dead are passed over";
}

TEST_F(EnemySight, TakesTheNearestEnemyInOpenSightOverOneBehindAWall) {
    Enter(kTeamMatch);
    World().ServerEntityManager().RequireWorld().FindSystem("Bot_Logic")->SetEnabled(false);
    StepSeconds(8);
    const std::vector<MobView*> enemies = EnemiesByDistance();
    const Vec3 muzzle = Pawn().GetFireOrigin();
    const auto neckOf = [](const MobView* view) { return view->GetHeadPosition(-0.25f); };
    const auto isOpen = [&](const MobView* view) {
        return !engine::Physics::Linecast(muzzle, neckOf(view), BattleLayers::kObstaclesMask);
    };
    const auto open = std::find_if(enemies.begin() + 1, enemies.end(), isOpen);
    ASSERT_NE(open, enemies.end()) << "an enemy beyond the nearest stands in the open";

    // A wall drops in front of every nearer one that stood in the open.
    for (auto nearer = enemies.begin(); nearer != open; ++nearer) {
        if (!isOpen(*nearer)) continue;
        const Vec3 neck = neckOf(*nearer);
        Object& wall = Object::Create("Wall");
        // Half a metre before the neck and no wider than a head, so that it hides that enemy alone.
        wall.SetPositionAndRotation(neck + Normalized(muzzle - neck) * 0.5f, LookRotation(muzzle - neck));
        wall.Add<engine::BoxCollider>().SetSize({0.4f, 0.4f, 0.1f});
    }
    engine::Physics::SyncTransforms();
    ASSERT_FALSE(isOpen(enemies.front()));
    EXPECT_EQ(EntityOf(NearestEnemy(Player())), (*open)->Entity()) << "a sight held on a wall fires no shot";
}

}  // namespace
}  // namespace tools
