/*
 * Turns the distance at which a line meets a shape into a full hit. Raycast and Linecast ask the
 * shape's own Intersect for that distance, and HitAt builds the point, normal and tag from it.
 * Each shape reads its place from its node at the moment of the cast, so the node must be posed
 * beforehand.
 */
#include "battle/hit_boxes/collider.h"

#include "battle/hit_boxes/transform.h"
#include "engine/text/format.h"

namespace battle::simple_cast {

const HitResult HitResult::None;

HitResult::HitResult(Vec3 point, float distance, Vec3 normal, const simple_cast::Collider* collider,
                     std::optional<int> tag)
    : HitPoint(point), Distance(distance), Normal(normal), Collider(collider) {
    if (!collider) throw std::invalid_argument("collider");
    // An explicit tag of 0 is kept, since only an absent one falls back to the node's.
    Tag = tag.value_or(collider->Parent.Tag);
}

std::optional<HitResult> Collider::Raycast(const Ray& ray) const {
    const auto distance = Intersect(ray.Origin, ray.Direction);
    if (!distance) return std::nullopt;
    return HitAt(ray.Origin, ray.Direction, *distance);
}

std::optional<HitResult> Collider::Linecast(const Segment& segment) const {
    const auto distance = Intersect(segment.P0, segment.Direction);
    // A sphere or box met exactly at the segment's end counts as a hit; a capsule there does not.
    if (!distance || !IsWithin(*distance, segment.Length)) return std::nullopt;
    return HitAt(segment.P0, segment.Direction, *distance);
}

HitResult Collider::HitAt(Vec3 origin, Vec3 direction, float distance) const {
    const Vec3 point = origin + direction * distance;
    return {point, distance, Normalized(point - Parent.Position()), this};
}

std::optional<float> SphereCollider::Intersect(Vec3 origin, Vec3 direction) const {
    return IntersectSphere(origin, direction, Parent.Position(), Radius);
}

std::string SphereCollider::ToString() const {
    return Format("Sphere at {0}, radius {1}", Parent.Position(), Radius);
}

void SphereCollider::CopyTo(Transform& node) const {
    node.SetCollider<SphereCollider>(Radius);
}

std::optional<float> BoxCollider::Intersect(Vec3 origin, Vec3 direction) const {
    // The ray is turned into the box's frame instead of the box into the world's. A rotation keeps
    // lengths, so the distance found holds in the world too.
    const Quat toLocal = Inverse(Parent.Rotation());
    return IntersectBox(toLocal * (origin - Parent.Position()), toLocal * direction, {-_extents, _extents});
}

std::string BoxCollider::ToString() const {
    return Format("Box at {0}, size {1}", Parent.Position(), Size());
}

void BoxCollider::CopyTo(Transform& node) const {
    node.SetCollider<BoxCollider>(Size());
}

std::optional<float> CapsuleCollider::Intersect(Vec3 origin, Vec3 direction) const {
    // Height includes the caps, so a capsule of height 0.8 and radius 0.1 has its cap centres 0.3
    // either side of the node.
    const Vec3 toCap = Parent.Rotation() * Vec3(0, Height / 2 - Radius, 0);
    return IntersectCapsule(origin, direction, Parent.Position() + toCap, Parent.Position() - toCap, Radius);
}

std::string CapsuleCollider::ToString() const {
    return Format("Capsule at {0}, height {1}, radius {2}", Parent.Position(), Height, Radius);
}

void CapsuleCollider::CopyTo(Transform& node) const {
    node.SetCollider<CapsuleCollider>(Height, Radius);
}

}  // namespace battle::simple_cast
