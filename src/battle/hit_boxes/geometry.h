#pragma once

#include "battle/layer.h"
#include "engine/math/math.h"

/// The battle's own hit-box geometry. Bullets meet characters here, not in the engine's physics.
namespace battle::simple_cast {

/// A straight line between two points.
struct Segment {
    Segment(Vec3 from, Vec3 to);

    Vec3 P0;
    Vec3 P1;
    Vec3 Direction;  // unit length; zero when the ends coincide
    float Length;
};

/// A box along the world's axes.
struct AxisAlignedBox {
    Vec3 Min;
    Vec3 Max;

    static AxisAlignedBox Around(Vec3 center, Vec3 size) { return {center - size / 2.0f, center + size / 2.0f}; }
    Vec3 Center() const { return (Min + Max) / 2.0f; }
    bool Meets(const Segment& segment) const;
    bool operator==(const AxisAlignedBox&) const = default;
};

// How far along a unit direction a ray first meets a shape. A ray that starts inside a sphere or a box meets it at 0.
std::optional<float> IntersectSphere(Vec3 origin, Vec3 direction, Vec3 center, float radius);
std::optional<float> IntersectBox(Vec3 origin, Vec3 direction, const AxisAlignedBox& box);
/// `a` and `b` are the centres of the caps. A ray that starts inside does not meet the capsule.
std::optional<float> IntersectCapsule(Vec3 origin, Vec3 direction, Vec3 a, Vec3 b, float radius);

}  // namespace battle::simple_cast
