#include "hud/kill_cam/camera_ride.h"

#include "engine/frame/time.h"
#include "engine/lifetime/scope_exit.h"
#include "engine/types/type_builder.h"
#include "scene/camera/camera_controller.h"

namespace hud {

void CameraRide::Describe(TypeBuilder<CameraRide>& type) {
    type.Field("Duration", &CameraRide::Duration)
        .Field("_from", &CameraRide::_from)
        .Field("_to", &CameraRide::_to)
        .Field("_lookFrom", &CameraRide::_lookFrom)
        .Field("_lookTo", &CameraRide::_lookTo);
}

Task<> CameraRide::Play(Handle<CameraRide> ride, Handle<CameraController> camera) {
    const ScopeExit strike([ride] {
        if (ride) ride->Owner().Destroy();
    });
    for (float elapsed = 0; elapsed < ride->Duration; elapsed += Time::UnscaledDelta()) {
        const float share = glm::smoothstep(0.0f, ride->Duration, elapsed);
        const Object& set = ride->Owner();
        camera->SetPositionAndLookAt(set.TransformPoint(Lerp(ride->_from, ride->_to, share)),
                                     set.TransformPoint(Lerp(ride->_lookFrom, ride->_lookTo, share)));
        co_await NextFrame(EPhase::Animation);
    }
}

Vec3 ShotFrame::GetCameraOffset(Vec3 offset) const {
    const Vec3 along = Normalized(Direction());
    return offset.x * glm::cross(along, kUp) + offset.y * kUp + offset.z * along;
}

}  // namespace hud
