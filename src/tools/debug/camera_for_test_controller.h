#pragma once

#include "engine/canvas/events/pointer_events.h"
#include "engine/canvas/layout/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "tools/layer.h"

namespace tools {

/// Flies a camera through a scene, by two pads, the keys or the mouse buttons, and hides groups of objects one after
/// another to show what each costs.
class CameraForTestController final : public Component,
                                      public IPointerDownHandler,
                                      public IPointerUpHandler,
                                      public IDragHandler {
public:
    static void Describe(TypeBuilder<CameraForTestController>& type);

    void CameraSpeed(float multiplier) { fNewSpeedMultiplayer = multiplier; }
    void CameraFov(float share);
    void DisableObjectsGroup();
    void RevertDisableObjectsGroup();
    void EnableObjectGroups();

    void Update() override;
    /// A pointer keeps the pad of the half where it went down.
    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

private:
    struct Pad {
        static void Describe(TypeBuilder<Pad>& type);

        Handle<RectTransform> Container;
        Handle<RectTransform> Joystick;
        Vec2 Deflection;  // -1 to 1
    };

    Pad* PadOf(const PointerEventData& event);
    void Deflect(Pad& pad, Vec2 deflection) const;
    void ShowGroup(size_t index, bool shown);

    Handle<Text> _fpsText, _textGroupName, _textFOV;
    Pad _movePad, _turnPad;
    Handle<Object> gCamera;
    std::vector<Handle<Object>> listObjectsGroups;
    float fUpdateTimer = 1;  // s between readouts
    float JoysticVisualDist = 100;
    float CameraMoveSpeed = 10;   // m/s
    float CameraRotateSpeed = 2;  // degrees a second
    float fNewSpeedMultiplayer = 0.5f;
    float fCameraFov = 100;

    float _untilReadout = 0;
    size_t _hiddenGroups = 0;
    std::map<int, Pad*> _padsByPointer;
};

/// Only records whether it is held.
class CamForTestJoysticButton final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    void OnPointerDown(PointerEventData&) override { Pressed = true; }
    void OnPointerUp(PointerEventData&) override { Pressed = false; }

    bool Pressed = false;
};

}  // namespace tools
