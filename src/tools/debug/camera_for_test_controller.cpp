/*
 * Moves and turns a test camera each frame and switches groups of scene objects off and on.
 * Pointer events store a deflection in one of two pads, and Update later turns the stored values
 * into motion, adding keys and mouse buttons on top. Motion is scaled by the frame's time, so
 * speed does not depend on the frame rate. The group methods share one counter, which is both the
 * number of groups hidden and the index of the next to hide.
 */
#include "tools/debug/camera_for_test_controller.h"

#include <optional>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/text/format.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"

namespace tools {
namespace {

// Gives -1, 0 or 1; holding both keys cancels out.
float KeyAxis(Key less, Key more) {
    return static_cast<float>(Input::IsHeld(more) - Input::IsHeld(less));
}

/// Yaw and pitch, as turn a pad would give: left and right turn, and with the middle button they tilt.
std::optional<Vec2> MouseTurn() {
    const bool left = Input::IsHeld(Key::MouseLeft), right = Input::IsHeld(Key::MouseRight);
    if (!left && !right) return std::nullopt;
    // Left wins when both buttons are held. With the middle button, left gives (0, -1), which Turn
    // subtracts, so the pitch angle grows.
    const float turn = left ? 1 : -1;
    return Input::IsHeld(Key::MouseMiddle) ? Vec2(0, -turn) : Vec2(turn, 0);
}

}  // namespace

void CameraForTestController::Describe(TypeBuilder<CameraForTestController>& type) {
    using Self = CameraForTestController;
    // CameraFov is bound as a share, not in degrees: a field of view of 50 with fCameraFov at 100
    // reads back as 0.5, matching what the setter takes.
    type.Field("_fpsText", &Self::_fpsText)
        .Field("_textGroupName", &Self::_textGroupName)
        .Field("_textFOV", &Self::_textFOV)
        .Field("Container", &Self::Container)
        .Field("Joystick", &Self::Joystick)
        .Field("ContainerRight", &Self::ContainerRight)
        .Field("JoystickRight", &Self::JoystickRight)
        .Field("gCamera", &Self::gCamera)
        .Field("listObjectsGroups", &Self::listObjectsGroups)
        .Field("fUpdateTimer", &Self::fUpdateTimer)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("JoysticVisualDist", &Self::JoysticVisualDist)
        .Field("CameraMoveSpeed", &Self::CameraMoveSpeed)
        .With(UnitsAttribute(UnitKind::mPers))
        .Field("CameraRotateSpeed", &Self::CameraRotateSpeed)
        .With(UnitsAttribute(UnitKind::degPerSec))
        .Field("fCameraFov", &Self::fCameraFov)
        .Bindable("CameraSpeed", &Self::fNewSpeedMultiplayer, &Self::CameraSpeed)
        .Bindable(
            "CameraFov", [](const Self& self) { return self.gCamera->Require<Camera>().FieldOfView / self.fCameraFov; },
            &Self::CameraFov)
        .Callable("DisableObjectsGroup", &Self::DisableObjectsGroup)
        .Callable("RevertDisableObjectsGroup", &Self::RevertDisableObjectsGroup)
        .Callable("EnableObjectGroups", &Self::EnableObjectGroups);
}

void CameraForTestController::CameraFov(float share) {
    // The assignment inside the call sets the camera, and its value is what the text shows: a
    // share of 0.6 with fCameraFov at 100 gives 60.
    _textFOV->SetText(Format("{0}", gCamera->Require<Camera>().FieldOfView = fCameraFov * share));
}

void CameraForTestController::DisableObjectsGroup() {
    // Once each group is hidden the counter equals the size and further calls do nothing. cmp_less
    // compares the signed counter with the unsigned size without converting the sign.
    if (std::cmp_less(intObjectGroupCounter, listObjectsGroups.size())) ShowGroup(intObjectGroupCounter++, false);
}

void CameraForTestController::RevertDisableObjectsGroup() {
    // Steps back before showing, because the counter stands one past the last hidden group: at 3
    // it becomes 2 and group 2 returns. At 0 it stays, and the first group is simply shown again.
    if (intObjectGroupCounter > 0) --intObjectGroupCounter;
    if (!listObjectsGroups.empty()) ShowGroup(intObjectGroupCounter, true);
}

void CameraForTestController::EnableObjectGroups() {
    for (const Handle<Object>& group : listObjectsGroups) group->SetActive(true);
    intObjectGroupCounter = 0;
    _textGroupName->SetText("All Groups");
}

void CameraForTestController::ShowGroup(size_t index, bool shown) {
    listObjectsGroups[index]->SetActive(shown);
    _textGroupName->SetText(listObjectsGroups[index]->Name());
}

void CameraForTestController::Update() {
    const float delta = Time::Delta();
    if (fUpdateCurrentTime > 0) {
        fUpdateCurrentTime -= delta;
    } else {
        fUpdateCurrentTime = fUpdateTimer;
        // The rate of this one frame, not an average, with the fraction cut off: 0.016 s gives 62.
        _fpsText->SetText(std::to_string(Truncate(1 / delta)));
    }

    // With the default speeds, a frame of 0.02 s gives 0.02 * 10 * 0.5 = 0.1 m.
    const float step = delta * CameraMoveSpeed * fNewSpeedMultiplayer;
    if (isLeftJoysticActive) Fly(Vec2(MoveHorisontal_X, MoveHorisontal_Y) * step);
    if (isRightJoysticActive) Turn(Vec2(RotateHorisontal_X, RotateHorisontal_Y) * (delta * CameraRotateSpeed));
    // Clamped so that A and the left arrow together move no faster than either alone.
    Fly(Vec2(glm::clamp(KeyAxis(Key::A, Key::D) + KeyAxis(Key::Left, Key::Right), -1.0f, 1.0f),
             glm::clamp(KeyAxis(Key::S, Key::W) + KeyAxis(Key::Down, Key::Up), -1.0f, 1.0f)) *
        step);
    if (const std::optional<Vec2> mouse = MouseTurn()) Turn(*mouse * (delta * CameraRotateSpeed));
}

void CameraForTestController::Fly(Vec2 move) {
    // The move is relative to the camera's own axes, so flying forward while tilted also changes
    // height.
    gCamera->SetPosition(gCamera->Position() + gCamera->TransformDirection({move.x, 0, move.y}));
}

void CameraForTestController::Turn(Vec2 turn) {
    const Vec3 angles = EulerAngles(gCamera->Rotation());
    // Roll is set to 0 at each turn, which keeps the horizon level.
    gCamera->SetRotation(Euler(angles.x - turn.y, angles.y + turn.x, 0));
}

void CameraForTestController::OnPointerDown(PointerEventData& event) {
    // The pad holds references, so writing to this temporary changes the component. Calling OnDrag
    // then deflects the pad at the press itself, before the pointer has moved.
    PadOf(event).IsActive = true;
    OnDrag(event);
}

void CameraForTestController::OnDrag(PointerEventData& event) {
    const Pad pad = PadOf(event);
    // Adding the pivot and taking away 0.5 measures from the container's centre, whatever its
    // pivot. At a size of 200 and a pivot of 0.5, a local 50 gives 0.25 and the edge at 100 gives
    // 0.5; full deflection needs a pointer one whole size from the centre.
    if (const std::optional<Vec2> local = pad.Container->ScreenToLocal(event.Position))
        Deflect(pad, glm::clamp(*local / pad.Container->Size() + pad.Container->Pivot() - 0.5f, -1.0f, 1.0f));
}

void CameraForTestController::OnPointerUp(PointerEventData& event) {
    const Pad pad = PadOf(event);
    // Centres the knob and clears the stored deflection, so the next press does not start from an
    // old value.
    Deflect(pad, {});
    pad.IsActive = false;
}

CameraForTestController::Pad CameraForTestController::PadOf(const PointerEventData& event) {
    // Whole division: a width of 1001 gives 500, and a pointer at exactly 500 belongs to the right
    // pad.
    const int half = Screen::Width() / 2;  // in whole pixels
    return event.Position.x < static_cast<float>(half) ? LeftPad() : RightPad();
}

// Can be const because it writes through the pad's references. The knob shows the same value: a
// deflection of 0.5 shifts it by 50 at the default distance of 100.
void CameraForTestController::Deflect(Pad pad, Vec2 deflection) const {
    pad.X = deflection.x;
    pad.Y = deflection.y;
    pad.Joystick->SetAnchoredPosition(deflection * JoysticVisualDist);
}

}  // namespace tools
