/*
 * Casts lines and rays at spheres, boxes and capsules on a tree of transforms, and then at the
 * actors of a live map, in the present and in the past. The shape and tree tests need no battle:
 * they build nodes by hand or from pose text and check distances, walks, limits and world
 * placements. The HitBoxes fixture joins real fighters, whose trees are copied from pose
 * templates, and casts along z through a point. A cast at a past time depends on the ticks that
 * recorded it, so those tests tick before they ask.
 */
#include <random>

#include <nlohmann/json.hpp>

#include "battle/hit_boxes/mob_actor.h"
#include "battle/range_test.h"

namespace battle {

using simple_cast::Segment;

TEST(HitBoxShapes, ACastMeetsTheNearSurfaceOfATurnedShape) {
    // The quarter turn about z lays the shape's own x axis along the world's y, so a collider that
    // ignored its node's rotation would fail below.
    simple_cast::Transform node(nullptr, {0, 0, 200}, Euler(0, 0, 90));
    const auto distanceAt = [&](float x, float y) {
        const auto hit = node.LinecastHierarchy({{x, y, 0}, {x, y, 300}});
        return hit ? hit->Distance : -1;
    };

    node.SetCollider<simple_cast::SphereCollider>(0.12f);
    EXPECT_NEAR(distanceAt(0, 0), 199.88f, 1e-3);
    EXPECT_GT(distanceAt(0.119f, 0), 0);
    EXPECT_EQ(distanceAt(0.121f, 0), -1);

    node.SetCollider<simple_cast::BoxCollider>(Vec3(0.4f, 2, 1));
    // Turned, the box reaches 1 to either side in x and 0.2 in y: 0.9 along x meets the face half
    // a unit before the centre, while 0.3 along y passes by.
    EXPECT_NEAR(distanceAt(0.9f, 0), 199.5f, 1e-3);
    EXPECT_EQ(distanceAt(0, 0.3f), -1);

    node.SetCollider<simple_cast::CapsuleCollider>(0.8f, 0.1f);
    EXPECT_NEAR(distanceAt(0.2f, 0), 199.9f, 1e-3);
    // Height counts the caps, so the cap's centre lies 0.4 - 0.1 = 0.3 from the middle. At 0.36
    // the line is 0.06 off that centre and meets the cap sqrt(0.01 - 0.0036) = 0.08 before 200.
    EXPECT_NEAR(distanceAt(-0.36f, 0), 199.92f, 1e-3) << "on a cap";
    EXPECT_EQ(distanceAt(0.41f, 0), -1);
    EXPECT_EQ(distanceAt(0, 0.101f), -1);
    const auto alongTheAxis = node.LinecastHierarchy({{-5, 0, 200}, {5, 0, 200}});
    ASSERT_TRUE(alongTheAxis);
    EXPECT_NEAR(alongTheAxis->Distance, 4.6f, 1e-3) << "along the axis, into a cap";
    EXPECT_FALSE(node.LinecastHierarchy({{0, 0, 0}, {0, 0, 199}})) << "too short";
    EXPECT_FALSE(node.RaycastHierarchy({{0, 0, 201}, kForward})) << "behind the ray";
}

TEST(HitBoxShapes, ACapsuleMetRightAtTheSegmentsFarEndIsMissedWhileTheOtherShapesAreHit) {
    simple_cast::Transform node;
    // Each shape below has its near surface at z = -0.5. This segment is 1 long and reaches the
    // surface exactly at its end, which the capsule leaves out and the others take in; the next
    // one starts there and gives distance 0 for all three. The coordinates are exact in binary, so
    // equality can be asked for.
    const Segment endingOnTheSurface({0, 0, -1.5f}, {0, 0, -0.5f});
    const Segment startingOnTheSurface({0, 0, -0.5f}, {0, 0, 0.5f});
    const auto distances = [&] {
        const auto far = node.LinecastHierarchy(endingOnTheSurface);
        const auto near = node.LinecastHierarchy(startingOnTheSurface);
        return std::pair(far ? far->Distance : -1, near ? near->Distance : -1);
    };

    node.SetCollider<simple_cast::CapsuleCollider>(2.0f, 0.5f);
    EXPECT_EQ(distances(), std::pair(-1.0f, 0.0f));
    node.SetCollider<simple_cast::SphereCollider>(0.5f);
    EXPECT_EQ(distances(), std::pair(1.0f, 0.0f));
    node.SetCollider<simple_cast::BoxCollider>(Vec3(1));
    EXPECT_EQ(distances(), std::pair(1.0f, 0.0f));
}

TEST(HitBoxTree, WalksStayWithinTheSubtreeAndKeepWhatTheFilterTakes) {
    using simple_cast::Transform;
    Transform root(nullptr, {}, {}, "root");
    Transform a(&root, {}, {}, "a");
    Transform a1(&a, {}, {}, "a1");
    Transform a2(&a, {}, {}, "a2");
    Transform b(&root, {}, {}, "b");
    Transform b1(&b, {}, {}, "b1");
    const auto names = [](auto nodes) {
        std::string walked;
        while (nodes.MoveNext()) walked += nodes.Current->Name + " ";
        return walked;
    };

    EXPECT_EQ(names(root.EnumerateDownward(true)), "root a a1 a2 b b1 ");
    EXPECT_EQ(names(a.EnumerateDownward(false)), "a1 a2 ");
    EXPECT_EQ(names(a2.EnumerateDownward(true)), "a2 ");
    // The filter decides what is handed out, not where the walk goes: a and b are turned down, yet
    // their children are still reached.
    EXPECT_EQ(names(root.EnumerateDownward(false, [](const Transform& node) { return node.Name.size() == 2; })),
              "a1 a2 b1 ");
    EXPECT_EQ(names(a1.EnumerateUpward(true)), "a1 a root ");
    EXPECT_EQ(names(b1.EnumerateUpward(false, [](const Transform& node) { return node.Name != "b"; })), "root ");
}

// A walk keeps one place counter a level, of one byte, for 29 levels below its first node.
TEST(HitBoxTree, AWalkReachesTwentyNineLevelsDownAndFailsBeyondThemOrPastTheTwoHundredAndFiftyFifthChild) {
    using simple_cast::Transform;
    Transform root(nullptr, {}, {}, "root");
    std::vector<std::unique_ptr<Transform>> chain;
    chain.reserve(29);
    for (int level = 1; level <= 29; ++level)
        chain.push_back(std::make_unique<Transform>(level == 1 ? &root : chain.back().get()));
    // The last child of the root, found after the walk has climbed back from the bottom of the
    // chain. Root, 29 levels and this node make the 31.
    Transform beside(&root, {}, {}, "beside");
    const auto count = [](auto nodes) {
        int walked = 0;
        while (nodes.MoveNext()) ++walked;
        return walked;
    };
    EXPECT_EQ(count(root.EnumerateDownward(true)), 31);
    EXPECT_EQ(count(chain.front()->EnumerateDownward(false)), 28);

    // A node 30 levels below the root. The limit counts from the node where a walk starts, so a
    // walk from one level lower still succeeds.
    const Transform deeper(chain.back().get());
    EXPECT_THROW(count(root.EnumerateDownward(true)), std::out_of_range);
    EXPECT_EQ(count(chain.front()->EnumerateDownward(true)), 30) << "29 levels below its own first node";

    Transform wide(nullptr, {}, {}, "wide");
    std::vector<std::unique_ptr<Transform>> children;
    children.reserve(256);
    for (int child = 0; child < 256; ++child) children.push_back(std::make_unique<Transform>(&wide));
    EXPECT_THROW(count(wide.EnumerateDownward(false)), std::length_error);
    // Destroying a child also takes it off its parent's list, which brings the count to the 255
    // that a one-byte counter can hold.
    children.pop_back();
    EXPECT_EQ(count(wide.EnumerateDownward(false)), 255);
}

TEST(HitBoxTree, WorldPlacementsFollowEveryChangeAbove) {
    simple_cast::Transform first(nullptr, {1, 0, 0}, Euler(0, 90, 0));
    simple_cast::Transform second(nullptr, {0, 5, 0});
    simple_cast::Transform child(&first, {0, 0, 1});
    simple_cast::Transform grandchild(&child, {0, 0, 1});
    // The turn of 90 degrees about y points local z along world x: the child stands at 1 + 1 = 2
    // and the grandchild at 3.
    EXPECT_THAT(grandchild.Position(), IsWithin(1e-5, Vec3(3, 0, 0)));

    child.SetPosition({7, 8, 9});
    EXPECT_THAT(grandchild.Position(), IsWithin(1e-5, Vec3(8, 8, 9)));

    child.SetLocalPosition({});
    child.SetParent(&second);
    // A change of parent keeps the local placement, not the world one: the child moves to (0, 5,
    // 0), and with the old parent's turn gone the grandchild's step is along z again.
    EXPECT_THAT(grandchild.Position(), IsWithin(1e-5, Vec3(0, 5, 1)));
    EXPECT_TRUE(first.Childs().empty());
}

TEST(HitBoxTree, PoseTextBuildsTheTreeItNamesAndLoadingItAgainReplacesTheOldOne) {
    using simple_cast::Transform;
    // The text gives a rotation as x, y, z, w, while Quat takes w first, hence Quat(0.8f, 0, 0.6f,
    // 0) below.
    const auto node = [](const std::string& name, const std::string& rest = "") {
        return R"({"name": ")" + name +
               R"(", "pos": {"x": 1, "y": 2, "z": 3}, "rot": {"x": 0, "y": 0.6, "z": 0, "w": 0.8})" + rest + "}";
    };
    const std::string box =
        node("box", R"(, "tag": 7, "collider": {"type": "box", "size": {"x": 2, "y": 4, "z": 6}}, "childs": [])");
    const std::string capsule =
        node("capsule", R"(, "collider": {"type": "capsule", "height": 1.5, "radius": 0.2}, "childs": [])");
    const std::string odd = node("odd", R"(, "tag": 3, "collider": {"type": "cone", "radius": 1}, "childs": [])");
    const std::string tree = node("root", R"(, "tag": 2, "collider": {"type": "sphere", "radius": 0.5}, "childs": [)" +
                                              box + ", " + capsule + ", " + odd + "]");

    Transform root(tree);
    EXPECT_EQ(root.Name, "root");
    EXPECT_EQ(root.Tag, 2);
    EXPECT_EQ(root.LocalPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(root.LocalRotation(), Quat(0.8f, 0, 0.6f, 0));
    // A cast to a reference throws on a wrong type, so this checks the kind of shape along with
    // its size.
    EXPECT_EQ(dynamic_cast<const simple_cast::SphereCollider&>(*root.Collider).Radius, 0.5f);
    ASSERT_EQ(root.Childs().size(), 3u);
    const Transform& boxed = *root.Childs()[0];
    EXPECT_EQ(boxed.Name, "box");
    EXPECT_EQ(boxed.Tag, 7);
    EXPECT_EQ(boxed.Parent(), &root);
    EXPECT_EQ(dynamic_cast<const simple_cast::BoxCollider&>(*boxed.Collider).Size(), Vec3(2, 4, 6));
    const auto& capsuled = dynamic_cast<const simple_cast::CapsuleCollider&>(*root.Childs()[1]->Collider);
    EXPECT_EQ(capsuled.Height, 1.5f);
    EXPECT_EQ(capsuled.Radius, 0.2f);
    EXPECT_EQ(root.Childs()[1]->Tag, 0) << "no tag given";
    EXPECT_EQ(root.Childs()[2]->Collider, nullptr) << "a shape of no known type";
    EXPECT_EQ(root.Childs()[2]->Tag, 3);
    EXPECT_THAT(boxed.Position(), IsWithin(1e-5, Vec3(1, 2, 3) + Quat(0.8f, 0, 0.6f, 0) * Vec3(1, 2, 3)));

    // A second load takes the new name, placement, shape and children; a tag that is not given stays.
    root.LoadHierarchy(node("again", R"(, "childs": [])"));
    EXPECT_EQ(root.Name, "again");
    EXPECT_EQ(root.Collider, nullptr);
    EXPECT_TRUE(root.Childs().empty());
    EXPECT_EQ(root.Tag, 2);

    EXPECT_THROW(root.LoadHierarchy(R"({"name": "cut", "pos": {"x": 1)"), nlohmann::json::exception);
    // The list of children is required even when it is empty.
    EXPECT_THROW(root.LoadHierarchy(node("no children")), nlohmann::json::exception);
    Transform other(tree);
    // The source has no children and the target has three, so the copy fails. The other way round
    // it goes through, although the source has nodes that the target lacks.
    EXPECT_THROW(other.CopyPose(root), std::out_of_range) << "trees of different shapes";
    root.CopyPose(other);
    EXPECT_EQ(root.LocalRotation(), other.LocalRotation());
}

