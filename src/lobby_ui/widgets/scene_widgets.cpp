/*
 * Small scene components that work independently of one another. Some turn their own object every
 * frame, one shows or hides another object, and one fits a camera's field of view to the screen's
 * shape. The slider needle is driven by its slider's event instead of a frame step. Each Describe
 * registers fields under the names given there.
 */
#include "lobby_ui/widgets/scene_widgets.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/slider.h"
#include "engine/frame/time.h"
#include "engine/types/type_builder.h"

namespace lobby_ui {

void FaceCamera::Describe(TypeBuilder<FaceCamera>& type) {
    type.Field("Inverted", &FaceCamera::Inverted).Field("FaceCameraPlane", &FaceCamera::FaceCameraPlane);
}

void FaceCamera::LateUpdate() {
    if (!_camera) return;
    const Object& eye = _camera->Owner();
    Vec3 toTarget = eye.Position() - Owner().Position();
    // Keeps only the part of the offset that lies along the view axis, so sideways distance no
    // longer tilts the object: with a forward of (0, 0, 1), an offset of (3, 0, -10) becomes (0,
    // 0, -10).
    if (FaceCameraPlane) toTarget = eye.Forward() * Dot(toTarget, eye.Forward());
    Owner().LookAt(Owner().Position() + (Inverted ? -toTarget : toTarget));
}

void Rotator::Describe(TypeBuilder<Rotator>& type) {
    type.Field("_axis", &Rotator::_axis).Field("_speed", &Rotator::_speed);
}

void Rotator::Update() {
    // Scaling by the frame time keeps the rate independent of the frame rate: 90 degrees a second
    // over a 0.02 s frame turns 1.8 degrees.
    Owner().SetLocalRotation(Owner().LocalRotation() * AngleAxis(_speed * Time::Delta(), _axis));
}

void SimpleUIRotator::Describe(TypeBuilder<SimpleUIRotator>& type) {
    type.Field("_rotateSpeed", &SimpleUIRotator::_rotateSpeed);
}

void RadialSliderHandle::Describe(TypeBuilder<RadialSliderHandle>& type) {
    type.Field("_rangeAngle", &RadialSliderHandle::_rangeAngle)
        .Field("_defaultAngle", &RadialSliderHandle::_defaultAngle)
        .Field("_invertValue", &RadialSliderHandle::_invertValue);
}

void RadialSliderHandle::Start() {
    Slider* slider = Owner().GetInParent<Slider>();
    if (!slider) return;
    slider->ValueChanged.Connect(this, &RadialSliderHandle::OnSliderValue);
    // Places the needle for the value the slider already has, without waiting for a change.
    OnSliderValue(slider->Value());
}

void RadialSliderHandle::OnSliderValue(float value) {
    // With a range of 90, a value of 0.25 adds 22.5 degrees along kForward, or 67.5 when inverted.
    Owner().SetLocalRotation(Euler(_defaultAngle + kForward * (_rangeAngle * (_invertValue ? 1 - value : value))));
}

void ActiveInHierarcyDependency::Describe(TypeBuilder<ActiveInHierarcyDependency>& type) {
    type.Field("_targetObject", &ActiveInHierarcyDependency::_targetObject)
        .Field("_dependencies", &ActiveInHierarcyDependency::_dependencies);
}

void ActiveInHierarcyDependency::Update() {
    // Empty handles count as hidden, and an empty list hides the target.
    _targetObject->SetActive(std::any_of(_dependencies.begin(), _dependencies.end(),
                                         [](const Object* other) { return other && other->ActiveInHierarchy(); }));
}

void CanvasScalerViewport::Describe(TypeBuilder<CanvasScalerViewport>& type) {
    type.Field("_camera", &CanvasScalerViewport::_camera)
        .Field("_referenceResolution", &CanvasScalerViewport::_referenceResolution)
        .Field("SetCamFieldOfView", &CanvasScalerViewport::SetCamFieldOfView)
        .Field("ReferenceFovVertical", &CanvasScalerViewport::ReferenceFovVertical)
        .Field("ReferenceFovHorizontal", &CanvasScalerViewport::ReferenceFovHorizontal);
}

void CanvasScalerViewport::OnEnable() {
    Canvas::SetReferenceResolution(_referenceResolution);
}

void CanvasScalerViewport::OnDisable() {
    // Withdraws only its own resolution; a different one set in the meantime stays.
    if (Canvas::ReferenceResolution() == _referenceResolution) Canvas::SetReferenceResolution({});
}

void CanvasScalerViewport::Update() {
    if (!SetCamFieldOfView || !_camera) return;
    const float aspect = _camera->Aspect();
    const float halfWidth = std::tan(ReferenceFovHorizontal / 2 * kDegToRad);
    const bool matchesHeight = _referenceResolution.x / _referenceResolution.y <= aspect;
    // Both branches meet at the reference shape: 16:9 gives 25 degrees vertically either way. A
    // 4:3 screen keeps the horizontal angle instead, which needs about 32.9 degrees vertically.
    _camera->FieldOfView = matchesHeight ? ReferenceFovVertical : 2 * std::atan(halfWidth / aspect) * kRadToDeg;
}

}  // namespace lobby_ui
