#pragma once

// The Bullet side of the physics components. Only this folder includes it.

#include <set>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/joint.h"

namespace engine {

inline btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat FromBullet(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform BulletPose(Vec3 position, Quat rotation = {}) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}
inline btTransform BulletPose(const Object& object) {
    return BulletPose(object.Position(), object.Rotation());
}

/// Stands for an enabled collider. It follows the object, answers queries, and stops bodies.
struct ColliderProxy final : btCollisionObject {
    /// Null for the object of a body.
    static const ColliderProxy* Of(const btCollisionObject* object);

    explicit ColliderProxy(Collider& collider);
    ~ColliderProxy() override;

    /// Catches up with the collider; false when it had nothing to do.
    bool Sync();
    bool StopsBodies() const;
    /// Bodies pair only with the proxies that stop them: the rest would cost the broadphase and never touch.
    int BodiesToMeet() const;
    /// Catches up with a change of `StopsBodies`.
    void Refilter();
    Bounds WorldBounds() const;

    Collider& Source;
    const Object& Place;  // the collider's, kept at hand since every step asks it where it is
    std::shared_ptr<btCollisionShape> Shape;
    Handle<Rigidbody> Carrier;  // the body whose shape it last became a part of
    Vec3 Scale;
    uint32_t TransformVersion = 0;
    int MovedInFrame = 0;
    bool ShapeIsStale = true;
};

/// A rigid body while the physics moves it.
struct DynamicBody final : btRigidBody {
    /// Null for a body that does not move by itself.
    static DynamicBody* Of(const Rigidbody* body) { return body ? body->_body.get() : nullptr; }

    explicit DynamicBody(Rigidbody& body);
    ~DynamicBody() override;

    /// Takes over what has changed on the scene's side: colliders, mass, or the object's place.
    DynamicBody& Sync();
    void MoveObject();
    /// Of its object in the tree: each step orders the bodies by it.
    int Depth();

    Rigidbody& Source;
    Handle<Collider> FirstCollider;
    DynamicBody* Assembly = this;  // the same for bodies that hang together
    bool IsStale = true;
    /// The ids of the obstacles that it woke up in with its middle, as an arm that reached into a wall. Pushed out,
    /// it would be flung and tear its joints; it falls out of them instead, and they stop it again once it is clear.
    std::vector<int> WokeInside;

private:
    friend class Rigidbody;

    void Rebuild();

    std::vector<std::shared_ptr<btCollisionShape>> _parts;
    std::unique_ptr<btCompoundShape> _shape;
    btVector3 _centerOfMass{0, 0, 0};  // from the object's origin
    Vec3 _objectPosition;              // as last seen
    Quat _objectRotation;
    std::optional<int> _depth;  // until the object moves to another parent
    bool _compared = false;     // the object's place with the one last seen, when the object's version was:
    uint32_t _comparedVersion = 0;
    bool _movedObject = false;   // and then, as it was:
    btTransform _movedFrom;      // the body's place
    uint32_t _movedVersion = 0;  // and its object's
};

/// A joint while its body moves.
struct JointLink : Pinned {
    JointLink(const Joint& joint, DynamicBody& own, DynamicBody* other);
    ~JointLink();

    DynamicBody& Own;
    DynamicBody* Other;
    btRigidBody Anchor{0, nullptr, nullptr};  // in place of a connected body that does not move by itself
    std::unique_ptr<btTypedConstraint> Constraint;
};

/// The one physics scene of a run.
class PhysicsWorld : public Trackable {
public:
    static constexpr int kProxyGroup = 1;
    static constexpr int kBodyGroup = 2;

    static PhysicsWorld& Get() { return Service<PhysicsWorld>(); }
    static ColliderProxy* ProxyOf(const Collider& collider) { return collider._proxy.get(); }

    PhysicsWorld();