TEST(HitBoxTree, UnnamedNodesTakeTheNextNumberAndNamedOnesTakeNone) {
    using simple_cast::Transform;
    const auto number = [](const Transform& node) {
        EXPECT_EQ(node.Name[0], 't');
        return std::stoi(node.Name.substr(1));
    };
    const Transform first;
    // Made between the two unnamed nodes, so a number used up here would leave a gap.
    const Transform named(nullptr, {}, {}, "named");
    const Transform second;
    EXPECT_EQ(number(second), number(first) + 1);
    EXPECT_EQ(named.Name, "named");
}

// A read of one node works out only its way from the root, where a cast works out the topmost moved node's whole
// subtree: through moves, turns and changes of parent, both give every node the same placement, to the bit.
TEST(HitBoxTree, AReadOfOneNodeGivesWhatWorkingOutTheWholeSubtreeGives) {
    using simple_cast::Transform;
    struct Tree {
        Tree() {
            for (int i = 0; i < 7; ++i) nodes.push_back(std::make_unique<Transform>());
            // Gives a full binary tree: 1 and 2 under 0, 3 and 4 under 1, 5 and 6 under 2.
            for (int i = 1; i < 7; ++i) nodes[i]->SetParent(nodes[(i - 1) / 2].get());
        }
        std::vector<std::unique_ptr<Transform>> nodes;
    };
    Tree read, whole;
    std::mt19937 draws(7);
    const auto any = [&](int from, int to) { return std::uniform_int_distribution(from, to)(draws); };
    const auto some = [&] { return std::uniform_real_distribution(-3.0f, 3.0f)(draws); };
    for (int step = 0; step < 3000; ++step) {
        const int at = any(0, 6);
        // Drawn once a step and given to both trees, so that they differ in how placements are
        // worked out and not in the changes made.
        const Vec3 offset(some(), some(), some());
        const Quat turn = Euler(some() * 60, some() * 60, some() * 60);
        switch (any(0, 4)) {
            case 0:
                read.nodes[at]->SetLocalPosition(offset);
                whole.nodes[at]->SetLocalPosition(offset);
                break;
            case 1:
                read.nodes[at]->SetLocalRotation(turn);
                whole.nodes[at]->SetLocalRotation(turn);
                break;
            case 2:  // reads the parent first
                if (const Transform* parent = whole.nodes[at]->Parent()) parent->Revalidate();
                read.nodes[at]->SetPosition(offset);
                whole.nodes[at]->SetPosition(offset);
                break;
            case 3: {  // a leaf goes under another node
                // Nodes 0 to 2 are never moved to another parent and nodes 3 to 6 never become
                // one, so no draw can make a cycle.
                const int leaf = any(3, 6);
                const int under = any(0, 2);
                read.nodes[leaf]->SetParent(read.nodes[under].get());
                whole.nodes[leaf]->SetParent(whole.nodes[under].get());
                break;
            }
            default: static_cast<void>(whole.nodes[0]->LinecastHierarchy({{0, 0, -10}, {0, 0, 10}}));
        }
        const int asked = any(0, 6);
        whole.nodes[asked]->Revalidate();
        // Compared exactly: even a rounding difference between the two ways of working out a
        // placement is a failure.
        ASSERT_EQ(read.nodes[asked]->Position(), whole.nodes[asked]->Position()) << "step " << step;
        ASSERT_EQ(read.nodes[asked]->Rotation(), whole.nodes[asked]->Rotation()) << "step " << step;
    }
}

