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

    Vec2 Knob(std::string_view pad) const {
        return Shown(std::string(pad) + "/Knob").Require<RectTransform>().AnchoredPosition();
    }

    Handle<Object> Eye;
};

TEST_F(FreeCamera, APointerKeepsThePadOfItsPressUntilItsRelease) {
    const Vec2 move = MiddleOf(Shown("Move"));
    MoveMouseTo(move);
    HoldKey(Key::MouseLeft);
    MoveMouseTo(move + Vec2(0, 60));
    EXPECT_NE(Knob("Move"), Vec2());
    const Vec3 before = Eye->Position();
    StepSeconds(1);
    EXPECT_GT(glm::distance(Eye->Position(), before), 1) << "the pushed pad flies";

    MoveMouseTo(MiddleOf(Shown("Turn")) + Vec2(60, 0));
    EXPECT_EQ(Knob("Turn"), Vec2()) << "the other half's pad is not touched";
    EXPECT_NE(Knob("Move"), Vec2());
    ReleaseKey(Key::MouseLeft);
    EXPECT_EQ(Knob("Move"), Vec2()) << "a release on the other half lets the pad go";

    const Vec3 released = Eye->Position();
    const Quat turned = Eye->Rotation();
    StepSeconds(1);
    EXPECT_EQ(Eye->Position(), released);
    EXPECT_EQ(Eye->Rotation(), turned);
}

}  // namespace
}  // namespace tools
