/*
 * Turns pointer drags into motion of a camera, a model or a row of objects. Three of the four
 * classes split the work: the drag handlers only move a target or an offset, and Update then eases
 * the shown value and writes the transforms, so a drag shows at the next Update. The plain camera
 * panel has no easing and writes the rotation inside its drag handler. None of them shares state
 * with another.
 */
#include "lobby_ui/widgets/look_around.h"

#include "engine/canvas/graphics/painter.h"
#include "engine/frame/time.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"

namespace lobby_ui {

void LobbyLookAround::Describe(TypeBuilder<LobbyLookAround>& type) {
    type.Field("LookAt", &LobbyLookAround::LookAt)
        .Field("Camera", &LobbyLookAround::Camera)
        .Field("Sensitivity", &LobbyLookAround::Sensitivity)
        .Field("MaxAngle", &LobbyLookAround::MaxAngle)
        .With(UnitsAttribute(UnitKind::degrees))
        .Field("LerpSmooth", &LobbyLookAround::LerpSmooth)
        .Field("Interactable", &LobbyLookAround::Interactable);
}

void LobbyLookAround::SetUp(Object* camera, Object& lookAt) {
    // The old camera is turned back before it is let go. The angles then stand at 0, so the new
    // camera starts with no turn owed to it.
    if (Camera != camera) ForceResetToZero();
    Camera = camera;
    LookAt = lookAt;
    _settling = WaitForCamera();
}

// Interactable gates only OnDrag; Update goes on easing the camera meanwhile. It ends as true
// whatever it was before.
Task<> LobbyLookAround::WaitForCamera() {
    constexpr float kCameraTravelSeconds = 1;
    Interactable = false;
    co_await Delay(kCameraTravelSeconds);
    Interactable = true;
}

void LobbyLookAround::ForceResetToZero() {
    if (!LookAt || !Camera) return;
    _targetAngle = 0;
    TurnTo(0);
}

void LobbyLookAround::Update() {
    if (!LookAt || !Camera) return;
    if (!_isDragging) _targetAngle = 0;
    // Covers a share of the remaining way: at 10 a second and a frame of 0.02 s, a fifth, so 10
    // degrees released become 8, then 6.4.
    TurnTo(Lerp(_currentAngle, _targetAngle, Time::Delta() * LerpSmooth));
}

void LobbyLookAround::OnDrag(PointerEventData& event) {
    // The clamped sum is what is stored, so a drag past the limit builds up no excess and turning
    // back answers at once.
    if (Interactable) _targetAngle = Clamp(_targetAngle + event.Delta.x * Sensitivity, -MaxAngle, MaxAngle);
}

// Applies only the difference from the last angle, to position and rotation alike: going from 5 to
// 8 orbits the camera by 3 degrees about the point. _oldAngle must therefore change only together
// with the camera.
void LobbyLookAround::TurnTo(float angle) {
    _currentAngle = angle;
    if (angle == _oldAngle) return;
    const Quat turn = AngleAxis(angle - std::exchange(_oldAngle, angle), kUp);
    const Vec3 centre = LookAt->Position();
    Camera->SetPositionAndRotation(centre + turn * (Camera->Position() - centre), turn * Camera->Rotation());
}

void CamDragPanel::Describe(TypeBuilder<CamDragPanel>& type) {
    type.Base<Graphic>().Field("_populateMesh", &CamDragPanel::_populateMesh).Field("_camera", &CamDragPanel::_camera);
}

void CamDragPanel::Paint(Painter& painter) const {
    if (_populateMesh) painter.Fill({.Area = Rectangle().GetRect()}, {.Tint = GetColor()});
}

void CamDragPanel::OnDrag(PointerEventData& event) {
    constexpr float kPixelsPerDegree = 12;
    const Vec3 angles = EulerAngles(_camera->Rotation());
    const Vec2 turn = event.Delta / kPixelsPerDegree;
    // Dragging 24 pixels right adds 2 degrees of yaw. Roll is written as 0.
    _camera->SetRotation(Euler(angles.x - turn.y, angles.y + turn.x, 0));
}

void OrbitRotateDragPanel::Describe(TypeBuilder<OrbitRotateDragPanel>& type) {
    type.Field("_orbiTransform", &OrbitRotateDragPanel::_orbiTransform)
        .Field("_staticYRotationSpeed", &OrbitRotateDragPanel::_staticYRotationSpeed)
        .Field("_touchSensivityYaw", &OrbitRotateDragPanel::_touchSensivityYaw)
        .Field("_touchSensivityZaw", &OrbitRotateDragPanel::_touchSensivityZaw)
        .Field("_lerpSmooth", &OrbitRotateDragPanel::_lerpSmooth)
        .Field("_rangeZ", &OrbitRotateDragPanel::_rangeZ)
        .With(UnitsAttribute(UnitKind::degrees));
}

void OrbitRotateDragPanel::ResetRotationToDefault() {
    // Recorded once, on the first call, which later calls return to.
    if (!_defaultRotation) _defaultRotation = EulerAngles(_orbiTransform->LocalRotation());
    _orbiTransform->SetLocalRotation(Euler(*_defaultRotation));
    // Target and current are set together, or Update would ease away from the restored pose.
    _targetY = _currentY = _defaultRotation->y;
    // As a signed angle: read as 350, a slight tilt eased through almost a whole turn to come back into its range.
    _targetZ = _currentZ = DeltaAngle(0, _defaultRotation->z);
}

void OrbitRotateDragPanel::OnDrag(PointerEventData& event) {
    // Past half a turn the tilt axis faces the other way, so the sign flips: at a yaw of 270, 10
    // pixels up tilt by -3 degrees instead of 3.
    const float facing = Repeat(EulerAngles(_orbiTransform->LocalRotation()).y, 360) > 180 ? -1.0f : 1.0f;
    _targetY -= event.Delta.x * _touchSensivityYaw;
    _targetZ = Clamp(_targetZ + _touchSensivityZaw * event.Delta.y * facing, _rangeZ.x, _rangeZ.y);
}

void OrbitRotateDragPanel::Update() {
    constexpr float kTwoTurns = 720;
    if (!_isDragging && _staticYRotationSpeed > 0) {
        _targetZ = 0;
        _targetY += _staticYRotationSpeed;
    }
    if (_targetY > kTwoTurns) {
        _targetY = 0;
        // Two whole turns look the same, so a current 715 becomes -5 and eases on to 0 instead of
        // spinning all the way back.
        _currentY -= kTwoTurns;
    }
    _currentY = Lerp(_currentY, _targetY, Time::Delta() * _lerpSmooth);
    _currentZ = Lerp(_currentZ, _targetZ, Time::Delta() * _lerpSmooth);
    _orbiTransform->SetLocalRotation(Euler(EulerAngles(_orbiTransform->LocalRotation()).x, _currentY, _currentZ));
}

void ParabolaDragPanel::Describe(TypeBuilder<ParabolaDragPanel>& type) {
    type.Field("_step", &ParabolaDragPanel::_step)
        .Field("_sensitive", &ParabolaDragPanel::_sensitive)
        .Field("_devide", &ParabolaDragPanel::_devide)
        .Field("_smoothTime", &ParabolaDragPanel::_smoothTime)
        .Field("_transforms", &ParabolaDragPanel::_transforms);
}

void ParabolaDragPanel::SetPositionIndex(uint8_t index) {
    // Item 2 with a step of 140 gives -280, which puts that item at x = 0. OnIndexChange is sent
    // from Update, not here.
    _offset = -_step * index;
    LayOut();
}

void ParabolaDragPanel::OnDrag(PointerEventData& event) {
    _autoPosition = false;
    _offset += event.Delta.x * _sensitive;
}

void ParabolaDragPanel::OnEndDrag(PointerEventData&) {
    _autoPosition = true;
    // Snaps to the nearest item: -200 / 140 is about -1.43, rounds to -1 and gives -140.
    _targetPosition = RoundHalfEven(_offset / _step) * _step;
}

void ParabolaDragPanel::Update() {
    if (_transforms.empty()) return;  // an empty carousel would report a first item that it does not have
    if (_autoPosition) _offset = SmoothDamp(_offset, _targetPosition, _smoothVelocity, _smoothTime, Time::Delta());
    // Four items allow -420 to 0. The unsigned size() - 1 relies on the empty check above.
    _offset = Clamp(_offset, -_step * static_cast<float>(_transforms.size() - 1), 0);
    LayOut();
    const auto index = static_cast<uint8_t>(std::abs(RoundToInt(_offset / _step)));
    // Signals only a change; as _prevIndex starts at 0, resting on the first item from the start
    // sends nothing.
    if (std::exchange(_prevIndex, index) != index) OnIndexChange(index);
}

void ParabolaDragPanel::LayOut() {
    float x = _offset;
    for (const Handle<Object>& item : _transforms) {
        // The item at x = 0 has depth 0, and neighbours recede by the square: at 140, 19600 / 75
        // is about 261.
        item->SetLocalPosition({x, 0, x * x / _devide});
        x += _step;
    }
}

}  // namespace lobby_ui