class HitBoxes : public RangeTest {
public:
    /// Who stands on the line along z through that point, now or at a past play time.
    static std::optional<simple_cast::ActorHit> Cast(Vec3 through, std::optional<float> time = {}) {
        // The z of the given point plays no part; whoever stands at that x and y between -10 and
        // 60 can be met.
        const Segment line({through.x, through.y, -10}, {through.x, through.y, 60});
        const auto& actors = Map::Current().Physics();
        return time ? actors.Linecast(line, nullptr, 1, *time) : actors.Linecast(line, nullptr, 1);
    }
};

TEST_F(HitBoxes, CoverLowersTheHeadAndThePastIsTestedInItsOwnPose) {
    const Fighter fighter = Join(Point(2, 0));
    const Vec3 standingHead = PlaceOf(fighter, EBodyPart::Head);
    EXPECT_NEAR(standingHead.y, 1.65f, 0.02);
    Tick(3);
    fighter.Mob().States.SetIsInCover(true);
    Tick(3);

    // The same point in the world is asked three times: empty now that the fighter has ducked, a
    // head at 0.1 s when it still stood, and empty at a time later than anything recorded.
    EXPECT_FALSE(Cast(standingHead));
    EXPECT_EQ(Cast(standingHead, 0.1f).value().Hit.Tag, static_cast<int>(EBodyPart::Head));
    EXPECT_FALSE(Cast(standingHead, 99));
    EXPECT_EQ(Cast({20.14f, 0.6f, 0}).value().Actor->Entity, fighter.MobEntity());
    EXPECT_LT(PlaceOf(fighter, EBodyPart::Head).y, 1.1f);
}

