#pragma once

#include "battle/hit_boxes/geometry.h"

namespace battle::simple_cast {

class Collider;
class Transform;

/// Where a cast met a hit box.
struct HitResult {
    static const HitResult None;

    HitResult() = default;
    /// Without a tag the hit takes that of the collider's node. Throws when there is no collider.
    HitResult(Vec3 point, float distance, Vec3 normal, const simple_cast::Collider* collider,
              std::optional<int> tag = std::nullopt);

    bool IsNone() const { return Collider == nullptr; }

    Vec3 HitPoint;
    float Distance = 0;
    Vec3 Normal;  // from the centre of the shape towards the point
    const simple_cast::Collider* Collider = nullptr;
    int Tag = 0;  // the body part
};

/// A shape centred on a node of a hit-box tree. Made by `Transform::SetCollider`.
class Collider : Pinned {
public:
    explicit Collider(const Transform& parent) : Parent(parent) {}
    virtual ~Collider() = default;

    std::optional<HitResult> Raycast(const Ray& ray) const;
    std::optional<HitResult> Linecast(const Segment& segment) const;
    virtual std::string ToString() const = 0;
    /// Hangs the same shape on another node.
    virtual void CopyTo(Transform& node) const = 0;

    const Transform& Parent;

protected:
    /// How far along the unit direction the shape is first met.
    virtual std::optional<float> Intersect(Vec3 origin, Vec3 direction) const = 0;
    virtual bool IsWithin(float distance, float segmentLength) const { return distance <= segmentLength; }

private:
    HitResult HitAt(Vec3 origin, Vec3 direction, float distance) const;
};

/// A ball.
class SphereCollider final : public Collider {
public:
    SphereCollider(float radius, const Transform& parent) : Collider(parent), Radius(radius) {}

    std::string ToString() const override;
    void CopyTo(Transform& node) const override;

    float Radius;

private:
    std::optional<float> Intersect(Vec3 origin, Vec3 direction) const override;
};

/// A box that turns with its node.
class BoxCollider final : public Collider {
public:
    BoxCollider(Vec3 size, const Transform& parent) : Collider(parent), _extents(size / 2.0f) {}

    Vec3 Size() const { return _extents * 2.0f; }
    std::string ToString() const override;
    void CopyTo(Transform& node) const override;

private:
    std::optional<float> Intersect(Vec3 origin, Vec3 direction) const override;

    Vec3 _extents;
};

/// A capsule along its node's up axis.
class CapsuleCollider final : public Collider {
public:
    CapsuleCollider(float height, float radius, const Transform& parent)
        : Collider(parent), Height(height), Radius(radius) {}

    std::string ToString() const override;
    void CopyTo(Transform& node) const override;

    float Height;  // with both caps
    float Radius;

private:
    std::optional<float> Intersect(Vec3 origin, Vec3 direction) const override;
    bool IsWithin(float distance, float segmentLength) const override { return distance < segmentLength; }
};

}  // namespace battle::simple_cast
