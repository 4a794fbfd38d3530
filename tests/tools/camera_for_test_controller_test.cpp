/*
 * Flies a camera with two on-screen pads and checks which pad each pointer event reaches. The
 * fixture builds a scene from text with an eye, two pads and a label; a test then moves the mouse,
 * presses or releases, and compares the knobs and the eye before and after a second of steps.
 * Pushed pads and held buttons carry over from one check to the next, so the order of the moves
 * and releases is part of what is tested.
 */
#include "tools/debug/camera_for_test_controller.h"

#include "engine/platform/assets.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/instantiate.h"
#include "engine/types/type_builder.h"
#include "support/ui/ui_test.h"

namespace tools {
namespace {

class FreeCamera : public ui::UiTest {
protected:
    FreeCamera() {
        TypeRegistry::Current().Add<CameraForTestController>();
        // All three text references point at the one label, and no test reads what it shows.
        Assets::Put("scenes/test_flight.xml", R"(<Object>
            <Object name="Eye" id="eye"><Camera/></Object>
            <Object name="Screen"><Canvas/>
              <Object name="Pads" anchor="fill">
                <CameraForTestController gCamera="#eye" _fpsText="#fps" _textGroupName="#fps" _textFOV="#fps"
                                         CameraMoveSpeed="10" CameraRotateSpeed="60"
                                         Container="Move" Joystick="Move/Knob" ContainerRight="Turn" JoystickRight="Turn/Knob"/>
                <Use template="tools/pad" name="Move" anchor="bottom-left" offset="160 120"/>
                <Use template="tools/pad" name="Turn" anchor="bottom-right" offset="-160 120"/>
                <Use template="parts/label" id="fps" anchor="top"/>
              </Object>
            </Object>
        </Object>)");
        Eye = Instantiate("scenes/test_flight").Find("Eye");
        Step();
    }

    // The knob's offset from its anchor: zero means the pad is at rest, which is why the tests
    // compare with an empty Vec2.
    Vec2 Knob(std::string_view pad) const {
        return Shown(std::string(pad) + "/Knob").Require<RectTransform>().AnchoredPosition();
    }

    Handle<Object> Eye;
};

TEST_F(FreeCamera, EachPointerEventGoesToThePadOfItsHalf) {
    const Vec2 move = MiddleOf(Shown("Move"));
    MoveMouseTo(move);
    HoldKey(Key::MouseLeft);
    MoveMouseTo(move + Vec2(0, 60));
    const Vec2 pushed = Knob("Move");
    EXPECT_NE(pushed, Vec2());
    Vec3 before = Eye->Position();
    StepSeconds(1);
    EXPECT_GT(glm::distance(Eye->Position(), before), 1) << "the pushed pad flies";

    // The button is still down while the pointer crosses over, so the Move pad gets no release and
    // stays pushed; the flight checked further down depends on that.
    MoveMouseTo(MiddleOf(Shown("Turn")) + Vec2(60, 0));
    EXPECT_NE(Knob("Turn"), Vec2()) << "a drag across the middle moves the other half's knob";
    EXPECT_EQ(Knob("Move"), pushed) << "and leaves the first pad where it was";
    ReleaseKey(Key::MouseLeft);
    EXPECT_EQ(Knob("Turn"), Vec2()) << "the release lets go of its own half's pad";
    EXPECT_EQ(Knob("Move"), pushed);

    before = Eye->Position();
    const Quat turned = Eye->Rotation();
    StepSeconds(1);
    EXPECT_GT(glm::distance(Eye->Position(), before), 1) << "the pad pressed first is still held and flies on";
    EXPECT_EQ(Eye->Rotation(), turned) << "the right pad is not held: it turns nothing";

    // A new press and release over the left half is what lets go of the Move pad, and after it the
    // eye must stand exactly still.
    MoveMouseTo(move);
    HoldKey(Key::MouseLeft);
    ReleaseKey(Key::MouseLeft);
    EXPECT_EQ(Knob("Move"), Vec2());
    before = Eye->Position();
    StepSeconds(1);
    EXPECT_EQ(Eye->Position(), before);
}

TEST_F(FreeCamera, ASpeedOfNothingStillTurns) {
    Eye->Find("../Screen/Pads")->Require<CameraForTestController>().CameraSpeed(0);
    const Vec3 before = Eye->Position();
    const Quat facing = Eye->Rotation();
    MoveMouseTo(MiddleOf(Shown("Move")) + Vec2(0, 60));
    HoldKey(Key::MouseLeft);
    // The W key is held on top of the pushed pad, and the position still has to match exactly.
    HoldKey(Key::W);
    StepSeconds(1);
    EXPECT_EQ(Eye->Position(), before);
    EXPECT_NE(Eye->Rotation(), facing) << "the left button turns the camera as well";
}

}  // namespace
}  // namespace tools
