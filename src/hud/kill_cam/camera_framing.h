#pragma once

// Keeps what the kill-cam watches in its picture: out from behind the walls, and within the frame while it falls.

#include <span>

#include "engine/math/math.h"
#include "hud/layer.h"

namespace hud {

/// A spot near `wanted` from which nothing of the map hides `subject`: `wanted` itself when the line is clear, else
/// nearer along that line, or the same distance off with a step up or to a side. The map's screens round drawn-only
/// scenery count; bodies and other moving things, and trigger zones, do not.
Vec3 ClearViewpoint(Vec3 subject, Vec3 wanted);
/// Whether the fixed scenery, or a screen, stands between the two points.
bool IsSightBlocked(Vec3 from, Vec3 to);

/// A camera that rises slowly and turns after a body with a smoothed look. Its look tightens once the body leaves the
/// middle of the picture and never lets it out of the picture; a rise that would take the body, or one of its parts,
/// out of sight is not made, and a camera that has lost the body moves to a spot that sees it.
class BodyFollow {
public:
    BodyFollow(Vec3 position, Vec3 lookAt, float smoothTime)
        : _position(position), _lookAt(lookAt), _smoothTime(smoothTime) {}

    /// `fieldOfView` is the camera's vertical one, in degrees. `parts` are further points of the body, such as its
    /// head, that stay in sight as the camera rises: a lying body's middle may be in the open while its head is not.
    void Step(Vec3 body, float rise, float delta, float fieldOfView, std::span<const Vec3> parts = {});

    Vec3 Position() const { return _position; }
    Vec3 LookAt() const { return _lookAt; }

private:
    Vec3 _position;
    Vec3 _lookAt;
    Vec3 _velocity;  // zero: the engine builds vectors zeroed
    float _smoothTime;
};

}  // namespace hud
