/*
 * Plays effects from a scene by pressing their buttons, lets time pass in steps, and checks what
 * is visible at chosen moments. The fixture registers the client types before it loads the scene,
 * because the scene is built from them, and takes one step before the test begins. The tests then
 * read colours, positions, material values and animator flags, so the length of each wait decides
 * which phase of an effect they see.
 */
#include "boot/register_types.h"
#include "engine/animation/animator.h"
#include "engine/canvas/graphics/image.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/types/type_builder.h"
#include "support/engine/engine_test.h"
#include "support/engine/player_hands.h"

namespace tools {
namespace {

/// The scene of effect prototypes, a button each.
class EffectPrototypes : public EngineTest {
protected:
    EffectPrototypes() {
        boot::RegisterClientTypes(TypeRegistry::Current());
        Scenes::Load("effects");
        Step();
    }

    // Switched-off objects are found too, which the heal test needs once its sparkle is inactive.
    // A missing name throws, so callers get a reference they need not check.
    static Object& Part(std::string_view name) {
        Object* part = Scenes::FindObject(name, true);
        if (!part) throw std::logic_error("no " + std::string(name));
        return *part;
    }
};

TEST_F(EffectPrototypes, BloodPulsesInItsOwnColourAndDripsOnTheScreen) {
    Click("Blood");
    Step(3);
    for (const char* name : {"Rim", "One", "Left", "Right"}) {
        const Color color = Part(name).Require<Image>().GetColor();
        // Only the alpha may differ from white, so the picture keeps its own colours: at alpha 0.7
        // the tint must be 1, 1, 1, 0.7.
        EXPECT_EQ(Color::White().WithAlpha(color.a), color) << name;
        EXPECT_GE(color.a, 0.5f) << name;
    }
    for (const char* drip : {"Left", "Right"}) {
        const float x = Part(drip).Position().x;
        EXPECT_TRUE(x >= 0 && x < static_cast<float>(Screen::Width())) << drip << " at " << x;
    }
}

TEST_F(EffectPrototypes, AHealGlowsToTheFullThenFadesAndItsSparklesGoOut) {
    Material& glow = Part("Patient").FindDeep("Body")->Require<Renderer>().OwnMaterial();
    Click("Heal");
    float most = 0;
    // The peak may last a single step, so the glow is read after each one and the greatest value
    // kept.
    for (const float start = Time::Now(); Time::Now() - start < 2.5f;) {
        Step();
        most = std::max(most, glow.GetFloat(shader_property::kGlowAmount));
    }
    EXPECT_GT(most, 1) << "the last step of the rise passes the full glow";
    // This makes about 3.5 seconds since the click: the glow is gone while the sparkle is still
    // on. The next second switches the sparkle off.
    StepSeconds(1);
    EXPECT_EQ(glow.GetFloat(shader_property::kGlowAmount), 0);
    EXPECT_TRUE(Part("HealSparkle").ActiveSelf());
    StepSeconds(1);
    EXPECT_FALSE(Part("HealSparkle").ActiveSelf());
}

TEST_F(EffectPrototypes, ATeleportRaisesItsRingsThenTakesItsCharacterAwayInAFlash) {
    Object& teleport = Part("Rings");
    Object& ring = *teleport.FindDeep("Part_circle_platform_3");
    Object& figure = *teleport.FindDeep("Figure");
    Animator& cylinder = teleport.FindDeep("TeleportEnergyCylinder")->Require<Animator>();
    Click("RingTeleport");
    StepSeconds(1.5);
    EXPECT_LT(Distance(ring.Position(), Vec3(-0.4f, 1.6f, 0)), 1e-5f) << "a progress past 1 holds the ring at its top";
    EXPECT_TRUE(cylinder.GetBool("isActive"));
    EXPECT_TRUE(figure.ActiveSelf());
    // The second press runs the way back: the ring sinks from a height of 1.6 to 0.1, and the
    // figure is gone by the end.
    Click("RingTeleport");
    StepSeconds(1.5);
    EXPECT_LT(Distance(ring.Position(), Vec3(-0.4f, 0.1f, 0)), 1e-5f);
    EXPECT_FALSE(figure.ActiveSelf());
    EXPECT_TRUE(teleport.FindDeep("TeleportFlash")->ActiveSelf());
    EXPECT_TRUE(cylinder.GetBool("isDisable"));
    EXPECT_FALSE(cylinder.GetBool("isActive"));
}

TEST_F(EffectPrototypes, TheMoverTurnsAtAWaypointAndRestsNearTheLast) {
    // Capturing starts before the shot, so that lines from the whole flight are kept.
    const LogCapture log(ELogSeverity::Info);
    Click("Shoot");
    Object& bullet = Part("Bullet");
    StepSeconds(12);
    // The bound is 0.3 + 0.133, about 0.433, so the mover may rest a little short of the last
    // waypoint.
    EXPECT_LE(Distance(bullet.Position(), Vec3(2, 3, 30)), 0.3f + 4.0f / 30) << bullet.Position().z;
    // Each frame of a leg after the turn logs how far along it the mover is.
    EXPECT_THAT(log.Lines(), testing::Contains(testing::StartsWith("fractionOfJourney   :")));
}

}  // namespace
}  // namespace tools
