#include "support/views/aiming.h"

#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "support/engine/player_hands.h"

namespace scene {

bool TurnTowards(PlayerController& player, Vec3 point, float within) {
    constexpr float kPixelsPerDegreeAndFov = 500;  // less than it takes, so that it closes in without overshooting
    const Vec3 wanted = EulerAngles(LookRotation(point - player.CameraPosition()));
    const Vec3 seen = EulerAngles(LookRotation(player.Forward()));
    const Vec2 turn{DeltaAngle(seen.y, wanted.y), -DeltaAngle(seen.x, wanted.x)};
    MoveMouseBy(turn * kPixelsPerDegreeAndFov / player.MainCamera().FieldOfView);
    return Length(turn) < within;
}

}  // namespace scene
