/*
 * Moves the camera along a straight, eased path in the space of a placed object, and turns offsets
 * along a shot into world offsets. Play first picks the side of the object with the fewer blocked
 * sight lines, then sets the camera once a frame until the time is up or the object is gone.
 */
#include "hud/kill_cam/camera_ride.h"

#include "engine/frame/time.h"
#include "engine/lifetime/scope_exit.h"
#include "engine/types/type_builder.h"
#include "hud/kill_cam/camera_framing.h"
#include "scene/camera/camera_controller.h"

namespace hud {
namespace {

constexpr int kSideSamples = 8;  // along the ride, for the choice of its side

// A side of 1 leaves the point as it is; -1 flips it across the object's up and forward plane.
Vec3 Mirrored(Vec3 point, float side) {
    return {point.x * side, point.y, point.z};
}

}  // namespace

void CameraRide::Describe(TypeBuilder<CameraRide>& type) {
    type.Field("Duration", &CameraRide::Duration)
        .Field("_from", &CameraRide::_from)
        .Field("_to", &CameraRide::_to)
        .Field("_lookFrom", &CameraRide::_lookFrom)
        .Field("_lookTo", &CameraRide::_lookTo);
}

Task<> CameraRide::Play(Handle<CameraRide> ride, Handle<CameraController> camera, CancellationToken cancel) {
    const ScopeExit strike([ride] {
        // The object may have gone first with its parent, so the handle is tested before it is
        // destroyed.
        if (ride) ride->Owner().Destroy();
    });
    ride->ChooseClearSide();
    // A set that goes with what it is fixed to, the killer's rifle, ends the ride there rather than the replay.
    for (float elapsed = 0; ride && elapsed < ride->Duration; elapsed += Time::UnscaledDelta()) {
        // Eases in and out: a quarter of the way through the time the share is about 0.16, and at
        // half time it is 0.5.
        const float share = glm::smoothstep(0.0f, ride->Duration, elapsed);
        camera->SetPositionAndLookAt(ride->CameraAt(share), ride->LookAt(share));
        co_await NextFrame(EPhase::Animation, cancel);
    }
}

Vec3 CameraRide::CameraAt(float share) const {
    return Owner().TransformPoint(Mirrored(Lerp(_from, _to, share), _side));
}

Vec3 CameraRide::LookAt(float share) const {
    return Owner().TransformPoint(Mirrored(Lerp(_lookFrom, _lookTo, share), _side));
}

void CameraRide::ChooseClearSide() {
    _side = 1;
    const int asWritten = BlockedSamples(1);
    // The mirrored side is tested only when the written one is blocked somewhere, and a tie keeps
    // the written one.
    if (asWritten > 0 && BlockedSamples(-1) < asWritten) _side = -1;
}

int CameraRide::BlockedSamples(float side) const {
    int blocked = 0;
    // Both ends count, so 8 steps give 9 samples, at shares 0, 0.125 and so on up to 1.
    for (int sample = 0; sample <= kSideSamples; ++sample) {
        const float share = static_cast<float>(sample) / kSideSamples;
        const Object& set = Owner();
        if (IsSightBlocked(set.TransformPoint(Mirrored(Lerp(_lookFrom, _lookTo, share), side)),
                           set.TransformPoint(Mirrored(Lerp(_from, _to, share), side))))
            ++blocked;
    }
    return blocked;
}

Vec3 ShotFrame::GetCameraOffset(Vec3 offset) const {
    const Vec3 shotDirZ = Normalized(Direction());
    const Vec3 shotDirX = glm::cross(shotDirZ, kUp);  // not normalised: a steep shot has a shorter side axis
    return offset.x * shotDirX + offset.y * kUp + offset.z * shotDirZ;
}

}  // namespace hud