    void Add(ColliderProxy& proxy);
    void Remove(ColliderProxy& proxy);
    /// Has every query look after this proxy, until it has been still for a frame.
    void Watch(ColliderProxy& proxy);
    void Unlink(const DynamicBody& body);
    /// A body or a joint has come or gone.
    void JointsChanged() { _jointsChanged = true; }

    /// The world, up to date for a query.
    btDiscreteDynamicsWorld& Synced();
    void SyncAll();
    /// The colliders that `probe` overlaps.
    std::vector<Collider*> Overlaps(btCollisionObject& probe);
    /// The same into `found`, which keeps its room.
    void Overlaps(btCollisionObject& probe, std::vector<Collider*>& found);
    /// Fills the body's `WokeInside`, when it has just joined the world.
    void FindObstaclesInside(DynamicBody& body);
    void Simulate(float seconds);

private:
    /// Keeps apart what Bullet's groups cannot tell: triggers, a body's own colliders, the limbs of one figure.
    struct Dispatcher : btCollisionDispatcher {
        using btCollisionDispatcher::btCollisionDispatcher;
        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
    };
    /// Orders proxies by their colliders' ids, which come out the same on every run, where addresses do not.
    struct ByInstanceId {
        bool operator()(const ColliderProxy* a, const ColliderProxy* b) const;
    };
    /// Sorted and without repeats: rebuilt on every step, so a vector costs less than a tree.
    using IdPairs = std::vector<std::pair<int, int>>;

    /// Where the proxy of `id` is, or would go, in `ProxyList`.
    std::vector<ColliderProxy*>::iterator ProxyPlace(int id);
    void LinkJoints();
    void StopAtObstaclesPassed(DynamicBody& body, const btVector3& from);
    /// Lets the obstacles that bodies have come clear of stop them again.
    void ReleaseObstaclesLeft();
    void ReportCollisions();
    void ReportTriggers();
    /// What a trigger overlaps. One that has not moved since the last report keeps what it overlapped of the colliders
    /// that have not moved either, and is tested only against those that have: most triggers stand still among still
    /// walls, and a full test each step costs the narrow phase for every wall near them.
    struct Moved {
        ColliderProxy* Proxy;
        btVector3 Low, High;  // its box in the world
    };
    /// `movedBox` holds the boxes of all that moved.
    std::vector<Collider*> TriggerOverlaps(ColliderProxy& trigger, int sinceFrame, std::span<const Moved> moved,
                                           const Moved& movedBox);

    btDefaultCollisionConfiguration _configuration;
    Dispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    /// Synced in this order, which the broadphase's tree and the order of the pairs that it finds follow, and the
    /// bodies' motion with them: in the order of their addresses, bodies fell otherwise on another layout of the heap.
    std::set<ColliderProxy*, ByInstanceId> _watched;
    IdPairs _touching;
    IdPairs _touchingBefore;  // kept for its storage
    IdPairs _overlapping;
    std::vector<std::pair<DynamicBody*, btVector3>> _swept;  // the continuous bodies of a step, from where they were
    std::map<int, std::vector<int>> _triggerOverlaps;        // by the trigger's id: the ids of what it overlapped
    /// Those of `Joints` whose own body moves, in their order. Most joints hold the limbs of living figures, which do
    /// not move by themselves, and a look at each of them every step cost more than linking the few that do.
    std::vector<Joint*> _movingJoints;
    bool _jointsChanged = true;  // since `_movingJoints` was found
    int _syncedInFrame = -1;
    int _triggersReportedInFrame = -1;

public:
    btDiscreteDynamicsWorld Dynamics{&_dispatcher, &_broadphase, &_solver, &_configuration};
    std::map<int, ColliderProxy*> Proxies;  // by instance id
    /// The values of `Proxies` in the same order, since every step walks them all.
    std::vector<ColliderProxy*> ProxyList;
    std::vector<DynamicBody*> Bodies;
    std::vector<Joint*> Joints;
    bool AutoSimulation = true;
};

}  // namespace engine
