/*
 * Feeds mouse, wheel, key and touch input into a running battle and reads the result back from the
 * pawn, the HUD's texts and the places of its controls. The fixture enters the battle in its
 * constructor, so a test body starts with the pawn in place. Input and state meet through the
 * stepping helpers: a test acts, lets frames or seconds pass, and then checks. Some tests compare
 * two copies of the same thing, such as the client's pawn with the server's, or the HUD with its
 * editor.
 */
#include "core/settings/game_settings.h"
#include "engine/canvas/events/desk_input.h"
#include "engine/canvas/layout/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/scene.h"
#include "hud/hud_test.h"
#include "hud/map/map_panel.h"
#include "hud/screen/world_ui.h"
#include "pve/triggers/trigger_actions.h"

namespace hud {
namespace {

class Controls : public HudTest {
protected:
    Controls() { EnterQuietBattle(); }

    // ASSERT_TRUE returns from the function it stands in, so a failure here ends this helper and
    // not the test that called it.
    void AimByKey() {
        PressKey(Key::MouseRight);
        // The change into aim takes time, so the state is read after a second and a half and not
        // on the next frame.
        StepSeconds(1.5);
        ASSERT_TRUE(Pawn().States.IsAim());
    }
};

TEST_F(Controls, TheMouseLooksWhileItAimsZoomsAndFires) {
    ASSERT_TRUE(Input::IsMouseCaptured());
    AimByKey();
    EXPECT_FLOAT_EQ(Pawn().Zoom, Pawn().Stats.ZoomMin);
    EXPECT_FALSE(IsShown("Crosshair"));
    // Ten notches are expected to land exactly on ZoomMax.
    TurnWheel(10);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Pawn().Zoom, Pawn().Stats.ZoomMax());

    const float yaw = Pawn().BodyAngle;
    const int rounds = Pawn().GetItemInHand.ValueByteLo();
    // The button stays down while the mouse moves, so the look has to work during the shot itself.
    // One round is expected to go.
    HoldKey(Key::MouseLeft);
    MoveMouseBy({200, 0});
    ReleaseKey(Key::MouseLeft);
    StepSeconds(2);
    // DeltaAngle is signed: a move to the right must raise the yaw, not merely change it.
    EXPECT_GT(DeltaAngle(yaw, Pawn().BodyAngle), 0.5f);
    EXPECT_EQ(TextOf("Ammo/Rounds"), ToText(rounds - 1));

