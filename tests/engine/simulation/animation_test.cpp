/*
 * Plays animations on small figures and compares the resulting positions, rotations and events
 * with values worked out by hand. Controllers, clips and figures are XML texts put into the
 * assets, and time moves either through Advance on one animator or through engine steps. The tests
 * also cover what has to hold between frames: a restart on activation, corrections that do not
 * pile up, and tweens that end with their owner.
 */
#include "engine/animation/animation_clip.h"
#include "engine/animation/constraints.h"
#include "engine/animation/timeline_player.h"
#include "engine/tween/tween.h"
#include "support/engine/scene_fixture.h"

namespace engine {
namespace {

class Animation : public SceneFixture {
protected:
    // Builds a figure of Hips with Spine one unit above it. Spine is a child, so its world
    // position shows the motion of both.
    Animator& Animate(const std::string& controller) {
        Assets::Put("test/controller.xml", controller);
        return Build(R"(<Animator controller="test/controller.xml"/>
            <Object name="Hips"><Object name="Spine" position="0 1 0"/></Object>)")
            .Require<Animator>();
    }
};

TEST_F(Animation, StatesFadeAndAMaskedLayerPlaysOnTop) {
    Animator& animator = Animate(R"(<Controller>
        <Parameter name="Gait" type="Int"/><Parameter name="Fire" type="Trigger"/><Parameter name="Haste" value="2"/>
        <Layer>
          <State name="Idle"><Transition to="Run" when="Gait ge 2" duration="1"/></State>
          <State name="Run" tag="Moving"><Track target="Hips" property="position" keys="0: 4 0 0"/></State>
        </Layer>
        <Layer mask="Spine">
          <State name="None"/>
          <State name="Shoot" speedParameter="Haste"><Transition to="None" exitTime="1"/>
            <Track target="Spine" property="position" keys="0: 0 2 0; 2: 0 4 0"/>
            <Track target="Hips" property="position" keys="0: 9"/>
            <Curve parameter="Grip" keys="0 0; 2 1"/><Event time="0" name="Bang"/></State>
          <Transition to="Shoot" when="Fire" self="true"/>
        </Layer></Controller>)");
    int bangs = 0;
    animator.EventFired.Connect([&](const AnimationEvent&) { ++bangs; });
    animator.SetInteger("Gait", 2);
    animator.SetTrigger("Fire");
    animator.Advance(0.5f);
    // Half of the one-second fade to Run moves Hips to x = 2. Haste doubles the time of Shoot, so
    // its track is at 1 second and gives y = 3. The mask keeps the same state's track for Hips
    // out, which would have pulled x towards 9.
    EXPECT_THAT(Named("Spine").Position(), IsWithin(1e-4, Vec3(2, 3, 0)));
    EXPECT_FLOAT_EQ(animator.GetFloat("Grip"), 0.5f);
    EXPECT_TRUE(animator.NextState().IsTag("Moving"));

    StepSeconds(1);
    // Run has faded in fully, so x is 4. Shoot lasts 2 seconds at double speed and has left for
    // None, which has no track, so Spine is back at its rest of y = 1.
    EXPECT_THAT(Named("Spine").Position(), IsWithin(1e-4, Vec3(4, 1, 0)));
    EXPECT_EQ(bangs, 1);
    animator.Owner().SetActive(false);
    animator.Owner().SetActive(true);
    Step();
    EXPECT_TRUE(animator.CurrentState().IsName("Idle"));
    // Exactly zero shows that the parameters were reset as well: with Gait still at 2 the fade to
    // Run would have begun in this step.
    EXPECT_EQ(Named("Hips").Position(), Vec3());
}

TEST_F(Animation, RootMotionCarriesTheObjectThroughLoops) {
    Animator& animator = Animate(R"(<Controller rootBone="Hips"><Layer><State name="Walk" loop="true">
        <Track target="Hips" property="position" keys="0: 0 0 0; 0.4: 0 0 0.8"/></State></Layer></Controller>)");
    animator.ApplyRootMotion = true;
    animator.Owner().SetRotation(Euler(0, 90, 0));
    Step(60);
    // The track covers 0.8 units in 0.4 seconds, so 60 steps, one second, make 2 units. The
    // object's turn points them along x. Each wrap from the last key to the first must not count
    // as a step back.
    EXPECT_THAT(Named("Hips").Position(), IsWithin(0.01, Vec3(2, 0, 0)));
    EXPECT_THAT(animator.Velocity(), IsWithin(0.01, Vec3(2, 0, 0)));
}

TEST_F(Animation, RootMotionTurnsTheObjectThroughLoopsWhileTheRootKeepsItsRest) {
    Animator& animator = Animate(R"(<Controller rootBone="Hips"><Layer><State name="Turn" loop="true">
        <Track target="Hips" property="rotation" keys="0: 0 0 0; 1: 0 90 0"/></State></Layer></Controller>)");
    animator.ApplyRootMotion = true;
    Step(90);
    // 90 steps are 1.5 seconds at 90 degrees a second. DeltaAngle compares the angles whatever
    // full turns EulerAngles leaves in them.
    EXPECT_NEAR(DeltaAngle(EulerAngles(animator.Owner().Rotation()).y, 135), 0, 0.5);
    EXPECT_NEAR(Angle(Named("Hips").LocalRotation(), Quat()), 0, 1e-3);
    EXPECT_THAT(animator.AngularVelocity(), IsWithin(0.5, Vec3(0, 90, 0)));
    EXPECT_EQ(animator.Velocity(), Vec3()) << "a turn on the spot";
}

TEST_F(Animation, AFaultyControllerIsReportedWithItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"<Controller><Layer><State name='A'>\n<Transition to='B'/></State></Layer></Controller>",
         ":2: unknown state B"},
        {"<Controller><Layer><State name='A'/>\n\n<Transition to='A' when='!X'/></Layer></Controller>",
         ":3: unknown parameter X"},
        {"<Controller><Layer><State clip='test/none.xml'/></Layer></Controller>", "no asset test/none.xml"},
        {"<Controller><Layer masc='Spine'/></Controller>", "unknown attribute masc"},
        {"<Controller base='test/bad.xml'/>", "based on itself"},
    };
    for (const auto& [file, message] : cases) {
        // The same name for each case, which the last one needs in order to name itself as its
        // base.
        Assets::Put("test/bad.xml", file);
        EXPECT_THAT([] { AnimatorController::Load("test/bad.xml"); },
                    testing::ThrowsMessage<SceneFileError>(testing::HasSubstr(message)));
    }
}

