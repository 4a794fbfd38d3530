#pragma once

#include "engine/canvas/events/pointer_events.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/tasks/task.h"
#include "lobby_ui/layer.h"

namespace lobby_ui {

/// A drag over its rectangle swings a camera round a point; it springs back on release.
class LobbyLookAround final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    static void Describe(TypeBuilder<LobbyLookAround>& type);

    /// Takes no drags until the camera has had time to get there.
    void SetUp(Object* camera, Object& lookAt);
    void ForceResetToZero();

    void Update() override;
    void OnDisable() override { _isDragging = false; }
    void OnBeginDrag(PointerEventData&) override { _isDragging = true; }
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData&) override { _isDragging = false; }

    Handle<Object> LookAt;
    Handle<Object> Camera;
    float Sensitivity = 1;  // degrees a pixel
    float MaxAngle = 15;
    float LerpSmooth = 10;  // a second
    bool Interactable = true;

private:
    Task<> WaitForCamera();
    void TurnTo(float angle);

    float _targetAngle = 0, _currentAngle = 0;
    float _oldAngle = 0;  // the angle that the camera has been turned to
    bool _isDragging = false;
    Task<> _settling;
};

/// An unseen surface whose drags turn a camera where it stands.
class CamDragPanel final : public Graphic,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IBeginDragHandler,
                           public IDragHandler {
public:
    static void Describe(TypeBuilder<CamDragPanel>& type);

    // A press, a release and the start of a drag are taken, and do nothing.
    void OnPointerDown(PointerEventData&) override {}
    void OnPointerUp(PointerEventData&) override {}
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& event) override;
    void Paint(Painter& painter) const override;

private:
    bool _populateMesh = false;  // shows its area
    Handle<Object> _camera;
};

/// The turntable of a model: drags turn and tilt it, and left alone it may spin.
class OrbitRotateDragPanel final : public Component,
                                   public IBeginDragHandler,
                                   public IDragHandler,
                                   public IEndDragHandler {
public:
    static void Describe(TypeBuilder<OrbitRotateDragPanel>& type);

    Object& OrbitTransform() const { return *_orbiTransform; }
    /// To the rotation that it had at the first reset.
    void ResetRotationToDefault();

    void Awake() override { ResetRotationToDefault(); }
    void Update() override;
    void OnBeginDrag(PointerEventData&) override { _isDragging = true; }
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData&) override { _isDragging = false; }

private:
    Handle<Object> _orbiTransform;
    float _staticYRotationSpeed = 0;  // degrees a frame
    float _touchSensivityYaw = 0.3f;  // both in degrees a pixel
    float _touchSensivityZaw = 0.3f;
    float _lerpSmooth = 10;
    Vec2 _rangeZ{-15, 15};

    std::optional<Vec3> _defaultRotation;
    float _targetY = 0, _targetZ = 0;
    float _currentY = 0, _currentZ = 0;
    bool _isDragging = false;
};

/// A carousel of objects on a parabola, which settles on one of them after a drag.
class ParabolaDragPanel final : public Component, public IDragHandler, public IEndDragHandler {
public:
    static void Describe(TypeBuilder<ParabolaDragPanel>& type);

    void SetPositionIndex(uint8_t index);

    void Update() override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData&) override;

    Signal<uint8_t> OnIndexChange;

private:
    void LayOut();

    float _step = 140;
    float _sensitive = 0.1f;
    float _devide = 75;  // the greater, the flatter the curve
    float _smoothTime = 0.5f;
    std::vector<Handle<Object>> _transforms;

    float _offset = -100;
    float _targetPosition = 0;
    float _smoothVelocity = 0;
    bool _autoPosition = false;
    uint8_t _prevIndex = 0;
};

}  // namespace lobby_ui
