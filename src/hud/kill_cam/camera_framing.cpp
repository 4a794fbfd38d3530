#include "hud/kill_cam/camera_framing.h"

#include <algorithm>
#include <array>
#include <span>

#include "battle/map/surface.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace hud {
namespace {

constexpr float kWallGap = 0.2f;     // metres between a pulled-in camera and what it would stand behind
constexpr float kNearEnough = 1.5f;  // metres: a camera pulled in no nearer than this still frames a body
constexpr float kTightSmoothTime = 0.4f;
constexpr size_t kHitsAtOnce = 16;  // a sight line rarely crosses more bodies than this before the scenery
// Shares of half the field of view, off the middle of the picture
constexpr float kMiddle = 0.5f;
constexpr float kFrame = 0.75f;

/// The other ways round the subject that a blocked camera tries, in degrees: a turn about the vertical, then a rise.
constexpr struct {
    float Turn, Rise;
} kSteps[] = {{0, 0}, {0, 30}, {40, 0}, {-40, 0}, {40, 30}, {-40, 30}, {0, 60}, {90, 0}, {-90, 0}};

bool IsScenery(const engine::RaycastHit& hit) {
    return hit.Collider && !hit.Collider->AttachedRigidbody();
}

/// The distance to the first collider of the fixed scenery that passes `filter`; allocates nothing unless the line
/// crosses more bodies than the buffer holds before it.
std::optional<float> FirstScenery(const Ray& line, float length, const engine::PhysicsFilter& filter) {
    std::array<engine::RaycastHit, kHitsAtOnce> hits;
    const int count = engine::Physics::RaycastNonAlloc(line, hits, length, filter);
    const auto found = std::span(hits).first(static_cast<size_t>(count));
    if (const auto hit = std::ranges::find_if(found, IsScenery); hit != found.end()) return hit->Distance;
    if (found.size() < hits.size()) return {};
    // Only bodies among the first hits: the scenery may still stand further along, past them.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(line, length, filter)) {
        if (IsScenery(hit)) return hit.Distance;
    }
    return {};
}

/// How far along the line the fixed scenery, or a screen round drawn scenery, first stands, if it stands there at all.
std::optional<float> FirstBlock(Vec3 from, Vec3 to) {
    const float length = Distance(from, to);
    if (length <= 0) return {};
    const Ray line{from, (to - from) / length};
    engine::PhysicsFilter screens(BattleLayers::kScreensMask);
    screens.HitTriggers = true;
    std::optional<float> first;
    for (const engine::PhysicsFilter& filter : {engine::PhysicsFilter(BattleLayers::kObstaclesMask), screens}) {
        if (const auto block = FirstScenery(line, length, filter)) first = std::min(first.value_or(*block), *block);
    }
    return first;
}

}  // namespace

bool IsSightBlocked(Vec3 from, Vec3 to) {
    return FirstBlock(from, to).has_value();
}

Vec3 ClearViewpoint(Vec3 subject, Vec3 wanted) {
    const Vec3 line = wanted - subject;
    const float distance = Length(line);
    const float enough = std::min(distance, kNearEnough);
    Vec3 best = wanted;
    float bestReach = -1;
    for (const auto& step : kSteps) {
        const Vec3 turned = AngleAxis(step.Turn, kUp) * line;
        const Vec3 way = Normalized(AngleAxis(step.Rise, Cross(turned, kUp)) * turned);
        const auto block = FirstBlock(subject, subject + way * distance);
        const float reach = block ? std::max(*block - kWallGap, 0.0f) : distance;
        if (reach >= enough) return subject + way * reach;
        if (reach > bestReach) {
            best = subject + way * reach;
            bestReach = reach;
        }
    }
    return best;
}

void BodyFollow::Step(Vec3 body, float rise, float delta, float fieldOfView, std::span<const Vec3> parts) {
    const float halfView = fieldOfView / 2;
    const bool isOffMiddle = Angle(_lookAt - _position, body - _position) > halfView * kMiddle;
    _lookAt = SmoothDamp(_lookAt, body, _velocity, isOffMiddle ? std::min(_smoothTime, kTightSmoothTime) : _smoothTime,
                         delta);

    const Vec3 risen = _position + kUp * rise;
    const auto seesAll = [&](Vec3 eye) {
        return !IsSightBlocked(body, eye) &&
               std::none_of(parts.begin(), parts.end(), [eye](Vec3 part) { return IsSightBlocked(part, eye); });
    };
    if (seesAll(risen)) {
        _position = risen;
    } else if (IsSightBlocked(body, _position)) {
        _position = ClearViewpoint(body, risen);
    }

    // However late the look, the body stays in the picture.
    const Vec3 look = _lookAt - _position, toBody = body - _position;
    const float off = Angle(look, toBody);
    const float limit = halfView * kFrame;
    if (off > limit) {
        const Quat back = Slerp(Quat(), FromToRotation(toBody, look), limit / off);
        _lookAt = _position + back * Normalized(toBody) * (Length(look) > 0 ? Length(look) : Length(toBody));
    }
}

}  // namespace hud
