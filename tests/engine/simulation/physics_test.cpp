/*
 * Builds small scenes from XML text, steps the simulation and checks where objects end up, which
 * contacts they report and what spatial queries find. Build creates the objects, Named finds one
 * by its name and Require reaches its component; after that, time passes through the step calls in
 * the test. Expected numbers follow from the sizes and positions in the scene text, so the two
 * must be changed together.
 */
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/text/format.h"
#include "support/engine/scene_fixture.h"

namespace engine {
namespace {

using PhysicsScene = SceneFixture;

constexpr char kGround[] = "<BoxCollider center='0 -0.5 0' size='80 1 80'/>";

// Writes its events into one string, so that a test checks their order as well as their
// occurrence. A collision counts as a landing when its normal is within about 25 degrees of
// straight up; another direction leaves a question mark in the text.
struct ContactTrace : Component, ITriggerListener, ICollisionListener {
    void OnTriggerEnter(Collider& other) override { Text += "+" + other.Owner().Name(); }
    void OnTriggerExit(Collider& other) override { Text += "-" + other.Owner().Name(); }
    void OnCollisionEnter(const Collision& collision) override { Text += collision.Normal.y > 0.9f ? " landed" : " ?"; }

    std::string Text;
};

TEST_F(PhysicsScene, ALongRayMeetsEveryShapeInOrder) {
    Build(R"(<Object name="Mesh" position="0 0 900" scale="4 4 4"><MeshCollider mesh="builtin/cube"/></Object>
        <Object name="Capsule" position="0 0 700"><CapsuleCollider radius="0.1" height="1" direction="Z"/></Object>
        <Object name="Ball" position="0 0 500" layer="11"><SphereCollider radius="0.1"/></Object>
        <Object name="Box" position="0 0 300" rotation="0 90 0"><BoxCollider size="6 1 1"/></Object>
        <Object name="Zone" position="0 0 100"><BoxCollider isTrigger="true"/></Object>
        <Object name="Around"><BoxCollider/><SphereCollider/></Object>)");
    const std::vector<RaycastHit> hits = Physics::RaycastAll({{}, kForward});
    // Each distance is the object's centre less its half extent along the ray. The box is turned
    // by 90 degrees, so its length of 6 lies along z: 300 - 3 = 297. The ball gives 500 - 0.1, the
    // capsule 700 - 0.5 and the mesh 900 - 4 / 2. The trigger at 100 and the colliders around the
    // ray's origin yield no hit.
    const float distances[] = {297, 499.9f, 699.5f, 898};
    ASSERT_EQ(hits.size(), std::size(distances));
    for (size_t index = 0; index < hits.size(); ++index) {
        EXPECT_NEAR(hits[index].Distance, distances[index], 0.02);
        EXPECT_THAT(hits[index].Normal, IsWithin(0.1, -kForward));
    }
    std::array<RaycastHit, 2> nearest;
    ASSERT_EQ(Physics::RaycastNonAlloc({{}, kForward}, nearest), 2);
    EXPECT_EQ(std::pair(nearest[0].Collider->Owner().Name(), nearest[1].Collider->Owner().Name()),
              std::pair(std::string("Box"), std::string("Ball")));
    EXPECT_EQ(Physics::RaycastNonAlloc({{}, kForward}, nearest, 10), 0);
    EXPECT_EQ(Physics::Raycast({{}, kForward}, 1000, 1 << 11)->Collider->Owner().Name(), "Ball");
    EXPECT_FALSE(Physics::Linecast({}, {0, 0, 296}));
    EXPECT_EQ(Physics::RaycastNonAlloc({{0, 0, 300}, {}}, nearest, 0), 0) << "a flight of no length inside the box";
    EXPECT_FALSE(Physics::Linecast({0, 0, 300}, {0, 0, 300}));
    // The sphere's centre passes 0.2 above the box's top edge at y = 0.5, so with radius 1 it
    // touches that edge while still sqrt(1 - 0.04) = 0.98 short of the face at 297: 296.02 - 290 =
    // 6.02.
    EXPECT_NEAR(Physics::SphereCast({{0, 0.7f, 290}, kForward}, 1, 20)->Distance, 6.02, 0.05);
    EXPECT_EQ(Physics::OverlapSphere({0, 1, 300}, 0.6f).size(), 1u);
    std::array<Collider*, 1> touched{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 400}, 101, touched), 1) << "Box and Ball, and room for one";
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 400}, 101, touched, 1 << 11), 1);
    EXPECT_EQ(touched[0]->Owner().Name(), "Ball");

    Named("Box").SetPosition({9, 0, 0});
    Named("Ball").SetActive(false);
    EXPECT_EQ(Physics::Raycast({{}, kForward})->Collider->Owner().Name(), "Capsule");
}

