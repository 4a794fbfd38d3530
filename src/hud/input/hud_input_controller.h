#pragma once

#include "battle/ids/shoot_ids.h"
#include "engine/math/curve.h"
#include "hud/layer.h"
#include "ui/binding/bindable_behaviour.h"

namespace battle {
class InputData;
}

namespace hud {

class Hud;

/// Turns the HUD's buttons and gestures into orders in the pawn's input. Without a pawn nothing happens, and an order
/// to move is lost while the move cooldown runs.
class HudInputController final : public APropertyBindableBehaviour {
public:
    static constexpr int kNoFinger = -7;

    static void Describe(TypeBuilder<HudInputController>& type);

    /// The pawn's orders for this frame; null without a pawn.
    InputData* Orders() const;

    /// Fires, or in cover leaves it.
    void DoUse();
    void Reload();
    void ToggleAim();

    void GoLeft();
    void GoRight();
    void GoToPoint(ShootGroupId group);
    /// To any free point.
    void QuickGo();
    /// To the group that lies where the source's draggable circle has been pulled.
    void GoInDirection(Object& source);

    /// The HUD's zoom slider. Writing it is a pinch, which may also begin or end aiming.
    float OpticalZoom() const;
    void SetOpticalZoom(float value);
    float CamScale() const { return OpticalZoom(); }
    void SetCamScale(float value) { SetOpticalZoom(value); }

    // The first finger down is the use finger, and the first that drags looks.
    void OnFingerDown(int fingerindex, Vec2 fingerpos);
    void OnFingerDragBegin(int fingerindex, Vec2 fingerpos);
    void OnFingerDragMove(int fingerindex, Vec2 fingerpos, Vec2 delta);
    void OnFingerUp(int fingerindex, Vec2 /*fingerpos*/, float /*timehelddown*/) { ResetFingers(fingerindex); }
    void ResetFingers(int fingerindex);
    void OnReleaseAllFingers();
    void ResetInput();

    bool IsWalk() const { return _isWalking; }
    void SetIsWalk(bool walks);

    void Update() override;
    void OnDisable() override { ResetInput(); }

    /// Like the walk flag and the direction buttons, it is kept and orders nothing: characters move between points.
    Vec2 MoveVector;

private:
    enum class EDirection : uint8_t { Right, Left, Forward, Back, Up, Down };

    template <void (InputData::*request)(bool)>
    void Request();
    template <EDirection direction>
    void Hold(bool state);
    InputData* MoveOrders() const;
    void ZoomInBy(float step);
    void ZoomOutBy(float step);
    float LookSpeed() const;

    Handle<Hud> _playerHud;
    float _smoothZoomSpeed = 10;  // magnifications a second
    // The look stick, as the player's settings have it each frame.
    float _stickInnerRadius = 200, _stickOuterRadius = 400;  // pixels from where the look began
    float _stickInnerSpeed = 1, _stickOuterSpeed = 3;
    float _stickKZoomSpeed = 0.5f;  // at full zoom
    AnimationCurve _kDragSpeed = AnimationCurve::Linear(0, 0, 1, 1);
    float _deltaPixels = 0;  // that a finger must move before it looks

    int _useFingerId = kNoFinger;
    int _lookFingerId = kNoFinger;
    bool _isLooking = false;
    bool _isFirstLook = false;  // where the look began is still to be taken
    Vec2 _lastFingerPos;
    Vec2 _startLookFingerPos;
    bool _isReadyForAimOff = false;  // all fingers were lifted at the least zoom
    uint8_t _moveInput = 0;          // a bit for each way along the ground
    uint8_t _moveVerticalInput = 0;  // a bit for up and one for down
    uint8_t _actionInput = 0;        // a bit for each held action; no control of ours holds one
    bool _isWalking = false;
};

}  // namespace hud
