/*
 * Keeps a Bullet counterpart, the ColliderProxy, for a collider while it is enabled. OnEnable
 * makes the proxy, which registers with PhysicsWorld; Sync then builds its shape through the
 * virtual MakeShape, enters it in the dynamics world and follows the object's transform. Setters
 * end in ShapeChanged, which replaces the proxy. A rigid body that carries the collider is not
 * rebuilt here but marked by IsStale.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "engine/types/type_builder.h"

namespace engine {
namespace {

constexpr float kThinnestShape = 0.001f;  // metres; Bullet cannot work with a flat solid

struct ColliderIds {
    int last = 0;
};

/// A mesh shape together with the triangles that it refers to.
struct TriangleShape {
    btTriangleMesh triangles;
    std::optional<btBvhTriangleMeshShape> shape;
};

std::shared_ptr<btCollisionShape> MakeHullShape(const Mesh& mesh, Vec3 scale) {
    auto hull = std::make_shared<btConvexHullShape>();
    // `false` puts off the bounds, which recalcLocalAabb works out once at the end. The margin is
    // set before that call because the bounds include it.
    for (const Vertex& vertex : mesh.Vertices) hull->addPoint(ToBullet(vertex.Position * scale), false);
    hull->optimizeConvexHull();
    hull->setMargin(kThinnestShape);
    hull->recalcLocalAabb();
    return hull;
}

std::shared_ptr<btCollisionShape> MakeTriangleShape(const Mesh& mesh, Vec3 scale) {
    const auto made = std::make_shared<TriangleShape>();
    // A scale that is negative on one axis or on three, such as (-1, 1, 1), turns the triangles
    // inside out. Swapping two corners restores their facing, which matters because ray casts
    // ignore back faces.
    const bool mirrored = scale.x * scale.y * scale.z < 0;
    const auto corner = [&](size_t index) { return ToBullet(mesh.Vertices.at(mesh.Indices[index]).Position * scale); };
    for (size_t first = 0; first + 2 < mesh.Indices.size(); first += 3) {
        made->triangles.addTriangle(corner(first), corner(first + (mirrored ? 2 : 1)),
                                    corner(first + (mirrored ? 1 : 2)));
    }
    // The returned pointer aims at the Bullet shape but owns the whole TriangleShape, since the
    // shape merely refers to the triangles. They must be complete by now: the constructor builds
    // its tree from them.
    return {made, &made->shape.emplace(&made->triangles, true)};
}

void ReshapeBodyOf(const Collider& collider) {
    if (PhysicsWorld::Get().Bodies.empty()) return;
    if (DynamicBody* body = DynamicBody::Of(collider.AttachedRigidbody())) body->IsStale = true;
}

}  // namespace

const ColliderProxy* ColliderProxy::Of(const btCollisionObject* object) {
    // Whatever is not a rigid body is taken for a proxy, so no other kind of collision object may
    // reach this cast.
    return btRigidBody::upcast(object) ? nullptr : static_cast<const ColliderProxy*>(object);
}

ColliderProxy::ColliderProxy(Collider& collider) : Source(collider), Place(collider.Owner()) {
    // Bullet skips pairs in which both objects are inactive, so a sleeping proxy costs contact
    // work only beside an awake body.
    setActivationState(ISLAND_SLEEPING);
    PhysicsWorld::Get().Add(*this);
}

ColliderProxy::~ColliderProxy() {
    if (DynamicBody* body = DynamicBody::Of(Carrier)) body->IsStale = true;
    PhysicsWorld::Get().Remove(*this);
}

bool ColliderProxy::Sync() {
    const Object& object = Place;
    if (TransformVersion == object.TransformVersion() && !ShapeIsStale) return false;
    TransformVersion = object.TransformVersion();

    btDiscreteDynamicsWorld& world = PhysicsWorld::Get().Dynamics;
    setWorldTransform(BulletPose(object.TransformPoint(Source.Center()), object.Rotation()));
    constexpr float kScaleNoise = 0.001f;  // what turning a bone does to its scale through rounding
    const Vec3 scale = object.WorldScale();
    // The scale is compared with that of the last build, not of the last call, so small changes
    // add up until they exceed the tolerance. For a scale of (1, 1, 1) that is about 0.0017.
    if (std::exchange(ShapeIsStale, false) || Distance(scale, Scale) > kScaleNoise * Length(Scale)) {
        // Bullet has to let go of the object before the assignment to `Shape` can free the shape
        // it was using.
        if (getBroadphaseHandle()) world.removeCollisionObject(this);
        Scale = scale;
        Shape = Source.MakeShape(scale);
        // Without a shape the proxy stays registered but out of the broadphase, until a new scale
        // or ShapeIsStale brings another attempt.
        if (!Shape) return true;
        setCollisionShape(Shape.get());
        world.addCollisionObject(this, PhysicsWorld::kProxyGroup, BodiesToMeet());
    } else if (getBroadphaseHandle()) {
        world.updateSingleAabb(this);
    }
    return true;
}

bool ColliderProxy::StopsBodies() const {
    // On a dynamic body it is the body that collides; the proxy is there for queries.
    return !Source.IsTrigger() && !DynamicBody::Of(Carrier);
}

int ColliderProxy::BodiesToMeet() const {
    // With a mask of 0 no body meets the proxy, yet casts still find it, because their callbacks
    // replace Bullet's mask test with their own filter.
    return StopsBodies() ? PhysicsWorld::kBodyGroup : 0;
}

void ColliderProxy::Refilter() {
    btBroadphaseProxy* handle = getBroadphaseHandle();
    if (!handle || handle->m_collisionFilterMask == BodiesToMeet()) return;
    // Adding the object again sets the new mask, and the removal drops the pairs that were found
    // under the old one.
    btDiscreteDynamicsWorld& world = PhysicsWorld::Get().Dynamics;
    world.removeCollisionObject(this);
    world.addCollisionObject(this, PhysicsWorld::kProxyGroup, BodiesToMeet());
}

Bounds ColliderProxy::WorldBounds() const {
    btVector3 min;
    btVector3 max;
    Shape->getAabb(getWorldTransform(), min, max);
    return Bounds::FromCorners(FromBullet(min), FromBullet(max));
}

void Collider::Describe(TypeBuilder<Collider>& type) {
    type.Field("center", &Collider::_center).Field("isTrigger", &Collider::_isTrigger);
}

Collider* Collider::FindById(int instanceId) {
    const auto& proxies = PhysicsWorld::Get().Proxies;
    const auto found = proxies.find(instanceId);
    return found == proxies.end() ? nullptr : &found->second->Source;
}

Collider::Collider() : _instanceId(++Service<ColliderIds>().last) {}
Collider::~Collider() = default;

void Collider::SetIsTrigger(bool isTrigger) {
    if (std::exchange(_isTrigger, isTrigger) != isTrigger) ShapeChanged();
}

void Collider::SetCenter(Vec3 center) {
    _center = center;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    return Owner().GetInParent<Rigidbody>();
}

Bounds Collider::WorldBounds() const {
    // Brings the proxy up to date first, so that an object moved a moment ago gives its present
    // bounds. Without a proxy or a shape the result is a box of no size at the centre.
    if (_proxy) _proxy->Sync();
    return _proxy && _proxy->Shape ? _proxy->WorldBounds() : Bounds{Owner().TransformPoint(_center), {}};
}

void Collider::OnEnable() {
    _proxy = std::make_unique<ColliderProxy>(*this);
    ReshapeBodyOf(*this);
}

void Collider::OnDisable() {
    _proxy.reset();
}

void Collider::ShapeChanged() {
    if (!_proxy) return;
    // The old proxy has to go before the new one comes, as both belong to the same id. Its
    // destructor marks the former carrier and OnEnable the present one, which may differ after a
    // change of parent.
    _proxy.reset();
    OnEnable();
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    type.Base<Collider>().Field("size", &BoxCollider::_size);
}

void BoxCollider::SetSize(Vec3 size) {
    _size = size;
    ShapeChanged();
}

std::shared_ptr<btCollisionShape> BoxCollider::MakeShape(Vec3 scale) const {
    // Bullet takes half extents: a scaled size of (2, 0, 1) becomes (1, 0.0005, 0.5). `abs` lets a
    // mirrored object keep a valid box.
    return std::make_shared<btBoxShape>(ToBullet(glm::max(glm::abs(_size * scale), kThinnestShape) / 2.0f));
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
    type.Base<Collider>().Field("radius", &SphereCollider::_radius);
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

std::shared_ptr<btCollisionShape> SphereCollider::MakeShape(Vec3 scale) const {
    // A Bullet sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1, 2,
    // 1) gives 1.
    const Vec3 size = glm::abs(scale) * _radius;
    return std::make_shared<btSphereShape>(std::max({size.x, size.y, size.z, kThinnestShape}));
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
    type.Base<Collider>()
        .Field("radius", &CapsuleCollider::_radius)
        .Field("height", &CapsuleCollider::_height)
        .Field("direction", &CapsuleCollider::_direction);
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

std::shared_ptr<btCollisionShape> CapsuleCollider::MakeShape(Vec3 scale) const {
    scale = glm::abs(scale);
    const int axis = static_cast<int>(_direction) % 3;
    // The wider of the two cross axes sets the radius, and the caps count towards the height.
    // Radius 0.5 and height 2 along Y at scale (1, 2, 3) give a radius of 1.5 and a shaft of 4 - 3
    // = 1. When the caps alone exceed the height, the shaft is 0 and a sphere remains.
    const float radius = std::max(_radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]), kThinnestShape);
    const float shaft = std::max(_height * scale[axis] - 2 * radius, 0.0f);
    if (_direction == ECapsuleAxis::X) return std::make_shared<btCapsuleShapeX>(radius, shaft);
    if (_direction == ECapsuleAxis::Z) return std::make_shared<btCapsuleShapeZ>(radius, shaft);
    return std::make_shared<btCapsuleShape>(radius, shaft);
}

void MeshCollider::Describe(TypeBuilder<MeshCollider>& type) {
    type.Base<Collider>().Field("mesh", &MeshCollider::_mesh).Field("convex", &MeshCollider::_convex);
}

void MeshCollider::SetMesh(std::shared_ptr<Mesh> mesh) {
    _mesh = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    _convex = convex;
    ShapeChanged();
}

std::shared_ptr<btCollisionShape> MeshCollider::MakeShape(Vec3 scale) const {
    const auto* renderer = Owner().Get<MeshRenderer>();
    const Mesh* mesh = !_mesh && renderer ? renderer->SharedMesh().get() : _mesh.get();
    if (!mesh || mesh->Indices.size() < 3) return nullptr;
    return _convex ? MakeHullShape(*mesh, scale) : MakeTriangleShape(*mesh, scale);
}

}  // namespace engine