TEST_F(Animation, ATimelineDrivesARigWhoseCorrectionDoesNotAddUp) {
    Assets::Put("test/clip.xml", R"(<Clip><Track property="Rig.weight" keys="0: 0; 1: 0.5"/></Clip>)");
    Object& figure =
        Build(R"(<TimelinePlayer clip="test/clip.xml"/><Rig/><AimConstraint constrained="#head" source="#mark"/>
        <Object name="Head" id="head"/><Object id="mark" position="5 0 0"/>
        <Object name="Hat"><ParentConstraint sources="#head" position="0 0 1"/></Object>)");
    // Twice the clip's length, so the player has stopped and the rig keeps the last weight, 0.5.
    StepSeconds(2);
    EXPECT_FALSE(figure.Require<TimelinePlayer>().IsPlaying());
    // The mark lies 90 degrees to the right, and half the weight makes 45. The constraint works
    // anew in each frame; starting from its own last result, it would creep towards 90.
    EXPECT_NEAR(EulerAngles(Named("Head").Rotation()).y, 45, 0.1);
    EXPECT_THAT(Named("Hat").Position(), IsWithin(0.01, Named("Head").Forward() * 0.5f));
    figure.Require<Rig>().IsLayerActive = false;
    Step();
    EXPECT_EQ(Named("Head").Rotation(), Quat());
}

TEST_F(Animation, EveryEaseRunsFromZeroToOneWithoutAJump) {
    // Only eases up to InOutBounce are covered, so it has to stay the last of the enum.
    for (int kind = 0; kind <= static_cast<int>(EEase::InOutBounce); ++kind) {
        const auto at = [kind](int step) { return Eased(static_cast<EEase>(kind), static_cast<float>(step) / 1000); };
        for (int step = 0; step < 1000; ++step) ASSERT_NEAR(at(step), at(step + 1), 0.05) << kind << " at " << step;
    }
    EXPECT_FLOAT_EQ(Eased(EEase::OutCubic, 0.5f), 0.875f);
}

TEST_F(Animation, ATrackSampledOnFromItsLastKeyFindsWhatASearchOfAllFinds) {
    // Two keys share the time 0.5, which makes the track jump from 1 to 3 there.
    const AnimationTrack track{.Channel = {"Hips", EAnimatedProperty::Position, {}},
                               .Times = {0, 0.5f, 0.5f, 1, 2},
                               .Values = {Vec4(0), Vec4(1), Vec4(3), Vec4(4), Vec4(8)}};
    // On, back, on keys and between two at once, before the first and after the last, and over several at a jump.
    const float times[] = {-1, 0, 0.25f, 0.5f, 0.75f, 1, 1.5f, 2, 3, 0.1f, 1.9f, 0.5f, 0.4f, 2.5f, -0.5f};
    // Carried from one sample to the next as the place to search from; it may speed the search but
    // not change the result.
    uint32_t key = 0;
    for (const float time : times) EXPECT_EQ(track.Sample(time, key), track.Sample(time)) << time;
    key = 99;  // as a track of another clip left it
    EXPECT_EQ(track.Sample(1.5f, key), Vec4(6));
}

TEST_F(Animation, TweensLoopAndEndWithTheirOwnerOrToken) {
    Object& owner = Object::Create("Owner");
    float value = -1;
    const auto start = [&] {
        // Unscaled, because the test sets the time scale to 0 below and a scaled tween would stand
        // still.
        return Tween::To(&owner, 0.0f, 10, 1, [&](float now) { value = now; }).SetEase(EEase::Linear).SetUnscaled();
    };
    Time::SetScale(0);
    int completions = 0;
    const Tween yoyo = start().SetLoops(2, ELoopType::Yoyo).OnComplete([&] { ++completions; });
    Step(75);
    // 75 steps are 1.25 seconds: one run up to 10 and a quarter of the way back.
    EXPECT_NEAR(value, 7.5, 0.01);
    Await(yoyo.Completion());
    EXPECT_EQ(value, 0);
    EXPECT_EQ(completions, 1);

    CancellationSource source;
    Task<> waiting = start().Completion(source.Token());
    source.Cancel();
    EXPECT_THROW(Await(std::move(waiting)), Cancelled);
    start();
    // The value is 0 from the end of the yoyo, so a tween that outlived its owner would raise it
    // in the steps below.
    owner.DestroyImmediate();
    Step(5);
    EXPECT_EQ(value, 0);
}

}  // namespace
}  // namespace engine
