#include "engine/physics/rigidbody.h"

#include "engine/physics/physics_world.h"
#include "engine/types/type_builder.h"

namespace engine {
namespace {

constexpr float kLightestBody = 0.001f;  // kilograms; to Bullet, a mass of 0 means fixed
constexpr float kSweptShare = 0.5f;      // of the radius of the sphere round the shape
/// Below these a body counts as still, and sleeps once it has been still for a while. A limb held by joints against
/// the ground trembles at a turn or two a second long after its figure has come to rest, which Bullet's 1 rad/s would
/// count as turning: each fallen figure stayed awake, at the cost of its contacts and joints, for a second or more.
constexpr float kSleepSpeed = 0.8f;  // m/s, Bullet's own
constexpr float kSleepTurn = 2.5f;   // rad/s

/// The solid convex colliders whose nearest body this is.
std::vector<ColliderProxy*> PartsOf(const Rigidbody& body) {
    std::vector<ColliderProxy*> parts;
    for (const Collider* collider : body.Owner().GetAllInChildren<Collider>()) {
        ColliderProxy* proxy = PhysicsWorld::ProxyOf(*collider);
        if (!proxy || collider->IsTrigger() || collider->AttachedRigidbody() != &body) continue;
        proxy->Carrier = collider->AttachedRigidbody();
        proxy->ShapeIsStale = true;  // which also drops the contacts that it had as an obstacle
        proxy->Sync();
        if (proxy->Shape && proxy->Shape->isConvex()) parts.push_back(proxy);
    }
    return parts;
}

/// Bullet takes the share of the speed that is lost in a second.
float DampingOf(float drag) {
    return 1 - std::exp(-drag);
}

}  // namespace

DynamicBody::DynamicBody(Rigidbody& body) : btRigidBody(1, nullptr, nullptr), Source(body) {
    setSleepingThresholds(kSleepSpeed, kSleepTurn);
    PhysicsWorld::Get().Bodies.push_back(this);
    PhysicsWorld::Get().JointsChanged();
}

DynamicBody::~DynamicBody() {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Unlink(*this);
    if (isInWorld()) world.Dynamics.removeRigidBody(this);
    std::erase(world.Bodies, this);
    world.JointsChanged();
}

DynamicBody& DynamicBody::Sync() {
    constexpr float kShiftNoise = 0.001f;  // metres
    constexpr float kTurnNoise = 0.2f;     // degrees
    const Object& object = Source.Owner();
    const bool rebuild = std::exchange(IsStale, false);
    if (rebuild) Rebuild();
    // Neither side has changed since the last look: it would find the same.
    const uint32_t version = object.TransformVersion();
    const bool unchanged = _compared && version == _comparedVersion;
    if (rebuild || (!unchanged && (Distance(object.Position(), _objectPosition) > kShiftNoise ||
                                   Angle(object.Rotation(), _objectRotation) > kTurnNoise))) {
        _objectPosition = object.Position();
        _objectRotation = object.Rotation();
        setCenterOfMassTransform(BulletPose(object) * BulletPose(FromBullet(_centerOfMass)));
        activate();
    }
    _compared = true;
    _comparedVersion = version;
    if (!isInWorld()) {
        const int everything = PhysicsWorld::kProxyGroup | PhysicsWorld::kBodyGroup;
        PhysicsWorld::Get().Dynamics.addRigidBody(this, PhysicsWorld::kBodyGroup, _parts.empty() ? 0 : everything);
        if (!_parts.empty()) PhysicsWorld::Get().FindObstaclesInside(*this);
    }
    return *this;
}

int DynamicBody::Depth() {
    if (!_depth) {
        _depth = 0;
        for (const Object* above = Source.Owner().Parent(); above; above = above->Parent()) ++*_depth;
    }
    return *_depth;
}

void DynamicBody::MoveObject() {
    // A sleeping body whose object nothing else has moved would set it to where it already is.
    Object& object = Source.Owner();
    if (_movedObject && getCenterOfMassTransform() == _movedFrom && object.TransformVersion() == _movedVersion) return;
    _objectPosition = FromBullet(getCenterOfMassTransform() * -_centerOfMass);
    _objectRotation = FromBullet(getOrientation());
    object.SetPositionAndRotation(_objectPosition, _objectRotation);
    _compared = false;
    _movedObject = true;
    _movedFrom = getCenterOfMassTransform();
    _movedVersion = object.TransformVersion();
}

void DynamicBody::Rebuild() {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Unlink(*this);
    if (isInWorld()) world.Dynamics.removeRigidBody(this);

    const std::vector<ColliderProxy*> parts = PartsOf(Source);
    const btTransform toLocal = BulletPose(Source.Owner()).inverse();
    _centerOfMass.setZero();
    _movedObject = false;  // its place no longer says where the object is
    for (const ColliderProxy* part : parts) {
        _centerOfMass += toLocal * part->getWorldTransform().getOrigin() / static_cast<float>(parts.size());
    }
    _shape = std::make_unique<btCompoundShape>(false);
    _parts.clear();
    for (const ColliderProxy* part : parts) {
        btTransform place = toLocal * part->getWorldTransform();
        place.getOrigin() -= _centerOfMass;
        _shape->addChildShape(place, _parts.emplace_back(part->Shape).get());
    }
    FirstCollider = parts.empty() ? nullptr : &parts.front()->Source;
    setCollisionShape(_shape.get());

    const float mass = std::max(Source._mass, kLightestBody);
    btVector3 inertia(mass, mass, mass);
    if (!parts.empty()) _shape->calculateLocalInertia(mass, inertia);
    setMassProps(mass, inertia);
    setDamping(DampingOf(Source._drag), DampingOf(Source._angularDrag));
    setFlags(Source._useGravity ? getFlags() & ~BT_DISABLE_WORLD_GRAVITY : getFlags() | BT_DISABLE_WORLD_GRAVITY);
    setGravity({0, 0, 0});  // until the world gives it its own

    // A sweep for a body that moves more than its own size in a step, by a sphere inside its shape.
    btVector3 centre;
    btScalar radius = 0;
    if (!parts.empty()) _shape->getBoundingSphere(centre, radius);
    const bool sweeps = Source._collisionDetection == ECollisionDetection::Continuous && radius > 0;
    setCcdMotionThreshold(sweeps ? radius : 0);
    setCcdSweptSphereRadius(sweeps ? radius * kSweptShare : 0);
}

void Rigidbody::Describe(TypeBuilder<Rigidbody>& type) {
    type.Field("mass", &Rigidbody::_mass)
        .Field("drag", &Rigidbody::_drag)
        .Field("angularDrag", &Rigidbody::_angularDrag)
        .Field("useGravity", &Rigidbody::_useGravity)
        .Field("isKinematic", &Rigidbody::_isKinematic);
}

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (std::exchange(_isKinematic, isKinematic) != isKinematic && IsActiveAndEnabled()) OnEnable();
}

