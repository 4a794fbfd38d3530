#include "battle/hit_boxes/geometry.h"

#include <cmath>
#include <limits>

namespace battle::simple_cast {
namespace {

/// Where a ray enters a sphere; negative when that lies behind its origin.
std::optional<float> EnterSphere(Vec3 origin, Vec3 direction, Vec3 center, float radius) {
    const Vec3 offset = origin - center;
    const float along = Dot(direction, offset);
    // Measured from the closest point: subtracting two squared distances would lose a head at 200 m to rounding.
    const Vec3 closest = offset - direction * along;
    const float depth = radius * radius - SqrLength(closest);
    if (!(depth > 0)) return std::nullopt;
    return -along - std::sqrt(depth);
}

std::optional<float> Ahead(std::optional<float> distance) {
    return distance && *distance >= 0 ? distance : std::nullopt;
}

}  // namespace

Segment::Segment(Vec3 from, Vec3 to) : P0(from), P1(to), Length(Distance(from, to)) {
    Direction = Length > 0 ? (to - from) / Length : Vec3(0);
}

bool AxisAlignedBox::Meets(const Segment& segment) const {
    const auto distance = IntersectBox(segment.P0, segment.Direction, *this);
    return distance && *distance <= segment.Length;
}

std::optional<float> IntersectSphere(Vec3 origin, Vec3 direction, Vec3 center, float radius) {
    if (Distance(origin, center) <= radius) return 0.0f;
    return Ahead(EnterSphere(origin, direction, center, radius));
}

std::optional<float> IntersectBox(Vec3 origin, Vec3 direction, const AxisAlignedBox& box) {
    float enter = 0;
    float leave = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        const float toMin = box.Min[axis] - origin[axis];
        const float toMax = box.Max[axis] - origin[axis];
        if (direction[axis] == 0) {
            if (toMin > 0 || toMax < 0) return std::nullopt;
            continue;
        }
        const float first = toMin / direction[axis];
        const float second = toMax / direction[axis];
        enter = std::max(enter, std::min(first, second));
        leave = std::min(leave, std::max(first, second));
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

std::optional<float> IntersectCapsule(Vec3 origin, Vec3 direction, Vec3 a, Vec3 b, float radius) {
    // The quadratic subtracts squared distances, which single precision cannot do for an arm at rifle range.
    const glm::dvec3 axis = glm::dvec3(b) - glm::dvec3(a);
    const glm::dvec3 offset = glm::dvec3(origin) - glm::dvec3(a);
    const glm::dvec3 heading = glm::normalize(glm::dvec3(direction));
    const double axisSquared = glm::dot(axis, axis);
    const double axisHeading = glm::dot(axis, heading);
    const double axisOffset = glm::dot(axis, offset);

    const double square = axisSquared - axisHeading * axisHeading;
    // Along the axis the quadratic has no square term, and dividing by it would give no number: only a cap is met.
    if (square <= 0) return Ahead(EnterSphere(origin, direction, axisHeading > 0 ? a : b, radius));

    const double linear = axisSquared * glm::dot(heading, offset) - axisOffset * axisHeading;
    const double constant = axisSquared * (glm::dot(offset, offset) - radius * radius) - axisOffset * axisOffset;
    const double discriminant = linear * linear - square * constant;
    if (!(discriminant >= 0)) return std::nullopt;

    const double distance = (-linear - std::sqrt(discriminant)) / square;
    const double height = axisOffset + distance * axisHeading;
    if (height > 0 && height < axisSquared) return Ahead(static_cast<float>(distance));
    return Ahead(EnterSphere(origin, direction, height <= 0 ? a : b, radius));
}

}  // namespace battle::simple_cast
