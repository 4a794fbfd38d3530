#pragma once

#include "engine/scene/component.h"
#include "engine/scene/instantiate.h"
#include "hud/layer.h"

namespace scene {
class CameraController;
}

namespace hud {

/// A scripted move of the camera past its own object, in that object's space and in real time. A ride that a wall
/// would hide on its own side is played mirrored, on the other side of its object.
class CameraRide final : public Component {
public:
    static void Describe(TypeBuilder<CameraRide>& type);

    /// Its object goes when the ride ends, or is dropped or cancelled: a cancelled ride's prop would otherwise stay in
    /// the battle after the kill-cam has closed.
    static Task<> Play(Handle<CameraRide> ride, Handle<CameraController> camera, CancellationToken cancel = {});

    /// Where the camera stands and what it looks at, in the world, at that share of the ride.
    Vec3 CameraAt(float share) const;
    Vec3 LookAt(float share) const;
    /// Plays the ride on the side of its object from which the scenery hides least of it.
    void ChooseClearSide();

    float Duration = 2;  // seconds

private:
    int BlockedSamples(float side) const;

    Vec3 _from, _to;
    Vec3 _lookFrom, _lookTo;
    float _side = 1;  // -1 plays the ride mirrored across its object's up and forward axes
};

/// The axes of a shot, in which the kill-cam's offsets are given: x to the side, y up, z along the flight.
struct ShotFrame {
    Vec3 Direction() const { return Target - Origin; }
    Vec3 GetCameraOffset(Vec3 offset) const;

    Vec3 Origin;  // the shot's origin, at the rifle's shoot point
    Vec3 Target;  // the shoot target, at the victim's head
};

}  // namespace hud
