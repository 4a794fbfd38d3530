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
    /// Each event goes to the pad of the half of the screen where it falls.
    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

private:
    /// One pad's parts and state.
    struct Pad {
        Handle<RectTransform>& Container;
        Handle<RectTransform>& Joystick;
        float& X;
        float& Y;
        bool& IsActive;
    };

    Pad LeftPad() { return {Container, Joystick, MoveHorisontal_X, MoveHorisontal_Y, isLeftJoysticActive}; }
    Pad RightPad() {
        return {ContainerRight, JoystickRight, RotateHorisontal_X, RotateHorisontal_Y, isRightJoysticActive};
    }
    Pad PadOf(const PointerEventData& event);
    void Fly(Vec2 move);
    void Turn(Vec2 turn);
    void Deflect(Pad pad, Vec2 deflection) const;
    void ShowGroup(size_t index, bool shown);

    Handle<Text> _fpsText, _textGroupName, _textFOV;
    Handle<RectTransform> Container, Joystick;            // the left pad, which moves
    Handle<RectTransform> ContainerRight, JoystickRight;  // the right one, which turns
    Handle<Object> gCamera;
    std::vector<Handle<Object>> listObjectsGroups;
    float fUpdateTimer = 1;  // s between readouts
    float fUpdateCurrentTime = 0;
    float JoysticVisualDist = 100;
    float CameraMoveSpeed = 10;                            // m/s
    float CameraRotateSpeed = 2;                           // degrees a second
    float MoveHorisontal_X = 0, MoveHorisontal_Y = 0;      // -1 to 1
    float RotateHorisontal_X = 0, RotateHorisontal_Y = 0;  // -1 to 1
    bool isLeftJoysticActive = false, isRightJoysticActive = false;
    float fNewSpeedMultiplayer = 0.5f;
    float fCameraFov = 100;
    int32_t intObjectGroupCounter = 0;  // groups hidden so far
};

/// Only records whether it is held.
class CamForTestJoysticButton final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    void OnPointerDown(PointerEventData&) override { Pressed = true; }
    void OnPointerUp(PointerEventData&) override { Pressed = false; }

    bool Pressed = false;
};

}  // namespace tools