void Rigidbody::SetMass(float kilograms) {
    _mass = kilograms;
    if (_body) _body->IsStale = true;
}

void Rigidbody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    if (_body) _body->IsStale = true;
}

void Rigidbody::SetCollisionDetection(ECollisionDetection detection) {
    _collisionDetection = detection;
    if (_body) _body->IsStale = true;
}

Vec3 Rigidbody::Velocity() const {
    return _body ? FromBullet(_body->getLinearVelocity()) : Vec3();
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    AddForce(velocity - Velocity(), EForceMode::VelocityChange);
}

Vec3 Rigidbody::AngularVelocity() const {
    return _body ? FromBullet(_body->getAngularVelocity()) : Vec3();
}

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
    AddTorque(velocity - AngularVelocity(), EForceMode::VelocityChange);
}

void Rigidbody::AddForce(Vec3 force, EForceMode mode) {
    if (!_body) return;
    _body->Sync().activate();
    switch (mode) {
        case EForceMode::Force: return _body->applyCentralForce(ToBullet(force));
        case EForceMode::Impulse: return _body->applyCentralImpulse(ToBullet(force));
        case EForceMode::VelocityChange: return _body->setLinearVelocity(ToBullet(Velocity() + force));
    }
}

void Rigidbody::AddTorque(Vec3 torque, EForceMode mode) {
    if (!_body) return;
    _body->Sync().activate();
    switch (mode) {
        case EForceMode::Force: return _body->applyTorque(ToBullet(torque));
        case EForceMode::Impulse: return _body->applyTorqueImpulse(ToBullet(torque));
        case EForceMode::VelocityChange: return _body->setAngularVelocity(ToBullet(AngularVelocity() + torque));
    }
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 position, EForceMode mode) {
    if (!_body) return;
    AddForce(force, mode);
    AddTorque(Cross(position - FromBullet(_body->getCenterOfMassPosition()), force), mode);
}

void Rigidbody::OnEnable() {
    SetBody(_isKinematic ? nullptr : std::make_unique<DynamicBody>(*this));
}

void Rigidbody::OnDisable() {
    SetBody(nullptr);
}

void Rigidbody::OnParentChanged() {
    if (_body) _body->_depth.reset();
}

void Rigidbody::SetBody(std::unique_ptr<DynamicBody> body) {
    const bool stops = !_body;
    _body = std::move(body);
    if (stops || _body) return;
    // Its colliders stop other bodies again.
    for (ColliderProxy* proxy : PhysicsWorld::Get().ProxyList) {
        if (proxy->Carrier.Get() == this) proxy->Refilter();
    }
}

}  // namespace engine
