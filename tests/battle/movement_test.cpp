/*
 * Steps the simulation on the small range and checks how mobs get from point to point. Requests
 * enter as input or as a direct MoveTo, a path is looked up between two nodes, and the move
 * component carries the mob along its segments. Other tests cover which points count as free, with
 * and without teams, and movement by navmesh or physics mover. Expected positions and lengths
 * follow from the scene that RangeTest builds.
 */
#include "battle/map/way_segment.h"
#include "battle/movement/navmesh_move_data.h"
#include "battle/movement/navmesh_system.h"
#include "battle/movement/path_system.h"
#include "battle/movement/physics_movement.h"
#include "battle/range_test.h"
#include "gamedata/design_data.h"

namespace battle {

class Movement : public RangeTest {
public:
    static uint16_t PathBetween(ShootPointId from, ShootPointId to) {
        return PathCache::GetPath(*Map::Current().GetShootPoint(from), *Map::Current().GetShootPoint(to));
    }
    [[nodiscard]] bool Arrives(const Fighter& fighter) {
        return TickUntil([&] { return !fighter.Move().IsMoving(); });
    }
};

TEST_F(Movement, PathsRunThroughJunctionsAndAreKnownByIndex) {
    const uint16_t path = PathBetween(Point(1, 0), Point(2, 0));
    // The four segments are point to group node, node to door, door to node and node to point; the
    // middle two are hidden, hence the indices 1 and 2.
    EXPECT_EQ(PathCache::GetPathSegmentsCount(path), 4);
    EXPECT_EQ(PathCache::GetHiddenSegmentIndexFromStart(path), 1);
    EXPECT_EQ(PathCache::GetHiddenSegmentIndexFromEnd(path), 2);
    EXPECT_EQ(PathCache::GetPathEndPoint(path), Vec3(20, 0, 0));
    // Half of the first 3 metre segment is left, 1.5, and the last adds 3. Each hidden segment
    // counts as 2, although the first of them spans about 14 metres.
    EXPECT_NEAR(PathCache::GetPathLength(path, 0, 0.5f), 1.5 + 2 + 2 + 3, 1e-3);

    EXPECT_EQ(PathBetween(Point(1, 0), Point(2, 0)), path);
    EXPECT_NE(PathBetween(Point(2, 0), Point(1, 0)), path);
    EXPECT_EQ(PathCache::GetHiddenSegmentIndexFromEnd(PathBetween(Point(1, 0), Point(1, 1))), -1);
}

TEST_F(Movement, ThePathsGoWithTheirMap) {
    const uint16_t path = PathBetween(Point(1, 0), Point(2, 0));
    ASSERT_TRUE(PathCache::HasPath(path));
    Map::Current().Owner().Destroy();
    Step();
    EXPECT_FALSE(PathCache::HasPath(path));
}

TEST_F(Movement, NoPathLeadsThroughAShootPointOrAgainstAOneWaySegment) {
    // The segment from b to c gives no direction, so a to c is refused for running through the
    // shoot point b, not for going the wrong way.
    Assets::Put("test/ways.xml",
                "<Object><WaySegment _point1='#a' _point2='#b' _direction='OneWay1To2'/>"
                "<WaySegment _point1='#b' _point2='#c'/>"
                "<Object id='a'><WayPoint/></Object><Object id='b' position='1 0 0'><ShootPoint/></Object>"
                "<Object id='c' position='2 0 0'><WayPoint/></Object></Object>");
    const auto nodes = Instantiate("test/ways").GetAllInChildren<WayPoint>();
    Step();

    EXPECT_NE(PathCache::GetPath(*nodes[0], *nodes[1]), PathCache::ErrorPath);
    EXPECT_EQ(PathCache::GetPath(*nodes[1], *nodes[0]), PathCache::ErrorPath);
    EXPECT_EQ(PathCache::GetPath(*nodes[0], *nodes[2]), PathCache::ErrorPath);
}

TEST_F(Movement, AMobWalksAtItsSpeedPassesHiddenStepsUnseenAndStopsOnThePoint) {
    const Fighter fighter = Join(Point(1, 0));
    fighter.Input().GoToGroupPoint = ShootGroupId(2);
    Tick();
    EXPECT_EQ(fighter.Mob().States.MobState(), Mob::EState::Run);
    EXPECT_EQ(fighter.Mob().Position, Vec3(-4, 0, 0)) << "it has not turned yet";

    int unseenTicks = 0;
    ASSERT_TRUE(TickUntil([&] {
        unseenTicks += !fighter.Move().IsVisible() && fighter.Move().SegmentIndex > 0;
        return !fighter.Move().IsMoving();
    }));

    EXPECT_EQ(unseenTicks, 1);
    // The visible segments give 3 + 3 = 6 metres at walking speed; the almost 25 metres through
    // the door do not enter the expected time.
    EXPECT_NEAR(fighter.Move().MoveTime, 6 / Game::Info().BattleInfo().Speed + 0.2, 0.15);
    EXPECT_EQ(fighter.Mob().Position, Vec3(20, 0, 0));
    EXPECT_EQ(fighter.Mob().States.MobState(), Mob::EState::Idle);
    EXPECT_TRUE(fighter.Mob().States.IsSeekingCover());
    EXPECT_EQ(fighter.Player().LastShootPoint, Point(2, 0));
}

TEST_F(Movement, RequestsDuringTheCooldownOrForAnUnknownGroupAreIgnored) {
    const Fighter stray = Join(Point(1, 0));
    const Fighter tired = Join(Point(1, 2));
    const Fighter other = Join(Point(31, 0));
    stray.Input().GoToGroupPoint = ShootGroupId::FromRawData(200);
    tired.Move().MoveCooldownTimer = 1;
    tired.Input().SetGoRight(true);
    // This fighter gets the same order as the tired one but has no cooldown, which shows that the
    // order itself works. Right means the next higher index here, even for a group that faces the
    // other way.
    other.Input().SetGoRight(true);
    Tick();

    EXPECT_FALSE(stray.Move().IsMoving());
    EXPECT_FALSE(tired.Move().IsMoving());
    EXPECT_EQ(other.Move().ShootPointId, Point(31, 1));
}

TEST_F(Movement, AnOrderWithoutAPathLetsTheMoveUnderWayFinish) {
    const Fighter fighter = Join(Point(1, 0));
    fighter.Input().SetGoRight(true);
    Tick(4);
    // Group 3 has no way segments, so the lookup fails; the move to (1:1) that began four ticks
    // earlier must not be disturbed.
    fighter.Move().MoveTo({}, Point(3, 0), 0, false);
    EXPECT_EQ(Errors.Take("Path not found"), 1);

    ASSERT_TRUE(Arrives(fighter));
    EXPECT_EQ(fighter.Mob().Position, Vec3(0, 0, 0));
}

TEST_F(Movement, HeldPointsAreSkippedAndALeftPointStaysHeldForAMoment) {
    const Fighter runner = Join(Point(1, 1));
    Join(Point(1, 2));
    EXPECT_EQ(PointOccupancy::GetFreePointRight(Point(1, 1), 1, 0), Point(1, 3));
    EXPECT_TRUE(PointOccupancy::GetFreePointLeft(Point(1, 0), 1, 0).IsUndefined());

    runner.Input().SetGoLeft(true);
    Tick();
    // Left of (1:2) nothing is free: (1:1) has just been left and is still held, and (1:0) is
    // where the runner is going.
    EXPECT_TRUE(PointOccupancy::GetFreePointLeft(Point(1, 2), 1, 0).IsUndefined());
    ASSERT_TRUE(Arrives(runner));
    EXPECT_EQ(PointOccupancy::GetFreePointLeft(Point(1, 2), 1, 0), Point(1, 1));
}

TEST_F(Movement, WithoutTeamsAMobHoldsItsPointAndClaimsItsGroup) {
    EXPECT_EQ(Map::Current().GetTeamPoints(EShootingLine::R00, false).size(), 3u);
    EXPECT_EQ(Map::Current().GetTeamPoints(EShootingLine::R00, true).size(), 2u);

    OpenSession(2, kSoloMatch);
    Join(Point(1, 1), {.Session = 2});
    Join(Point(31, 0), {.Session = 2});
    EXPECT_EQ(PointOccupancy::GetFreePointRight(Point(1, 0), 2, 0), Point(1, 2));
    for (int draw = 0; draw < 10; ++draw) {
        // Group 1 is claimed by the mob on (1:1), group 31 by the one on (31:0), and group 3 is
        // left out without teams, so each draw has to land on group 2.
        EXPECT_EQ(PointOccupancy::GetFreePoint(2, 0), Point(2, 0));
        EXPECT_NE(PointOccupancy::GetFreePointInGroup(ShootGroupId(1), 2, 0), Point(1, 1)) << "a move into its group";
    }
}

TEST_F(Movement, ARandomPointOfAGroupIsDrawnOnlyAmongItsFreePoints) {
    using Points = std::vector<ShootPointId>;
    const struct {
        int Group;
        Points Occupied;
        bool IsTeamless;
        std::set<ShootPointId> Drawn;
    } cases[] = {
        {31, {Point(31, 0)}, false, {Point(31, 1), Point(31, 2)}},  // three points: none past the last
        {1, {Point(1, 1), Point(2, 0), Point(1, 3)}, false, {Point(1, 0), Point(1, 2)}},
        {2, {Point(2, 0)}, false, {ShootPointId::Undefined}},
        {3, {}, true, {ShootPointId::Undefined}},  // its only point is left out without teams
        {3, {}, false, {Point(3, 0)}},
    };
    // Comparing sets checks both that nothing else is drawn and that each free point turns up.
    // With two points drawn evenly, twenty draws miss one of them about twice in a million runs.
    for (const auto& each : cases) {
        std::set<ShootPointId> drawn;
        for (int draw = 0; draw < 20; ++draw) {
            drawn.insert(PointOccupancy::GetRandomShootPoint(
                each.Occupied, *Map::Current().GetShootGroup(ShootGroupId(each.Group)), each.IsTeamless));
        }
        EXPECT_EQ(drawn, each.Drawn) << "group " << each.Group;
    }
}

TEST_F(Movement, AnNpcWalksToItsDestinationAndTakesItsAgentWithIt) {
    const Entity npc = Server().CreateEntity(EntitiesWorld::NpcArchetype());
    // The assignment yields a reference to the stored component, so transform and move show what
    // later ticks write. Neither may be read once the entity is destroyed.
    const auto& transform = Server().GetComponentData<TransformData>(npc) = TransformData({0, 0, 20}, {});
    auto& move = Server().GetComponentData<NavmeshMoveData>(npc) = NavmeshMoveData(1, 4);
    move.MoveTo({8, 0, 20}, NavmeshMoveData::EMoveType::Run);

    ASSERT_TRUE(TickUntil([&] { return !move.IsMoving(); }, 5));
    EXPECT_THAT(transform.Position, IsWithin(0.7, Vec3(8, 0, 20)));
    EXPECT_NEAR(transform.BodyRotation, 90, 5);

    const auto agent = Server().World()->GetExistingSystem<Movement_NavmeshSystem>()->GetNavAgent(npc);
    Server().DestroyEntity(npc);
    Tick();
    EXPECT_FALSE(agent);
    EXPECT_FALSE(Server().Exists(npc));
}

TEST_F(Movement, AMobWithAMoverFollowsIt) {
    const Fighter fighter = Join(Point(1, 1));
    Server().AddComponentData<PhysicsMoveData>(fighter.MobEntity());
    Tick(2);
    // The fighter starts at the origin, so its position is the distance covered: 15 a second over
    // two ticks of 1/30 second is 1 metre.
    MobPhysicsMover::GetByEntity(fighter.MobEntity(), Server())->Move({15, 0, 0});
    Tick(2);

    EXPECT_THAT(fighter.Mob().Position, IsWithin(0.1, Vec3(1, 0, 0)));
    EXPECT_NEAR(fighter.Mob().BodyAngle, 90, 1e-3);
}

}  // namespace battle
