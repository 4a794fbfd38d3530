/*
 * Builds small scenes from markup, feeds them drags or direct calls, steps time and compares the
 * resulting transforms, alphas and messages with figures worked out by hand. The markup sets the
 * limits and times that many of the expected numbers come from, so the two must be changed
 * together. The fixture registers the lobby's component types before a scene is put on the stage.
 * Two checks need no scene: the briefing's retry delay, and a walk over the registered types for
 * misplaced units.
 */
#include <set>

#include "engine/canvas/canvas.h"
#include "engine/canvas/layout/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "lobby_ui/match_selection/briefing_window.h"
#include "lobby_ui/missions/pve_episodes_window.h"
#include "lobby_ui/register_types.h"
#include "lobby_ui/skins/character_stage.h"
#include "lobby_ui/toasts/notification_queue.h"
#include "lobby_ui/widgets/hero_3d_model.h"
#include "lobby_ui/widgets/look_around.h"
#include "lobby_ui/widgets/scene_widgets.h"
#include "lobby_ui/widgets/transform_link.h"
#include "scene/mobs/mob_view.h"
#include "support/engine/player_hands.h"
#include "support/ui/ui_test.h"

namespace lobby_ui {
namespace {

class LobbyWidgets : public UiTest {
public:
    // Runs before the test body, so that the markup given to Put can name the lobby's components.
    LobbyWidgets() { lobby_ui::RegisterTypes(TypeRegistry::Current()); }

