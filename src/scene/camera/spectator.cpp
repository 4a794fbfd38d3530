/*
 * Flies a camera rig by keyboard and mouse: input moves two target vectors, position and Euler
 * angles, and the rig takes their eased current values. Enable must run before Update, as it seeds
 * both vectors from the rig's pose and saves the HUD, post-processing and depth-of-field states
 * that Disable puts back. The chosen speeds and glide outlast a Disable, because Enable fills them
 * only while they are zero.
 */
#include "scene/camera/spectator.h"

#include "engine/input/input.h"
#include "engine/types/type_builder.h"
#include "hud/screen/player_ui.h"
#include "scene/camera/player_controller.h"

namespace scene {
namespace {

constexpr float kLeastSmoothing = 0.1f;  // seconds
constexpr float kSettingStep = 0.02f;
constexpr float kFocusStep = 0.005f;
// The mouse is read in pixels, where a mouse axis counts a tenth of one: so many degrees a pixel at the widest view.
constexpr float kDegreesPerPixel = 0.1f;
constexpr float kFovPerNotch = 2;
constexpr float kNarrowestFov = 4;
constexpr float kWidestFov = 60;

/// 1 while the first key is held, else -1 while the second is.
float KeyAxis(Key more, Key less) {
    return Input::IsHeld(more) ? 1.0f : -static_cast<float>(Input::IsHeld(less));
}

}  // namespace

void SmoothVector3::Update() {
    // Unscaled time keeps the camera moving while the game clock is stopped. The floor applies
    // here only, so the default move smoothing of 0.05 acts as 0.1 while Smooth keeps its own
    // value.
    Current = SmoothDamp(Current, Target, _velocity, std::max(Smooth, kLeastSmoothing), Time::UnscaledDelta());
}

void Spectator::Describe(TypeBuilder<Spectator>& type) {
    type.Field("_moveSpeeds", &Spectator::_moveSpeeds)
        .Field("_rotateSpeedMinMax", &Spectator::_rotateSpeedMinMax)
        .Field("_defaultMoveSmoothValue", &Spectator::_defaultMoveSmoothValue)
        .Field("_defaultRotSmoothValue", &Spectator::_defaultRotSmoothValue)
        .Field("_moveSmoothMinMax", &Spectator::_moveSmoothMinMax);
}

void Spectator::Enable(PlayerController& player) {
    Object& hud = player.PlayerUI()->Owner();
    _savedPlayerUIEnabled = hud.ActiveSelf();
    hud.SetActive(false);
    _savedPostProcessEnabled = std::exchange(player.MainCamera().PostProcessing, true);
    _savedDepthOfFieldEnabled = std::exchange(DepthOfFieldEnabled, true);

    if (_speedRotation == 0) _speedRotation = _rotateSpeedMinMax.x;
    // Throws when fewer than three move speeds are set.
    if (_speedMove == 0) _speedMove = _moveSpeeds.at(2);
    if (_moveSmoothValue == 0) _moveSmoothValue = _defaultMoveSmoothValue;
    const Vec3 position = player.Owner().Position(), angles = EulerAngles(player.Owner().Rotation());
    // Current and target start equal and the omitted velocity is zero, so no drift is left from an
    // earlier flight.
    _spectPosition = {position, position};
    _spectRotation = {angles, angles, _defaultRotSmoothValue};
}

void Spectator::Disable(PlayerController& player) {
    player.PlayerUI()->Owner().SetActive(_savedPlayerUIEnabled);
    player.MainCamera().PostProcessing = _savedPostProcessEnabled;
    DepthOfFieldEnabled = _savedDepthOfFieldEnabled;
}

void Spectator::Update(PlayerController& player) {
    constexpr size_t kSpeedKeys = 9;
    Object& rig = player.Owner();
    float& fov = player.MainCamera().FieldOfView;
    FocalLength += -KeyAxis(Key::I, Key::O) * kFocusStep;
    for (size_t index = 0; index < std::min(_moveSpeeds.size(), kSpeedKeys); ++index) {
        if (Input::WentDown(static_cast<Key>(static_cast<size_t>(Key::Digit1) + index)))
            _speedMove = _moveSpeeds[index];
    }
    const Vec3 move(-KeyAxis(Key::A, Key::D), KeyAxis(Key::Q, Key::E), KeyAxis(Key::W, Key::S));
    _spectPosition.Target += rig.Rotation() * move * _speedMove;

    // Scaled by the view angle, so that aiming gets finer when zoomed in: 100 pixels turn 10
    // degrees at 60 but 1 degree at 6. Keypad turns are not scaled this way.
    const Vec2 mouse = Input::MouseDelta() * (kDegreesPerPixel * fov / kWidestFov);
    const Vec3 turn(-KeyAxis(Key::Keypad8, Key::Keypad2), -KeyAxis(Key::Keypad4, Key::Keypad6),
                    KeyAxis(Key::Keypad1, Key::Keypad3));
    _spectRotation.Target += Vec3(-mouse.y, mouse.x, 0) + turn * _speedRotation;
    _speedRotation = Clamp(_speedRotation + -KeyAxis(Key::KeypadMinus, Key::KeypadPlus) * kSettingStep,
                           _rotateSpeedMinMax.x, _rotateSpeedMinMax.y);
    if (Input::WentDown(Key::R)) _spectRotation.Target.z = 0;
    fov = Clamp(fov - kFovPerNotch * Input::WheelDelta().y, kNarrowestFov, kWidestFov);

    // L switches between the default and the least glide, 0.05 and 1 unless the fields are set
    // otherwise. Control adjusts only while gliding, and with these values the lower clamp of 1
    // stays above the default, so adjusting cannot end the glide.
    const bool glides = _moveSmoothValue > _defaultMoveSmoothValue;
    if (Input::WentDown(Key::L)) {
        _moveSmoothValue = glides ? _defaultMoveSmoothValue : _moveSmoothMinMax.x;
    } else if (glides && Input::IsHeld(Key::Control)) {
        _moveSmoothValue = Clamp(_moveSmoothValue + -KeyAxis(Key::Minus, Key::Equals) * kSettingStep,
                                 _moveSmoothMinMax.x, _moveSmoothMinMax.y);
    }

    _spectPosition.Smooth = _moveSmoothValue;
    _spectRotation.Smooth = _defaultRotSmoothValue;
    _spectPosition.Update();
    _spectRotation.Update();
    rig.SetPositionAndRotation(_spectPosition.Current, Euler(_spectRotation.Current));
}

}  // namespace scene