    PressKey(Key::R);
    StepSeconds(0.3);
    EXPECT_TRUE(IsShown("Reloading"));
    EXPECT_EQ(Screen().OpticalZoom(), 0);
    // The reload is over when the text is back at the count noted before the shot.
    ASSERT_TRUE(StepUntil([&] { return TextOf("Ammo/Rounds") == ToText(rounds); }, 10));
}

/// A lesson turns the character towards the enemy most in front of him at its own speed, with the player's input
/// held back until he faces the enemy, even when the lesson's step is gone meanwhile.
TEST_F(Controls, ALessonTurnsTheCharacterTowardsTheEnemyAtItsOwnSpeedAndThenGivesTheInputBack) {
    const ComponentSystem& input = *World().ClientEntityManager().World()->FindSystem("Input_Send");
    // The turn is measured on the server's copy of the character; the client's pawn is compared
    // with it at the end.
    const MobData& own = OnServer(Pawn());
    const float yaw = own.BodyAngle, pitch = own.HeadAngle;
    auto& lesson = Object::Create("Lesson").Add<pve::BattleAction_AimAtEnemy>();
    constexpr float kAimSpeed = 1;  // degrees a second
    lesson.AimSpeed = kAimSpeed;
    lesson.ManualFire();
    const float start = Time::Now();
    Step();
    ASSERT_FALSE(input.Enabled());
    // The turn has begun by now, so it must run to its end without the object that started it.
    lesson.Owner().Destroy();
    ASSERT_TRUE(StepUntil([&] { return input.Enabled(); }, 60));
    // Both angles turn at once, so the larger one sets the time: 20 degrees of yaw with 5 of pitch
    // take 20 seconds at 1 degree a second.
    const float turn = std::max(std::abs(DeltaAngle(yaw, own.BodyAngle)), std::abs(DeltaAngle(pitch, own.HeadAngle)));
    ASSERT_GT(turn, 1) << "the enemy stood off to the side";
    EXPECT_NEAR(Time::Now() - start, turn / kAimSpeed, 3 * kFrame);
    EXPECT_EQ(Pawn().BodyAngle, own.BodyAngle) << "the player's own character is turned with the server's";
}

TEST_F(Controls, TheCompassTurnsWithTheMouseThroughTheScope) {
    AimByKey();
    // The list keeps four places in a fixed order. A hidden point counts as 1e6, so a point that
    // comes into view or leaves it changes the list too.
    const auto bearings = [] {
        std::vector<float> places;
        for (const char* point : {"North", "East", "South", "West"}) {
            places.push_back(IsShown(point) ? MiddleOf(Shown(point)).x : 1e6f);
        }
        return places;
    };
    const std::vector<float> before = bearings();
    const float yaw = Pawn().BodyAngle;
    for (int step = 0; step < 10; ++step) {
        MoveMouseBy({-120, 0});
        StepSeconds(0.2);
    }
    EXPECT_GT(std::abs(DeltaAngle(yaw, Pawn().BodyAngle)), 5.0f);
    EXPECT_NE(bearings(), before);
}

TEST_F(Controls, TheWheelLeadsIntoAimAndBackIntoCover) {
    // One notch forward enters aim and one back leaves it, with time after each for the change to
    // finish.
    TurnWheel(1);
    StepSeconds(1.5);
    EXPECT_TRUE(Pawn().States.IsAim());
    TurnWheel(-1);
    StepSeconds(1.5);
    EXPECT_FALSE(Pawn().States.IsAim());
    EXPECT_TRUE(Pawn().States.IsInCover());

    PressKey(Key::MouseLeft);
    StepSeconds(0.5);
    EXPECT_FALSE(Pawn().States.IsInCover()) << "the trigger leaves cover";
    EXPECT_EQ(Pawn().GetItemInHand.ValueByteLo(), Pawn().Stats.MagazineCap()) << "and fires nothing";
}

TEST_F(Controls, TwoFingersZoomUnlessTheSettingsSaySlider) {
    Shown("LookPanel").Require<MouseCapture>().SetEnabled(false);
    Step(2);
    // Finger 0 rests at x 400 while finger 1 travels in four equal moves. From 500 to 900 it
    // passes 600, 700 and 800, so the gap grows from 100 to 500.
    const auto pinch = [&](float from, float to) {
        // Each event gets a frame of its own, so the moves are seen one after another and not
        // merged.
        const auto touch = [&](InputEvent::Kind kind, int finger, float x) {
            Input::Feed({.Type = kind, .Finger = finger, .Position = {x, 400}});
            Step();
        };
        touch(InputEvent::Kind::TouchDown, 0, 400);
        touch(InputEvent::Kind::TouchDown, 1, from);
        for (int step = 1; step <= 4; ++step) touch(InputEvent::Kind::TouchMove, 1, Lerp(from, to, step / 4.0f));
        touch(InputEvent::Kind::TouchUp, 1, to);
        touch(InputEvent::Kind::TouchUp, 0, 400);
        StepSeconds(1.5);
    };
    pinch(500, 900);
    EXPECT_TRUE(Pawn().States.IsAim());
    EXPECT_GT(Pawn().Zoom, Pawn().Stats.ZoomMin);
    core::Game::Settings()->ZoomControls.Set(ZoomControl::Slider);
    // The gap now closes from 500 to 50, and with the slider chosen this must not take the pawn
    // out of aim.
    pinch(900, 450);
    EXPECT_TRUE(Pawn().States.IsAim());
}

TEST_F(Controls, KeysAndTheMapMoveThePawnExceptDuringTheCooldown) {
    const ShootPointId start = Move().ShootPointId;
    PressKey(Key::M);
    StepSeconds(0.3);
    EXPECT_FALSE(Input::IsMouseCaptured());
    PressKey(Key::Escape);
    Step(3);
    EXPECT_FALSE(IsShown("MapPanel"));
    EXPECT_FALSE(IsShown("PauseMenu")) << "one press does one thing";

    PressKey(Key::M);
    StepSeconds(0.3);
    // The id is read before the click, because the click closes the map.
    const ShootGroupId wanted = Shown("MapPanel/Free").GetInParent<MapButton>()->Id();
    Click("MapPanel/Free");
    StepSeconds(0.3);
    EXPECT_FALSE(IsShown("MapPanel"));
    EXPECT_NE(wanted, start.Group());
    ASSERT_EQ(Move().ShootPointId.Group(), wanted);

    const ShootPointId arrival = Move().ShootPointId;
    // Without a running cooldown, the two key presses below would prove nothing.
    ASSERT_GT(Move().MoveCooldownTimer, 0);
    PressKey(Key::A);
    PressKey(Key::D);
    EXPECT_EQ(Move().ShootPointId, arrival);
}

/// Each side's layout holds every group of the map, where it stands on the plan, with the side's own groups at the
/// foot: the blue side sees the plan turned round.
TEST_F(Controls, TheMapShowsEachGroupWhereItStandsWithTheOwnSideAtTheFoot) {
    PressKey(Key::M);
    StepSeconds(0.5);
    Object& red = *Shown("MapPanel").FindDeep("Red groups");
    const Rect plan = RectTransform::Of(red).ScreenRect();
    ASSERT_TRUE(red.ActiveInHierarchy());
    const std::vector<MapButton*> shown = red.GetAllInChildren<MapButton>();
    ASSERT_EQ(shown.size(), 18) << "a button for every group";
    for (const MapButton* button : shown) {
        ASSERT_TRUE(button->Group());
        const Vec3 group = button->Group()->Position();
        // The centre of the button as a share of the plan, from 0 to 1 on both axes.
        const Vec2 on = (RectTransform::Of(button->Owner()).ScreenRect().Center() - plan.Min()) / plan.Size();
        // The plan spans 140 units around the origin: a group at x 35 belongs at 35 / 140 + 0.5 =
        // 0.75.
        EXPECT_NEAR(on.x, group.x / 140 + 0.5f, 0.005f) << button->Id();
        EXPECT_NEAR(on.y, group.z / 140 + 0.5f, 0.005f) << button->Id();
        EXPECT_EQ(on.y < 0.5f, button->Id().Id() < 31) << "red's own groups lie at the foot";
    }
    Object& blue = *Shown("MapPanel").FindDeep("Blue groups");
    EXPECT_FALSE(blue.ActiveInHierarchy());
    // This layout is inactive, so its buttons are asked for with true.
    for (const MapButton* turned : blue.GetAllInChildren<MapButton>(true)) {
        // Buttons are paired by group id, so the two layouts may list them in different orders.
        const auto same =
            std::find_if(shown.begin(), shown.end(), [&](auto* each) { return each->Id() == turned->Id(); });
        ASSERT_NE(same, shown.end());
        const Vec2 anchor = RectTransform::Of(turned->Owner()).AnchorMin();
        // Turned round means mirrored on both axes: an anchor at (0.2, 0.3) for red is at (0.8,
        // 0.7) for blue.
        EXPECT_NEAR(anchor.x, 1 - RectTransform::Of((*same)->Owner()).AnchorMin().x, 1e-4f);
        EXPECT_NEAR(anchor.y, 1 - RectTransform::Of((*same)->Owner()).AnchorMin().y, 1e-4f);
    }
}

TEST_F(Controls, AHitShowsItsDirectionAndAMedkitMendsIt) {
    Strike(Pawn(), Enemy(), 60);
    const int hurt = Pawn().HitPoints();
    ASSERT_LT(hurt, Pawn().Stats.MaxHitPoints());
    EXPECT_EQ(TextOf("HitPoints"), ToText(hurt));
    EXPECT_TRUE(IsShown("Attacker"));
    EXPECT_TRUE(IsShown("Splat"));
    Pawn().LastHitterRoomId = Enemy().Id();  // a client learns it from the bullet, and there was none
    // The attacker is 150 degrees off the pawn's look, beyond the arrow's limit of 90, so the
    // arrow is expected at the limit.
    Pawn().BodyAngle = EulerAngles(LookRotation(Enemy().Position - Pawn().Position)).y - 150;
    Step();  // the HUD reads the pawn once a frame
    EXPECT_NEAR(DeltaAngle(0, EulerAngles(Screen().LastHitterDirection()).z), -90, 0.1f) << "behind, to the right";
    // The arrow turns by the yaw of the turn from the pawn's look to the attacker, which for an attacker high above
    // is not the angle between them on the ground: 30 degrees to the side and 60 up.
    const Vec3 flat = Flat(Enemy().Position - Pawn().Position);
    const float enemyYaw = EulerAngles(LookRotation(flat)).y, ownYaw = enemyYaw - 30;
    // Lowering the pawn puts the attacker 60 degrees up: at 10 units along the ground, the pawn
    // goes about 17.3 below him.
    Pawn().Position.y = Enemy().Position.y - Length(flat) * std::tan(60 * kDegToRad);
    Pawn().BodyAngle = ownYaw;
    Step();
    // The 0.5 is the cosine of those 60 degrees. With an own yaw of 45 and the attacker at 75,
    // atan2(-0.707, 0.354) is about -63.4 degrees, which leaves 11.6 and not 30.
    const float expected = DeltaAngle(
        0, enemyYaw + std::atan2(-std::sin(ownYaw * kDegToRad), std::cos(ownYaw * kDegToRad) * 0.5f) * kRadToDeg);
    EXPECT_NEAR(DeltaAngle(0, EulerAngles(Screen().LastHitterDirection()).z), -std::clamp(expected, -90.0f, 90.0f),
                0.5f)
        << "above, to the side";

    const std::string stock = TextOf("Medkit/Count");
    PressKey(Key::E);
    StepSeconds(6);
    EXPECT_GT(Pawn().HitPoints(), hurt);
    EXPECT_NE(TextOf("Medkit/Count"), stock);
    EXPECT_FALSE(IsShown("Attacker"));
}

TEST_F(Controls, TheKillingHitTakesTheHealthFigureToNoughtThoughThePawnIsGone) {
    // Read even while the death window hides the HUD, as the defeat leaves it in view.
    const auto figure = [] {
        const auto labels = Screen().Owner().FindDeep("HitPoints")->GetAllInChildren<Text>(true);
        return SeenText(*labels.at(0));
    };
    // Armour and health together less 5 leaves 5 health: with 20 and 100 the strike is 115.
    Strike(Pawn(), Enemy(), Pawn().Armor() + Pawn().HitPoints() - 5);
    ASSERT_EQ(figure(), "5");
    Strike(Pawn(), Enemy(), kDeadly);
    ASSERT_FALSE(Screen().IsHasPawn());
    EXPECT_EQ(figure(), "0");
}

TEST_F(Controls, AnAppliedLayoutMovesTheHudsControlInThisBattleAndTheNextButOverlapsAreRefused) {
    const Vec2 before = MiddleOf(Shown("Hud/FireButton"));
    World().UI().EditHUDWindow().Open();
    StepSeconds(0.3);
    // Looked up anew at each call, since the handle moves with drags and with Undo.
    const auto handle = [] { return MiddleOf(Shown("EditHudWindow/FireButton")); };
    // Dropping the fire button onto the aim button makes the overlap that the editor has to
    // report.
    Drag(handle(), MiddleOf(Shown("EditHudWindow/AimButton")));
    Step(2);
    EXPECT_TRUE(IsShown("Overlap"));
    Click("Undo");
    EXPECT_EQ(handle(), before);

    Drag(handle(), before + Vec2(-100, 100));
    Step(2);
    // The drag moves the editor's handle alone; the HUD's own button waits for Apply.
    EXPECT_EQ(MiddleOf(Shown("Hud/FireButton")), before);
    Click("Apply");
    EXPECT_NE(handle(), before);
    EXPECT_EQ(MiddleOf(Shown("Hud/FireButton")), handle());
    EXPECT_NE(core::Game::Settings()->HudPositions.Get(), "");

    // The next battle lays its HUD out as the editor left it.
    const Vec2 applied = handle();
    World().Restart(false);
    Scenes::CreateEmpty("Between");
    StepSeconds(2);
    EnterQuietBattle();
    EXPECT_EQ(MiddleOf(Shown("Hud/FireButton")), applied);
}

}  // namespace
}  // namespace hud