// An actor's tree is copied from its pose's template, which was read once: node for node it is what reading the
// pose's text gives, in every pose.
TEST_F(HitBoxes, ATreeCopiedFromItsTemplateIsTheTreeThatItsPoseTextGives) {
    using simple_cast::Transform;
    const auto poses = nlohmann::json::parse(engine::Assets::ReadText(MobActor::kPosesAsset));
    // Turns a tree into one line of text a node, in walking order, so that a difference in shape,
    // placement, tag or number of children shows up as unequal lists.
    const auto lines = [](Transform& root) {
        std::vector<std::string> nodes;
        auto walk = root.EnumerateDownward(true);
        while (walk.MoveNext()) {
            const Transform& node = *walk.Current;
            const Quat turn = node.LocalRotation();
            nodes.push_back(node.ToString() + Format(" tag {0} local {1} {2} {3} {4} {5} childs {6}", node.Tag,
                                                     node.LocalPosition(), turn.x, turn.y, turn.z, turn.w,
                                                     node.Childs().size()));
        }
        return nodes;
    };
    for (const auto& [kind, name] : {std::pair(EShootPointType::Stand, "Idle"),
                                     {EShootPointType::CoverRight, "CoverRight"},
                                     {EShootPointType::CoverLeft, "CoverLeft"},
                                     {EShootPointType::CoverLow, "CoverSit"}}) {
        Transform fromText(poses.at(name).dump());
        Transform fromTree;
        fromTree.LoadHierarchy(poses.at(name));
        Transform copied;
        copied.LoadHierarchy(MobActor::PoseTemplate(kind));
        EXPECT_EQ(lines(copied), lines(fromText)) << name;
        EXPECT_EQ(lines(fromTree), lines(fromText)) << name;
        // Keeps the comparisons above from passing on trees that are equal because they are empty.
        EXPECT_EQ(lines(fromText).size(), 7u) << name;
    }
}

