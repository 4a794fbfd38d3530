#pragma once

#include "engine/scene/component.h"
#include "engine/scene/instantiate.h"
#include "hud/layer.h"

namespace scene {
class CameraController;
}

namespace hud {

/// A scripted move of the camera past its own object, in that object's space and in real time.
class CameraRide final : public Component {
public:
    static void Describe(TypeBuilder<CameraRide>& type);

    /// Its object goes when the ride ends, or is dropped.
    static Task<> Play(Handle<CameraRide> ride, Handle<CameraController> camera);

    float Duration = 2;  // seconds

private:
    Vec3 _from, _to;
    Vec3 _lookFrom, _lookTo;
};

/// The axes of a shot, in which the kill-cam's offsets are given: x to the side, y up, z along the flight.
struct ShotFrame {
    Vec3 Direction() const { return Target - Origin; }
    Vec3 GetCameraOffset(Vec3 offset) const;

    Vec3 Origin;
    Vec3 Target;
};

}  // namespace hud