    // Sets the movement alone; the other fields of the event keep their defaults, so a handler
    // tested with it must work from the delta.
    static PointerEventData DragBy(Vec2 pixels) { return {.Delta = pixels}; }
};

TEST_F(LobbyWidgets, ToastsComeInTurnOnRealTimeAndAWaitingOneIsNotRepeated) {
    Object& widget =
        Put(R"(<Object><UINotificationQueue _timeShow="1" _animationIn="toast_in" _animationOut="toast_out"/>
                           <Animation clips="animation/toast_in.xml;animation/toast_out.xml"/><CanvasGroup/></Object>)");
    auto& toasts = widget.Require<UINotificationQueue>();
    // At a tenth of the normal speed, a queue that ran on game time would get through only 0.09 s
    // of its clip in the 0.9 s stepped below.
    Time::SetScale(0.1f);

    toasts.AddInQ("First");
    // "First" holds the screen, so "Second" has to wait; adding it twice more while it waits must
    // neither queue it again nor report its error again.
    for (int repeat = 0; repeat < 3; ++repeat) toasts.AddInQ(GameNotificationType::Error, "Second");
    EXPECT_EQ(Errors.Take("Second"), 1);

    StepSeconds(0.9);
    EXPECT_EQ(toasts.Message(), "First");
    EXPECT_EQ(widget.Require<CanvasGroup>().Alpha(), 1) << "the in clip played on real time";
    // 10 is 1 / 0.1: the clip is sped up by the inverse of the time scale, which cancels the
    // slowdown.
    EXPECT_FLOAT_EQ(widget.Require<Animation>().Speed("toast_out"), 10);
    StepSeconds(1);
    EXPECT_EQ(toasts.Message(), "Second");
    // 3.5 s have now passed since the first toast was added, enough for both to come and go; a
    // repeated "Second" would come next and keep the alpha up.
    StepSeconds(1.6);
    EXPECT_EQ(widget.Require<CanvasGroup>().Alpha(), 0);

    toasts.AddInQ("Dropped");
    // Switching the widget off empties the queue: after it is back on, the message is still the
    // old one and "Dropped" does not appear.
    widget.SetActive(false);
    widget.SetActive(true);
    Step(5);
    EXPECT_EQ(toasts.Message(), "Second");
}

TEST_F(LobbyWidgets, APlatformsGlowRisesForItsTimeAndAFallTakesOverFromWhereItStood) {
    auto& platform = Put(R"(<Object><CharacterPlatform EnabledShinePower="4" EnableShineTime="2"
                                                         DisableShineTime="1"/></Object>)")
                         .Require<CharacterPlatform>();
    // The rise gains 4 / 2 = 2 a second, so one second brings it to about 2.
    platform.Activate();
    StepSeconds(1);
    const float halfway = platform.ShinePower();
    EXPECT_NEAR(halfway, 2, 0.1f);
    platform.Deactivate();
    // The fall loses 4 / 1 = 4 a second, so a quarter of a second takes 1 off the 2 reached. A
    // fall that began at full power would stand at 3 here.
    StepSeconds(0.25);
    EXPECT_NEAR(platform.ShinePower(), halfway - 1, 0.15f) << "the fall starts where the rise stood";
    platform.Activate();
    StepSeconds(3);
    EXPECT_FLOAT_EQ(platform.ShinePower(), 4) << "held at full once its time is over";
}

TEST_F(LobbyWidgets, TheLookAroundStopsAtItsLimitAndSpringsBack) {
    Object& camera = Object::Create("Camera");
    camera.SetPosition({0, 0, -4});
    auto& look = Put("<Object><LobbyLookAround/></Object>").Require<LobbyLookAround>();
    look.SetUp(&camera, Object::Create("Hero"));
    StepSeconds(1.1);

    PointerEventData drag = DragBy({100, 0});
    look.OnBeginDrag(drag);
    look.OnDrag(drag);
    StepSeconds(2);
    // The camera began straight behind the origin, so the angle between its place and that
    // direction is how far it has swung: the widget's limit of 15 degrees.
    EXPECT_NEAR(Angle(camera.Position(), -kForward), 15, 0.1);
    // Swinging must not turn the view away: the camera's forward still points from its place to
    // the origin, where the hero stands.
    EXPECT_NEAR(Angle(camera.Forward(), -camera.Position()), 0, 0.1);

    look.OnEndDrag(drag);
    StepSeconds(2);
    EXPECT_LT(Distance(camera.Position(), {0, 0, -4}), 0.01);
}

TEST_F(LobbyWidgets, TheCarouselSettlesOnTheNearestItemWithHalvesToEven) {
    Object& panel = Put(R"(<Object><ParabolaDragPanel _sensitive="1" _transforms="A B C"/>
                           <Object name="A"/><Object name="B"/><Object name="C"/></Object>)");
    auto& carousel = panel.Require<ParabolaDragPanel>();
    // Items stand 140 apart, so a drag of -200 is 1.43 items and settles on 1, while -210 is
    // exactly 1.5 and goes to the even 2. The drags of -900 and 300 run past the ends and are held
    // at the last item and the first.
    for (const auto& [pixels, settlesAt] :
         {std::pair{-200.f, -140.f}, {-210.f, -280.f}, {-900.f, -280.f}, {300.f, 0.f}}) {
        // Back to the first item, so that a case does not start where the one before it settled.
        carousel.SetPositionIndex(0);
        PointerEventData drag = DragBy({pixels, 0});
        carousel.OnDrag(drag);
        carousel.OnEndDrag(drag);
        StepSeconds(4);
        EXPECT_NEAR(panel.Child(0).LocalPosition().x, settlesAt, 0.5) << pixels;
    }
}

TEST_F(LobbyWidgets, TheTurntableLimitsItsTiltAndResetsAtOnce) {
    Object& panel = Put(
        R"(<Object><OrbitRotateDragPanel _orbiTransform="Model"/><Object name="Model" rotation="0 90 0"/></Object>)");
    auto& turntable = panel.Require<OrbitRotateDragPanel>();
    PointerEventData drag = DragBy({100, 500});
    turntable.OnDrag(drag);
    StepSeconds(2);
    // 100 pixels across turn the model 30 degrees, from 90 to 60. At that rate 500 pixels up would
    // tilt it by 150, but the tilt is held at 15.
    EXPECT_LT(Angle(panel.Child(0).LocalRotation(), Euler(0, 60, 15)), 0.2);

    turntable.ResetRotationToDefault();
    // A single frame is enough, because the reset jumps and does not glide as a drag does.
    Step();
    EXPECT_LT(Angle(panel.Child(0).LocalRotation(), Euler(0, 90, 0)), 0.2);
}

// The camera panel is a touch surface of its own, drawn only when asked to show its area.
TEST_F(LobbyWidgets, ADragOnTheCameraPanelTurnsTheCameraWhereItStands) {
    Object& panel = Put(R"(<Object anchor="fill"><CamDragPanel _camera="Camera"/><Object name="Camera"/></Object>)");
    Object& camera = panel.Child(0);
    camera.SetPosition({1, 2, 3});
    // The drag goes through the pointer input and not straight to a handler, so it also proves
    // that the panel catches touches. 120 pixels make 10 degrees.
    Drag(MiddleOf(panel), MiddleOf(panel) + Vec2(120, 0));
    EXPECT_NEAR(EulerAngles(camera.Rotation()).y, 10, 1) << "a degree for every 12 pixels";
    // The pitch may be read as just under 360 as well as 0, and DeltaAngle treats the two as
    // neighbours.
    EXPECT_NEAR(DeltaAngle(0, EulerAngles(camera.Rotation()).x), 0, 0.01);
    EXPECT_EQ(camera.Position(), Vec3(1, 2, 3));
}

TEST_F(LobbyWidgets, TheEpisodesTemplatesThatStandInTheirContainersMoveOutOfTheirWay) {
    Object& window = Put(R"(<Object>
        <PveEpisodesWindow _episodesScroll="Scroll" _groupPrefab="#group" _episodePrefab="#card" _tierButtonPrefab="#tab"
                           _tiersButtonsContainer="Tabs"/>
        <Object name="Scroll" size="300 100"><CustomScrollRect m_Content="Content" m_Vertical="false"/>
          <Object name="Content" size="600 100">
            <Object id="group" name="Group"><BindableDataStore _exposedObject="Cards"/><Object name="Cards">
              <Object id="card" name="Card"/></Object></Object>
          </Object>
        </Object>
        <Object name="Tabs"><Object id="tab" name="Tab"/></Object></Object>)");
    // The group was declared inside Content and is now found directly under Scroll. There it
    // cannot be taken for a row, and Content holds nothing but what is later copied into it.
    Object& group = *window.Find("Scroll/Group");
    EXPECT_FALSE(group.ActiveSelf());
    EXPECT_TRUE(window.Find("Scroll/Content")->Children().empty());
    // The same is done inside the group template: a card left in Cards would come along with every
    // copy of the group.
    EXPECT_FALSE(group.Find("Card")->ActiveSelf());
    EXPECT_TRUE(group.Find("Cards")->Children().empty());
    EXPECT_FALSE(window.Find("Tab")->ActiveSelf());
    EXPECT_TRUE(window.Find("Tabs")->Children().empty());
}

// The hero stands with its body's middle over its place, wherever the view stood when it came.
TEST_F(LobbyWidgets, AHeroIsCentredByItsBodyAndNotByWhereItsViewCameFrom) {
    Object& place = Put(R"(<Object><Hero3DModel/></Object>)");
    Object& came = Put(R"(<Object position="0 3 2">
        <Object name="Body" position="0 1 0.5"><MeshRenderer mesh="builtin/quad"/></Object></Object>)");
    // The view's own place, 0 3 2, must leave no trace in the result; the offset depends on where
    // the body lies inside the view.
    place.Require<Hero3DModel>().Update3DModel(came.Add<MobView>());
    ASSERT_EQ(came.Parent(), &place);
    EXPECT_LT(Distance(came.LocalPosition(), {0, -0.75f, -0.25f}), 1e-4f);
}

TEST_F(LobbyWidgets, ALinkGlidesToANewOriginAndThenFollowsIt) {
    Object& follower = Put(R"(<Object><TransformLink _rotation="true" _useTween="true" _tweenTime="1"/></Object>)");
    Object& origin = Object::Create("Origin");
    origin.SetRotation(Euler(0, 90, 0));
    follower.Require<TransformLink>().SetOrigin(&origin);
    StepSeconds(0.5);
    // Half of the one-second glide from 0 to 90 degrees.
    EXPECT_NEAR(Angle(follower.Rotation(), origin.Rotation()), 45, 3);

    // 1.1 s in all, so the glide is over; from here a turn of the origin must reach the follower
    // within one frame.
    StepSeconds(0.6);
    origin.SetRotation(Euler(0, 10, 0));
    Step();
    EXPECT_LT(Angle(follower.Rotation(), origin.Rotation()), 0.2);

    // An origin taken away halfway through a glide: the follower stops where it is.
    origin.SetRotation(Euler(0, 100, 0));
    follower.Require<TransformLink>().SetOrigin(&origin);
    StepSeconds(0.5);
    follower.Require<TransformLink>().SetOrigin(nullptr);
    const Quat stopped = follower.Rotation();
    // With the 0.5 s before it this passes the end of the glide, so a glide that had gone on would
    // show as a turn.
    StepSeconds(0.6);
    EXPECT_LT(Angle(follower.Rotation(), stopped), 0.01f);
}

// The briefing asks again just after a short prepare time, and cuts a long one short.
TEST(BriefingRetry, WaitsOutAShortPrepareTimeAndCutsALongOneShort) {
    // Up to 16 the wait is the prepare time plus 0.1 s; from 17 on it is a flat 15. The two middle
    // cases hold the edge, where the wait drops from 16.1 to 15.
    const std::vector<std::pair<uint8_t, float>> cases{{1, 1.1f}, {16, 16.1f}, {17, 15}, {255, 15}};
    // The message casts to int because a uint8_t would be printed as a character.
    for (const auto& [prepareTime, seconds] : cases)
        EXPECT_FLOAT_EQ(SecondsUntilRetry(prepareTime), seconds) << int{prepareTime};
}

/// A unit belongs to a figure. A text field, such as a card's localization key, marked in seconds would offer the
/// design tools a number to type where a key is read.
TEST_F(LobbyWidgets, NoTextFieldOfTheLobbysTypesCarriesAUnit) {
    // A base shared by several types is walked once for each of them, and the set keeps its field
    // listed once.
    std::set<std::string> marked;
    TypeRegistry::Current().ForEach([&](const MetaType& registered) {
        for (const MetaType* type = &registered; type; type = type->Base) {  // a base need not be registered
            for (const MetaField& field : type->Fields) {
                if (field.Type().Kind == ETypeKind::Text && FindAttribute<UnitsAttribute>(field.Attributes))
                    marked.insert(type->Name + "." + std::string(field.Name));
            }
        }
    });
    EXPECT_THAT(marked, testing::IsEmpty());
}

/// A screen narrower than the reference is fitted by its width, so that a screen laid out for 4:3 keeps its sides, and
/// the camera widens its view to the reference's horizontal one; any other screen is fitted by its height.
TEST_F(LobbyWidgets, AScreenNarrowerThanTheReferenceIsFittedByItsWidth) {
    Object& viewport = Put(R"(<Object><Camera id="eye"/><CanvasScalerViewport _camera="#eye"
                                 _referenceResolution="960 720" ReferenceFovVertical="36" ReferenceFovHorizontal="46.8"/>
                              </Object>)");
    const Camera& camera = viewport.Require<Camera>();
    // A Fov of 0 marks the cases whose angle is worked out in the loop. The reference is 960 / 720
    // = 1.33 wide for its height; 1280 x 1024 is 1.25 and so gets the reference's 960 units
    // across, while 1280 x 720 keeps 720 units of height and so has 1280 across.
    const struct {
        int Width, Height;
        float Units;  // across the screen
        float Fov;
    } cases[] = {{1280, 720, 1280, 36}, {960, 720, 960, 36}, {1280, 1024, 960, 0}, {720, 1280, 960, 0}};
    for (const auto& [width, height, units, fov] : cases) {
        Screen::SetSize(width, height);
        Step();
        EXPECT_NEAR(RectTransform::Of(*Stage).Size().x, units, 0.01f) << width << "x" << height;
        // The vertical angle that gives 46.8 degrees across at this aspect: about 38.2 for 1280 x
        // 1024 and 75.1 for 720 x 1280.
        const float widened = 2 * std::atan(std::tan(46.8f / 2 * kDegToRad) / camera.Aspect()) * kRadToDeg;
        EXPECT_NEAR(camera.FieldOfView, fov > 0 ? fov : widened, 0.01f) << width << "x" << height;
    }
    viewport.SetActive(false);
    Step();
    // The screen is still 720 x 1280. With the viewport off, its height counts as 720 units and
    // its width as 720 * 720 / 1280 = 405.
    EXPECT_NEAR(RectTransform::Of(*Stage).Size().x, 720 * 720 / 1280.0f, 0.01f) << "by height again";
}

}  // namespace
}  // namespace lobby_ui
