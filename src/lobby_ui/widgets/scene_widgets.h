#pragma once

#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "lobby_ui/layer.h"

namespace lobby_ui {

/// Turns its object towards the main camera.
class FaceCamera final : public Component {
public:
    static void Describe(TypeBuilder<FaceCamera>& type);

    void Start() override { _camera = Camera::Main(); }
    void LateUpdate() override;

    bool Inverted = false;
    /// Stands parallel to the picture instead of looking at the lens.
    bool FaceCameraPlane = false;

private:
    Handle<Camera> _camera;
};

/// Turns its object at a steady rate.
class Rotator final : public Component {
public:
    static void Describe(TypeBuilder<Rotator>& type);

    void Update() override;

private:
    Vec3 _axis = kUp;
    float _speed = 0;  // degrees a second
};

/// Turns its object by the same angles in every frame.
class SimpleUIRotator final : public Component {
public:
    static void Describe(TypeBuilder<SimpleUIRotator>& type);

    void LateUpdate() override { Owner().SetLocalRotation(Owner().LocalRotation() * Euler(_rotateSpeed)); }

private:
    Vec3 _rotateSpeed;
};

/// A needle for the nearest slider at or above it.
class RadialSliderHandle final : public Component {
public:
    static void Describe(TypeBuilder<RadialSliderHandle>& type);

    void Start() override;
    /// From 0 to 1.
    void OnSliderValue(float value);

private:
    float _rangeAngle = 90;
    Vec3 _defaultAngle{180, 0, 0};
    bool _invertValue = false;
    // No editor plays the scene here, so the handle has no editor preview to switch on or a value to preview with.
};

/// Shows an object while any of some others is shown.
class ActiveInHierarcyDependency final : public Component {
public:
    static void Describe(TypeBuilder<ActiveInHierarcyDependency>& type);

    void Update() override;

private:
    Handle<Object> _targetObject;
    std::vector<Handle<Object>> _dependencies;
};

/// Widens a camera's view on a screen that is narrower than the reference, so that nothing is lost at the sides.
class CanvasScalerViewport final : public Component {
public:
    static void Describe(TypeBuilder<CanvasScalerViewport>& type);

    /// The screens are fitted to its reference resolution while it is enabled.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool SetCamFieldOfView = true;
    float ReferenceFovVertical = 25;
    float ReferenceFovHorizontal = 43.026f;

private:
    Handle<Camera> _camera;
    Vec2 _referenceResolution{1280, 720};
};

}  // namespace lobby_ui
