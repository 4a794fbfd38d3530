#pragma once

#include "engine/scene/object.h"

class btCollisionShape;

namespace engine {

class Collider;
class Mesh;
class Rigidbody;
struct ColliderProxy;

/// For a component that wants to hear when a collider of its object and another one, either of them a trigger, begin
/// or cease to overlap. A collider that is destroyed or switched off leaves without a call.
class ITriggerListener {
public:
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    ~ITriggerListener() = default;
};

/// A shape that casts hit and bodies bounce off, on its object's layer. Sizes are in the object's own space.
class Collider : public Component {
public:
    static void Describe(TypeBuilder<Collider>& type);
    /// The enabled collider of that `InstanceId`, if any.
    static Collider* FindById(int instanceId);

    Collider();
    ~Collider() override;

    /// Unique within a run, and never 0.
    int InstanceId() const { return _instanceId; }
    /// A trigger stops nothing and is not hit by casts, unless they ask for it.
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    Vec3 Center() const { return _center; }
    void SetCenter(Vec3 center);
    /// The body on its object or the nearest above it.
    Rigidbody* AttachedRigidbody() const;
    Bounds WorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { ShapeChanged(); }

protected:
    /// The shape about the centre, at that scale. Null for one that has no extent.
    virtual std::shared_ptr<btCollisionShape> MakeShape(Vec3 scale) const = 0;
    void ShapeChanged();

private:
    friend struct ColliderProxy;
    friend class PhysicsWorld;

    Vec3 _center;
    bool _isTrigger = false;
    int _instanceId;
    std::unique_ptr<ColliderProxy> _proxy;  // while it is enabled
};

class BoxCollider final : public Collider {
public:
    static void Describe(TypeBuilder<BoxCollider>& type);

    Vec3 Size() const { return _size; }
    void SetSize(Vec3 size);

private:
    std::shared_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;

    Vec3 _size{1, 1, 1};
};

class SphereCollider final : public Collider {
public:
    static void Describe(TypeBuilder<SphereCollider>& type);

    float Radius() const { return _radius; }
    void SetRadius(float radius);

private:
    std::shared_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;

    float _radius = 0.5f;
};

enum class ECapsuleAxis : uint8_t { X, Y, Z };

class CapsuleCollider : public Collider {
public:
    static void Describe(TypeBuilder<CapsuleCollider>& type);

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    /// With both caps.
    float Height() const { return _height; }
    void SetHeight(float height);

private:
    std::shared_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;

    float _radius = 0.5f;
    float _height = 2;
    ECapsuleAxis _direction = ECapsuleAxis::Y;
};

/// The triangles of a mesh, hit from their front only; or its convex hull, which a moving body needs.
class MeshCollider final : public Collider {
public:
    static void Describe(TypeBuilder<MeshCollider>& type);

    /// Without one it takes the mesh of its object's renderer.
    void SetMesh(std::shared_ptr<Mesh> mesh);
    void SetConvex(bool convex);

private:
    std::shared_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;

    std::shared_ptr<Mesh> _mesh;
    bool _convex = false;
};

}  // namespace engine
