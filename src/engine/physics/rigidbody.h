#pragma once

#include <atomic>

#include "engine/physics/collider.h"

namespace engine {

struct DynamicBody;

enum class ECollisionDetection : uint8_t {
    Discrete,    // contacts are looked for where the body is at each step
    Continuous,  // a small fast body is also stopped by what it would pass between two steps
};

enum class EForceMode : uint8_t {
    Force,           // during the next physics step
    Impulse,         // at once
    VelocityChange,  // at once, whatever the mass
};

struct Collision {
    Collider& Other;
    Vec3 Point;
    Vec3 Normal;    // away from the other collider
    float Impulse;  // newton seconds
};

/// For a component that wants to hear when its object's body, or collider, is first touched by another.
class ICollisionListener {
public:
    virtual void OnCollisionEnter(const Collision& collision) = 0;
    /// While there is none, the physics does not look for the contacts that begin.
    static bool AnyExists() { return _count.load(std::memory_order_relaxed) > 0; }

protected:
    ICollisionListener() { _count.fetch_add(1, std::memory_order_relaxed); }
    ICollisionListener(const ICollisionListener& /*other*/) : ICollisionListener() {}
    ICollisionListener& operator=(const ICollisionListener&) = default;
    ~ICollisionListener() { _count.fetch_sub(1, std::memory_order_relaxed); }

private:
    static inline std::atomic<int> _count = 0;
};

/// Lets the physics move its object, with the shape of the colliders on it and below it. While it is kinematic it
/// only follows the object, and forces do nothing.
class Rigidbody final : public Component {
public:
    static void Describe(TypeBuilder<Rigidbody>& type);

    Rigidbody();
    ~Rigidbody() override;

    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);
    float Mass() const { return _mass; }
    void SetMass(float kilograms);
    void SetUseGravity(bool useGravity);
    void SetCollisionDetection(ECollisionDetection detection);

    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    /// Radians a second.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 velocity);

    void AddForce(Vec3 force, EForceMode mode = EForceMode::Force);
    void AddTorque(Vec3 torque, EForceMode mode = EForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 position, EForceMode mode = EForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

private:
    friend struct DynamicBody;
    friend class PhysicsWorld;

    void SetBody(std::unique_ptr<DynamicBody> body);

    float _mass = 1;
    float _drag = 0;  // per second
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    ECollisionDetection _collisionDetection = ECollisionDetection::Discrete;
    std::unique_ptr<DynamicBody> _body;  // while the physics moves it
};

}  // namespace engine