TEST_F(HitBoxes, HistoryKeepsTheLastThreeHundredTicks) {
    const Fighter fighter = Join(Point(1, 1));
    Museum& museum = Map::Current().Museum();
    // The fighter has joined but no tick has recorded it yet.
    EXPECT_THROW(museum.GetHistory(fighter.Id, 0), std::invalid_argument);
    for (int tick = 0; tick < 400; ++tick) museum.StoreMob(fighter.Mob(), fighter.Move(), tick);

    // Ticks 0 to 399 were stored and the last 300 are kept, 100 to 399. A time between two ticks
    // gives the earlier one, a time before the oldest gives 100, and one after the newest gives
    // 399.
    EXPECT_EQ(museum.GetHistory(fighter.Id, 250.9f).Time, 250);
    EXPECT_EQ(museum.GetHistory(fighter.Id, 3).Time, 100);
    EXPECT_EQ(museum.GetHistory(fighter.Id, 1000).Time, 399);
}

TEST_F(HitBoxes, TheLowestSeatIsHitAndNeitherTheGoneNorTheUnrecordedShieldIt) {
    const Fighter far = Join(Point(31, 1));
    const Fighter near = Join(Point(1, 1));
    const Vec3 chest{0, 1.2f, 0};
    Tick();
    // Both stand on this line, and the one that joined first is returned: the choice goes by seat,
    // not by which of them the line meets first.
    EXPECT_EQ(Cast(chest, 0).value().Actor->Entity, far.MobEntity());

    // The record of time 0 is still there, but a fighter whose mob is gone must not catch the line
    // in front of the next one.
    RemoveMob(far);
    EXPECT_EQ(Cast(chest, 0).value().Actor->Entity, near.MobEntity());

    // No tick follows this join, so there is no record of the fighter at time 0 and the cast
    // passes through its place.
    Join(Point(1, 2));
    EXPECT_FALSE(Cast({4, 1.2f, 0}, 0));
}

}  // namespace battle