TEST_F(PhysicsScene, ABodyFallsThroughATriggerAndComesToRest) {
    Build(kGround + std::string(R"(<Object name="Zone" position="0 3 0"><BoxCollider isTrigger="true"/></Object>
        <Object name="Crate" position="0 5 0"><Rigidbody isKinematic="true"/><BoxCollider center="0 0.5 0"/></Object>)"));
    const auto& trace = Named("Crate").Add<ContactTrace>();
    StepSeconds(0.5);
    EXPECT_EQ(Named("Crate").Position().y, 5);
    Named("Crate").Require<Rigidbody>().SetIsKinematic(false);
    StepSeconds(0.2);
    // After 0.2 s the crate has dropped only some 0.2 from y = 5 and is still above the zone,
    // whose top is at 3.5, so no contact may exist yet. The ground and the zone have no Rigidbody
    // and are not counted as bodies.
    const BodyCounts falling = Physics::CountBodies();
    EXPECT_EQ(std::tuple(falling.Bodies, falling.Awake, falling.Contacts), std::tuple(1, 1, 0));
    StepSeconds(3);
    EXPECT_THAT(trace.Text, testing::StartsWith("+Zone-Zone landed"));
    EXPECT_THAT(Named("Crate").Position(), IsWithin(0.05, Vec3()));
    StepSeconds(3);
    const BodyCounts lying = Physics::CountBodies();
    EXPECT_EQ(std::tuple(lying.Bodies, lying.Awake), std::tuple(1, 0));  // asleep on the ground it still touches
    EXPECT_GE(lying.Contacts, 4);
}

TEST_F(PhysicsScene, OnlyAContinuousBodyIsStoppedByAThinWallThatItWouldPassInAStep) {
    for (const auto detection : {ECollisionDetection::Discrete, ECollisionDetection::Continuous}) {
        Build(R"(<Object name="Wall" position="0 0 5"><BoxCollider size="4 4 0.05"/></Object>
            <Object name="Clip" active="false"><Rigidbody useGravity="false"/><BoxCollider size="0.03 0.1 0.03"/></Object>)");
        auto& body = Named("Clip").Require<Rigidbody>();
        body.SetCollisionDetection(detection);
        Named("Clip").SetActive(true);
        body.SetVelocity({0, 0, 60});  // a metre a step
        StepSeconds(0.5);
        const float reached = Named("Clip").Position().z;
        // The near face of the wall is at 5 - 0.025 = 4.975, so a stopped clip ends between 4 and
        // 5. Comparing with the mode checks both passes: the discrete body must be found outside
        // that range.
        EXPECT_EQ(reached > 4 && reached < 5, detection == ECollisionDetection::Continuous) << reached;
    }
}

TEST_F(PhysicsScene, AStillTriggerKeepsWhatStaysInItAndHearsWhatComesAndGoes) {
    Build(R"(<Object name="Zone"><BoxCollider isTrigger="true" size="2 2 2"/></Object>
        <Object name="Post"><BoxCollider size="0.5 3 0.5"/></Object>
        <Object name="Crate" position="6 0 0"><BoxCollider/></Object>)");
    const auto& trace = Named("Zone").Add<ContactTrace>();
    StepSeconds(0.5);
    EXPECT_EQ(trace.Text, "+Post");
    Named("Crate").SetPosition({0.5f, 0, 0});
    StepSeconds(1);  // long after it has stopped, it is still inside
    Named("Post").SetActive(false);
    StepSeconds(0.1);
    Named("Crate").SetPosition({6, 0, 0});
    StepSeconds(0.1);
    Named("Post").SetActive(true);
    StepSeconds(0.1);
    // A collider that is switched off leaves without a word, but is met anew when it is back.
    EXPECT_EQ(trace.Text, "+Post+Crate-Crate+Post");
}

TEST_F(PhysicsScene, ABodyThatStopsMovingStopsOthersAgain) {
    Build(kGround + std::string(R"(<Object name="Shelf" position="0 2 0"><Rigidbody isKinematic="true"/>
          <BoxCollider size="4 0.2 4"/></Object>
        <Object name="Crate" position="0 4 0"><Rigidbody isKinematic="true"/><BoxCollider/></Object>)"));
    auto& shelf = Named("Shelf").Require<Rigidbody>();
    shelf.SetIsKinematic(false);
    StepSeconds(0.1);
    shelf.SetIsKinematic(true);
    Named("Crate").Require<Rigidbody>().SetIsKinematic(false);
    StepSeconds(2);
    // 0.6 is half the shelf's thickness of 0.2 plus half the crate's height of 1. A shelf that did
    // not hold the crate would let it drop to the ground, far below this height.
    EXPECT_NEAR(Named("Crate").Position().y, Named("Shelf").Position().y + 0.6f, 0.05);
}

TEST_F(PhysicsScene, JointsHoldLimbsWithinTheirLimits) {
    Object& figure = Build(R"(<Rigidbody isKinematic="true"/>
        <Object name="Arm"><Rigidbody angularDrag="5"/><BoxCollider center="0 0 0.5" size="0.2 0.2 1.2"/>
          <HingeJoint minAngle="-80" maxAngle="30"/>
          <Object name="Hand" position="0 0 1"><Rigidbody angularDrag="5"/><SphereCollider center="0 0 0.3" radius="0.3"/>
            <CharacterJoint axis="0 0 1" swingLimit="20"/></Object></Object>)");
    StepSeconds(4);
    // Gravity turns the arm down about x until the hinge stops it at its maxAngle of 30. The hand
    // bends a further 20, its swingLimit measured from the arm, which makes 50 in world space.
    EXPECT_NEAR(EulerAngles(Named("Arm").Rotation()).x, 30, 3);
    EXPECT_NEAR(EulerAngles(Named("Hand").Rotation()).x, 50, 5);
    EXPECT_THAT(Named("Hand").LocalPosition(), IsWithin(0.05, kForward));

    // Nothing is asserted from here on: stepping must survive the loss of the body in the middle
    // of the chain, and then of the whole figure.
    Named("Arm").Require<Rigidbody>().Destroy();
    StepSeconds(0.1);
    figure.Destroy();
    StepSeconds(0.1);
}

// Rods held out level from the world, each free to swing in its own range: gravity drops each to the nearest end of
// it. The range about the swing axis may lie all to one side of the rest pose; swings about the third axis keep to
// `swingLimit` either way.
TEST_F(PhysicsScene, AJointSwingsFurtherOneWayThanTheOther) {
    struct Case {
        const char* joint;
        float height;  // in degrees, of the rod at rest
    };
    // Turning about z lifts or lowers the rod, so the expected height is the end of the range
    // closest to straight down: -10 of -10 to 80, and 20 of 20 to 80, a range that leaves out the
    // starting pose. With swingAxis along y, z becomes the third axis and swingLimit alone sets
    // the drop.
    const Case cases[] = {
        {R"(swingAxis="0 0 1" swingFrom="-10" swingTo="80" swingLimit="60")", -10},
        {R"(swingAxis="0 0 1" swingFrom="-80" swingTo="10" swingLimit="20")", -80},
        {R"(swingAxis="0 0 1" swingFrom="20" swingTo="80" swingLimit="30")", 20},
        {R"(swingAxis="0 1 0" swingFrom="-90" swingTo="90" swingLimit="25")", -25},
        {R"(swingLimit="35")", -35},
    };
    std::string rods;
    for (size_t index = 0; index < std::size(cases); ++index)
        rods += Format(R"(<Object name="Rod{0}" position="0 0 {1}"><Rigidbody angularDrag="5"/>
            <CapsuleCollider center="0.5 0 0" height="1" radius="0.05" direction="X"/>
            <CharacterJoint axis="1 0 0" {2}/></Object>)",
                       index, 2 * index, cases[index].joint);
    Build(rods);
    StepSeconds(4);
    for (size_t index = 0; index < std::size(cases); ++index) {
        const Vec3 along = Named(Format("Rod{0}", index)).TransformDirection(kRight);
        EXPECT_NEAR(std::asin(along.y) / kDegToRad, cases[index].height, 3) << cases[index].joint;
    }
}

// A figure dies with its forearm through the side of a wall, as an arm round a corner of cover may be: the arm falls
// out of the wall on its hinge instead of being flung out and tearing the elbow. A shin that starts in the ground is
// still lifted out of it.
TEST_F(PhysicsScene, ALimbThatWakesUpInAWallFallsOutOfIt) {
    // The wall begins at x = 0.2. The arm's rotation points its capsule along x from the shoulder
    // at height 1.4, so it spans 0 to 0.5 and its outer 0.3 is inside the wall, while the trunk
    // ends at 0.15 and is clear. The shin lies at 0.01 with radius 0.06, so 0.05 of it is below
    // ground.
    Build(kGround + std::string(R"(<Object name="Wall" position="0.7 1 0"><BoxCollider size="1 2 2"/></Object>
        <Object name="Trunk" position="0 1.2 0"><Rigidbody isKinematic="true" mass="30"/>
          <BoxCollider size="0.3 0.6 0.3"/>
          <Object name="Arm" position="0 0.2 0" rotation="0 0 90"><Rigidbody isKinematic="true" mass="2"/>
            <CapsuleCollider center="0 -0.25 0" height="0.5" radius="0.05"/>
            <HingeJoint axis="0 0 1" minAngle="-150" maxAngle="5"/></Object></Object>
        <Object name="Shin" position="3 0.01 0" rotation="0 0 90"><Rigidbody isKinematic="true" mass="5"/>
          <CapsuleCollider height="0.5" radius="0.06"/></Object>)"));
    for (const char* name : {"Trunk", "Arm", "Shin"}) Named(name).Require<Rigidbody>().SetIsKinematic(false);
    float farthest = 0;
    // The distance is taken before each step, against the shoulder point carried by the moving
    // trunk, so a joint that opens for a moment is caught even if it closes again.
    for (int step = 0; step < 150; ++step, Step())
        farthest = std::max(farthest, Distance(Named("Arm").Position(), Named("Trunk").TransformPoint({0, 0.2f, 0})));
    EXPECT_LT(farthest, 0.05f);
    EXPECT_LT(Angle(Named("Arm").LocalRotation(), Quat()), 160);
    EXPECT_LT(Named("Arm").Position().x, 0.1f);
    EXPECT_GT(Named("Shin").Position().y, 0.04f);
}

TEST_F(PhysicsScene, ACharacterClimbsAStepAndSlidesAlongAWall) {
    Build(kGround +
          std::string(R"(<BoxCollider center="0 0.1 4" size="40 0.2 4"/><BoxCollider center="0 2 5.5" size="40 4 1"/>
        <Object name="Walker" position="0 0.1 0"><CharacterController center="0 0.85 0" height="1.7" radius="0.25"/></Object>)"));
    auto& walker = Named("Walker").Require<CharacterController>();
    for (int frame = 0; frame < 180; ++frame, Step()) walker.SimpleMove({1, 0, 2});
    // Walking 1 a second along x for 180 frames gives 3. Along z the wall's face at 5 stops the
    // walker one radius short, at 4.75, though 2 a second would have carried it to 6. The height
    // 0.2 is the top of the step.
    EXPECT_THAT(walker.Owner().Position(), IsWithin(0.2, Vec3(3, 0.2f, 4.75f)));
}

TEST_F(PhysicsScene, AnAgentWalksRoundAWallAndStopsAtItsGoal) {
    Build(kGround + std::string(R"(<BoxCollider center="0 1.5 0" size="10 3 1"/>
        <Object name="Guard" position="1 0 -4"><NavMeshAgent stoppingDistance="0.5"/></Object>)"));
    auto& agent = Named("Guard").Require<NavMeshAgent>();
    EXPECT_FALSE(agent.SetDestination({200, 0, 0}));
    ASSERT_TRUE(agent.SetDestination({1, 0, 4}));
    // The straight line is 8 long, but the wall spans x from -5 to 5. Round the near end the path
    // is at least 2 * sqrt(16 + 12.25) + 1 = 11.6; round the far end it is at least 14.9, which
    // the tolerance excludes.
    EXPECT_NEAR(agent.RemainingDistance(), 12.3, 1);
    ASSERT_TRUE(StepUntil([&] { return agent.RemainingDistance() < 0.6f && SqrLength(agent.Velocity) == 0; }, 8));
    EXPECT_THAT(agent.Owner().Position(), IsWithin(0.6, Vec3(1, 0, 4)));
    EXPECT_NEAR(agent.NextPosition().y, 0, 0.01);

    // The new position is across the wall, which fills z from -0.5 to 0.5; the agent must stay on
    // the goal's side rather than be carried through.
    agent.SetNextPosition({1, 0, -2});
    EXPECT_GT(agent.NextPosition().z, 0.5);
}

}  // namespace
}  // namespace engine
