/*
 * Poses generated models through their animation controllers and checks the outcome by measuring
 * bones, collected events and velocity. Spawn builds a figure and makes it the current one, a test
 * then sets parameters of its controller, and AnimateFor advances the animator by hand before
 * anything is measured.
 */
#include "engine/animation/animator.h"
#include "engine/render/model.h"
#include "support/engine/engine_test.h"

namespace engine {
namespace {

constexpr int kReloading = 8;
constexpr int kDead = 15;
// Given in the head bone's own axes, so Skull() turns it with the head: upright it lies 0.1 above
// the bone, and it leans as the head leans.
constexpr Vec3 kSkullCentre{0, 0.1f, 0};  // from the head bone

/// The generated models, played by the generated controllers.
class Figure : public EngineTest, public Trackable {
public:
    /// With a scoped rifle in its hand.
    void Spawn(const std::string& model, const std::string& controller) {
        Root = &Object::Create("Figure");
        Root->Add<Model>().Build("models/" + model + ".glb");
        // The model has to be built first, because one of its bones holds the rifle. Bone()
        // dereferences what it finds without a check, so the name must exist under Root by then.
        Object::Create("Rifle", &Bone("HandHolderR")).Add<Model>().Build("models/rifles/wren.glb");
        Object::Create("Scope", &Bone("ScopeJoint")).Add<Model>().Build("models/rifle_parts/scope_field.glb");
        Player = &Root->Add<Animator>();
        Player->SetController(AnimatorController::Load("animation/" + controller + ".xml"));
        Player->EventFired.Connect(this, &Figure::Note);
        Events.clear();
    }

    Object& Bone(std::string_view name) const { return *Root->FindDeep(name); }
    Vec3 Skull() const { return Bone("Head").Position() + Bone("Head").Rotation() * kSkullCentre; }
    void Note(const AnimationEvent& event) { Events.push_back(event.Argument); }
    // Plays whole ticks, so the time is rounded up: 0.12 s would take three ticks, 0.15 s in all.
    void AnimateFor(float seconds) const {
        constexpr float kTick = 0.05f;
        for (float left = seconds; left > 0; left -= kTick) Player->Advance(kTick);
    }

    Handle<Object> Root;
    Handle<Animator> Player;
    std::vector<std::string> Events;
};

TEST_F(Figure, HasItsHeadInTheHitBoxOfEveryStanceAndDiesWhereItStood) {
    // A value of CurrentPointType, then where the middle of the head must be in that pose.
    const std::pair<int, Vec3> headBoxes[] = {{0, {0.10f, 1.65f, -0.05f}},
                                              {3, {-1.32f, 1.69f, 0.24f}},
                                              {4, {1.19f, 1.66f, 0.32f}},
                                              {5, {-0.10f, 0.99f, 0.18f}}};
    for (const auto& [pointType, headBox] : headBoxes) {
        SCOPED_TRACE(pointType);
        Spawn("hero", "body_bolt");
        Player->SetInteger("CurrentPointType", pointType);
        Player->SetBool("IsInCover", pointType != 0);
        AnimateFor(0.5f);
        EXPECT_LT(Distance(Skull(), headBox), 0.05f);

        // Taken before the death starts, so that the fall is judged from this stance: the head
        // must end near the ground and the hips less than 1.2 away.
        const Vec3 stood = Bone("Hips").Position();
        Player->SetInteger("MoveState", kDead);
        AnimateFor(1.5f);
        EXPECT_LT(Skull().y, 0.25f);
        EXPECT_LT(Distance(Bone("Hips").Position(), stood), 1.2f);
    }
}

TEST_F(Figure, AimsThroughItsScopeAndShowsTheRifleAgainAfterARestart) {
    Spawn("hands", "hands_bolt");
    Player->SetBool("Aim", true);
    AnimateFor(0.3f);
    Player->SetTrigger("Fire");
    AnimateFor(0.1f);
    // A shot fired while aiming must not end the aim.
    EXPECT_TRUE(Player->CurrentState().IsTag("AimState"));
    EXPECT_LT(Distance(Bone("Eye").Position(), Root->Position()), 0.001f);
    EXPECT_LT(Bone("Frame").LocalScale().x, 0.01f);

    Player->Rebind();
    AnimateFor(0.1f);
    EXPECT_FLOAT_EQ(Bone("Frame").LocalScale().x, 1);
}

TEST_F(Figure, RaisesTheEventsOfItsRiflesReload) {
    const std::pair<std::string, std::vector<std::string>> families[] = {
        {"bolt", {"OnMagazineOutEvent", "OnMagazineInEvent", "OnBoltUnlockEvent", "OnBoltLockEvent"}},
        {"auto", {"OnMagazineOutEvent", "OnMagazineInEvent", "OnCockEvent"}},
        {"rounds", {"OnLoadBulletEvent"}}};
    for (const auto& [family, events] : families) {
        for (const auto& [model, view] : {std::pair{"hero", "body_"}, std::pair{"hands", "hands_"}}) {
            Spawn(model, view + family);
            AnimateFor(0.5f);
            // Drops what fired in the first half second, since the comparison takes the whole list
            // in order. One event too many fails it too, so the 1.2 s must cover one reload and no
            // event of a second.
            Events.clear();
            Player->SetInteger("TorsoState", kReloading);
            Player->SetFloat("ReloadMultiplier", 2);
            AnimateFor(1.2f);
            EXPECT_EQ(Events, events) << view << family;
        }
    }
}

TEST_F(Figure, OfAMissionWalksByRootMotion) {
    for (const char* controller : {"npc_armed", "npc_unarmed"}) {
        Spawn("npcs/guard", controller);
        Player->SetInteger("State", 2);
        AnimateFor(1.5f);
        EXPECT_NEAR(Player->Velocity().z, 1.2f, 0.1f) << controller;
    }
}

}  // namespace
}  // namespace engine
