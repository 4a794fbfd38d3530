/*
 * Answers casts and overlap queries about the colliders, and passes settings on to PhysicsWorld. A
 * ray takes two stages: Bullet's broadphase gathers candidates, then CastAt tests them one by one
 * and the hits are sorted. Sweeps leave the search for the nearest hit to Bullet. Queries have
 * PhysicsWorld sync before they look, and Passes decides which colliders count. The NonAlloc
 * variants keep their working lists per thread and reuse them.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btShapeHull.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/physics_world.h"

namespace engine {
namespace {

constexpr float kLongestCast = 1e5f;  // metres

bool Passes(const PhysicsFilter& filter, const Collider& collider) {
    constexpr unsigned kLayerCount = 32;
    // The cast turns a negative layer into a huge number, so one comparison rejects both ends, and
    // the shift below stays within 32 bits. Layer 3 passes a mask of 8, since 8 >> 3 is 1.
    const auto layer = static_cast<unsigned>(collider.Owner().Layer());
    return layer < kLayerCount && (static_cast<unsigned>(filter.LayerMask) >> layer & 1) != 0 &&
           (filter.HitTriggers || !collider.IsTrigger()) && &collider != filter.Ignored;
}

const ColliderProxy* PassingProxy(const PhysicsFilter& filter, const btBroadphaseProxy* candidate) {
    // Rigid bodies give null here, so a query reports a collider through its proxy even when a
    // body carries it.
    const ColliderProxy* proxy = ColliderProxy::Of(static_cast<const btCollisionObject*>(candidate->m_clientObject));
    return proxy && Passes(filter, proxy->Source) ? proxy : nullptr;
}

/// Only gathers the colliders whose boxes the ray crosses.
struct RayCandidates : btCollisionWorld::RayResultCallback {
    RayCandidates(PhysicsFilter filter, std::vector<const ColliderProxy*>& found) : filter(filter), found(found) {
        found.clear();
    }

    // The question itself does the gathering. Answering `false` keeps Bullet from its own exact
    // test, so addSingleResult is there just because the base class demands it.
    bool needsCollision(btBroadphaseProxy* candidate) const override {
        if (const ColliderProxy* proxy = PassingProxy(filter, candidate)) found.push_back(proxy);
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult&, bool) override { return 1; }

    PhysicsFilter filter;
    std::vector<const ColliderProxy*>& found;
};

/// The stretch of a ray's line that lies in a box.
struct BoxCrossing {
    // Starts as the whole line, which CrossBox narrows axis by axis.
    float enter = -kInfinity;
    float leave = kInfinity;
    Vec3 normal;  // of the side where it enters
};

std::optional<BoxCrossing> CrossBox(const Ray& ray, const Bounds& box) {
    BoxCrossing crossing;
    // On each axis the ray is between the box's two planes for one stretch; the box is crossed if
    // the latest entry comes no later than the earliest exit. From 0 in direction 1, a box at 5
    // with extent 1 is entered at 4 and left at 6. A negative `enter` means that the box begins
    // behind the origin.
    for (int axis = 0; axis < 3; ++axis) {
        const float offset = box.Center[axis] - ray.Origin[axis];
        // A ray parallel to these planes never crosses them: it is between them throughout or
        // misses the box, and a division by 0 is avoided.
        if (ray.Direction[axis] == 0) {
            if (std::abs(offset) > box.Extents[axis]) return std::nullopt;
            continue;
        }
        const float reach = box.Extents[axis] * Sign(ray.Direction[axis]);
        crossing.leave = std::min(crossing.leave, (offset + reach) / ray.Direction[axis]);
        if (const float enter = (offset - reach) / ray.Direction[axis]; enter > crossing.enter) {
            crossing.enter = enter;
            crossing.normal = {};
            crossing.normal[axis] = -Sign(ray.Direction[axis]);
        }
    }
    return crossing.enter <= crossing.leave ? std::optional(crossing) : std::nullopt;
}

/// Exact, where Bullet's iteration is off by up to a centimetre and unsure of the side near an edge.
std::optional<RaycastHit> CastAtBox(const Ray& ray, float maxDistance, const ColliderProxy& proxy) {
    const btTransform& pose = proxy.getWorldTransform();
    // The ray goes into the box's own space, where the box is square to the axes. A vector times
    // the basis is turned by its inverse. As the pose does not scale, distances found there hold
    // for the world's ray too.
    const Ray local{FromBullet(pose.invXform(ToBullet(ray.Origin))),
                    FromBullet(ToBullet(ray.Direction) * pose.getBasis())};
    // Bullet stores a box's dimensions less its margin; this call adds the margin back for the
    // full size.
    const Vec3 extents = FromBullet(static_cast<const btBoxShape&>(*proxy.Shape).getHalfExtentsWithMargin());
    const auto crossing = CrossBox(local, {{}, extents});
    // A box that contains the ray's origin has a negative `enter` and is not hit.
    if (!crossing || crossing->enter < 0 || crossing->enter > maxDistance) return std::nullopt;
    const Vec3 normal = FromBullet(pose.getBasis() * ToBullet(crossing->normal));
    return RaycastHit{ray.At(crossing->enter), normal, crossing->enter, proxy.Source};
}

std::optional<RaycastHit> CastAt(const Ray& ray, float maxDistance, const ColliderProxy& proxy) {
    if (proxy.Shape->getShapeType() == BOX_SHAPE_PROXYTYPE) return CastAtBox(ray, maxDistance, proxy);

    // Only the stretch near the collider is tested, so that a long shot is as precise as a short one.
    constexpr float kClearance = 0.1f;
    Bounds near = proxy.WorldBounds();
    near.Extents += kClearance;
    const auto crossing = CrossBox(ray, near);
    if (!crossing) return std::nullopt;
    const float from = std::max(crossing->enter, 0.0f);
    const float to = std::min(crossing->leave, maxDistance);
    // Also drops a collider behind the origin: entered at -3 and left at -1, it gives 0 to -1.
    if (from >= to) return std::nullopt;

    btCollisionWorld::ClosestRayResultCallback result(ToBullet(ray.At(from)), ToBullet(ray.At(to)));
    result.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    btCollisionWorld::rayTestSingle(BulletPose(ray.At(from)), BulletPose(ray.At(to)),
                                    const_cast<ColliderProxy*>(&proxy), proxy.Shape.get(), proxy.getWorldTransform(),
                                    result);
    if (!result.hasHit()) return std::nullopt;
    // The fraction is that of the tested stretch, not of the whole ray: 0.25 between 40 and 42 is
    // a distance of 40.5.
    const float distance = Lerp(from, to, result.m_closestHitFraction);
    return RaycastHit{ray.At(distance), Normalized(FromBullet(result.m_hitNormalWorld)), distance, proxy.Source};
}

struct FilteredSweep : btCollisionWorld::ClosestConvexResultCallback {
    FilteredSweep(Vec3 from, Vec3 to, PhysicsFilter filter)
        : ClosestConvexResultCallback(ToBullet(from), ToBullet(to)), filter(filter) {}

    // Stands in for Bullet's test of groups and masks, and lets nothing but proxies through, on
    // which CapsuleCast relies when it reads the hit object.
    bool needsCollision(btBroadphaseProxy* candidate) const override { return PassingProxy(filter, candidate); }

    PhysicsFilter filter;
};

// Gathers corners in world space, three in a row for each triangle. `pose` has to be that of the
// shape about to be added.
struct TriangleCollector : btTriangleCallback {
    void processTriangle(btVector3* triangle, int, int) override {
        for (int corner = 0; corner < 3; ++corner) corners.push_back(FromBullet(pose * triangle[corner]));
    }

    void AddConcave(const btConcaveShape& shape, const Bounds& area) {
        btVector3 min;
        btVector3 max;
        // Bullet wants the area in the shape's own space. The box round the turned area can be
        // larger than the area, so triangles a little outside it may come along.
        btTransformAabb(ToBullet(area.Min()), ToBullet(area.Max()), 0, pose.inverse(), min, max);
        shape.processAllTriangles(this, min, max);
    }

    void AddBox(const btBoxShape& box) {
        const btVector3 half = box.getHalfExtentsWithMargin();
        for (int axis = 0; axis < 3; ++axis) {
            for (const float side : {-1.0f, 1.0f}) {
                const auto corner = [&](float u, float v) {
                    btVector3 signs;
                    signs.setZero();
                    signs[axis] = side;
                    // Multiplying by `side` reverses the order of corners on the opposite face, so
                    // that both faces wind the same way seen from outside.
                    signs[(axis + 1) % 3] = u * side;
                    signs[(axis + 2) % 3] = v;
                    return signs * half;
                };
                // The first corner is repeated at the end, so that the triangles 0-1-2 and 2-3-4
                // make up the whole face.
                btVector3 quad[] = {corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1), corner(-1, -1)};
                processTriangle(quad, 0, 0);
                processTriangle(quad + 2, 0, 0);
            }
        }
    }

    void AddConvex(const btConvexShape& shape) {
        // Spheres, capsules and hulls are approximated by a polyhedron. Its vertices are written
        // out index by index to keep three corners to a triangle; if it cannot be built, the shape
        // adds nothing.
        btShapeHull hull(&shape);
        if (!hull.buildHull(0)) return;
        for (int index = 0; index < hull.numIndices(); ++index) {
            corners.push_back(FromBullet(pose * hull.getVertexPointer()[hull.getIndexPointer()[index]]));
        }
    }

    btTransform pose;
    std::vector<Vec3> corners;
};

/// Fills `hits` with one hit for each collider, the nearest first. The lists keep their room from cast to cast.
void GatherRayHits(const Ray& ray, float maxDistance, PhysicsFilter filter, std::vector<RaycastHit>& hits) {
    hits.clear();
    const Ray unit{ray.Origin, Normalized(ray.Direction)};
    // An endless ray would have an end point that is not finite, so its length is cut first.
    maxDistance = std::min(maxDistance, kLongestCast);
    // Written as a negation so that NaN is refused along with a length of 0. A negative distance
    // has a positive square and needs its own test.
    if (!(SqrLength(unit.At(maxDistance) - unit.Origin) > 0) || maxDistance < 0) return;

    static thread_local std::vector<const ColliderProxy*> found;
    RayCandidates candidates(filter, found);
    PhysicsWorld::Get().Synced().rayTest(ToBullet(unit.Origin), ToBullet(unit.At(maxDistance)), candidates);
    for (const ColliderProxy* proxy : found) {
        if (const auto hit = CastAt(unit, maxDistance, *proxy)) hits.push_back(*hit);
    }
    // Equal distances are ordered by id, so that the result does not depend on the order in which
    // the broadphase found the colliders.
    std::ranges::sort(hits, {},
                      [](const RaycastHit& hit) { return std::pair(hit.Distance, hit.Collider->InstanceId()); });
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, PhysicsFilter filter) {
    RaycastHit hit;
    // Room for one is enough, because the hits are sorted before they are copied and the nearest
    // comes first.
    return RaycastNonAlloc(ray, std::span(&hit, 1), maxDistance, filter) == 0 ? std::nullopt : std::optional(hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, PhysicsFilter filter) {
    std::vector<RaycastHit> hits;
    GatherRayHits(ray, maxDistance, filter, hits);
    return hits;
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> hits, float maxDistance, PhysicsFilter filter) {
    static thread_local std::vector<RaycastHit> all;
    GatherRayHits(ray, maxDistance, filter, all);
    // When there are more hits than room, the farthest are left out.
    const size_t count = std::min(all.size(), hits.size());
    std::copy_n(all.begin(), count, hits.begin());
    return static_cast<int>(count);
}

std::optional<RaycastHit> Physics::Linecast(Vec3 from, Vec3 to, PhysicsFilter filter) {
    // The direction is normalised later, so the distance has to be given separately. Two equal
    // points hit nothing.
    return Raycast({from, to - from}, Distance(from, to), filter);
}

std::optional<RaycastHit> Physics::SphereCast(const Ray& ray, float radius, float maxDistance, PhysicsFilter filter) {
    // With a height of 0 the shaft is cut to 0, which leaves a sphere.
    return CapsuleCast(ray, radius, 0, maxDistance, filter);
}

std::optional<RaycastHit> Physics::CapsuleCast(const Ray& ray, float radius, float height, float maxDistance,
                                               PhysicsFilter filter) {
    maxDistance = std::min(maxDistance, kLongestCast);
    const Vec3 end = ray.Origin + Normalized(ray.Direction) * maxDistance;
    if (!(SqrLength(end - ray.Origin) > 0)) return std::nullopt;

    // The height includes both caps: 2 with a radius of 0.5 leaves a shaft of 1. The capsule
    // stands along y whatever the ray's direction, as the poses below carry no rotation.
    const btCapsuleShape capsule(radius, std::max(height - 2 * radius, 0.0f));
    FilteredSweep sweep(ray.Origin, end, filter);
    PhysicsWorld::Get().Synced().convexSweepTest(&capsule, BulletPose(ray.Origin), BulletPose(end), sweep);
    if (!sweep.hasHit()) return std::nullopt;
    return RaycastHit{FromBullet(sweep.m_hitPointWorld), Normalized(FromBullet(sweep.m_hitNormalWorld)),
                      sweep.m_closestHitFraction * maxDistance, ColliderProxy::Of(sweep.m_hitCollisionObject)->Source};
}

namespace {

/// The colliders that the sphere touches and the filter passes, in `found`.
void GatherOverlaps(Vec3 center, float radius, PhysicsFilter filter, std::vector<Collider*>& found) {
    btSphereShape sphere(radius);
    // The probe is a local object that is not added to the world, so other queries do not see it.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(BulletPose(center));
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Synced();
    world.Overlaps(probe, found);
    // Overlaps is not given the filter, so the colliders that fail it are removed afterwards.
    std::erase_if(found, [&filter](const Collider* collider) { return !Passes(filter, *collider); });
}

}  // namespace

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, PhysicsFilter filter) {
    std::vector<Collider*> found;
    GatherOverlaps(center, radius, filter, found);
    return found;
}

int Physics::OverlapSphereNonAlloc(Vec3 center, float radius, std::span<Collider*> results, PhysicsFilter filter) {
    static thread_local std::vector<Collider*> found;
    GatherOverlaps(center, radius, filter, found);
    // Nothing here sorts by distance, so a span that is too short does not necessarily keep the
    // nearest colliders.
    const size_t count = std::min(found.size(), results.size());
    std::copy_n(found.begin(), count, results.begin());
    return static_cast<int>(count);
}

std::vector<Vec3> Physics::SceneryTriangles(const Bounds& area, int layerMask) {
    SyncTransforms();
    TriangleCollector collector;
    for (const auto& [id, proxy] : PhysicsWorld::Get().Proxies) {
        if (!proxy->Shape || !Passes(layerMask, proxy->Source)) continue;
        const Bounds bounds = proxy->WorldBounds();
        // Two boxes meet when the centre of one lies in the other grown by its extents: 12 and 1
        // allow centres up to 13 apart on an axis.
        if (!Bounds{area.Center, area.Extents + bounds.Extents}.Contains(bounds.Center)) continue;
        // Whatever hangs on a rigid body may move, so it does not count as scenery.
        if (proxy->Source.AttachedRigidbody()) continue;

        collector.pose = proxy->getWorldTransform();
        const btCollisionShape& shape = *proxy->Shape;
        if (shape.isConcave()) {
            // Just the concave shapes are cut down to the area; a box or convex shape that reaches
            // into it is added whole.
            collector.AddConcave(static_cast<const btConcaveShape&>(shape), area);
        } else if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
            collector.AddBox(static_cast<const btBoxShape&>(shape));
        } else {
            collector.AddConvex(static_cast<const btConvexShape&>(shape));
        }
    }
    // A member of a local object is not moved out by a plain return, so the move is spelled out to
    // avoid copying the list.
    return std::move(collector.corners);
}

void Physics::SyncTransforms() {
    PhysicsWorld::Get().SyncAll();
}

Vec3 Physics::Gravity() {
    return FromBullet(PhysicsWorld::Get().Dynamics.getGravity());
}

void Physics::SetGravity(Vec3 gravity) {
    PhysicsWorld::Get().Dynamics.setGravity(ToBullet(gravity));
}

void Physics::SetAutoSimulation(bool automatic) {
    PhysicsWorld::Get().AutoSimulation = automatic;
}

void Physics::Simulate(float seconds) {
    PhysicsWorld::Get().Simulate(seconds);
}

BodyCounts Physics::CountBodies() {
    PhysicsWorld& world = PhysicsWorld::Get();
    BodyCounts counts{.Bodies = static_cast<int>(world.Bodies.size())};
    counts.Awake = static_cast<int>(std::ranges::count_if(world.Bodies, &DynamicBody::isActive));
    btDispatcher& dispatcher = *world.Dynamics.getDispatcher();
    for (int index = 0; index < dispatcher.getNumManifolds(); ++index) {
        // Adds up contact points, not touching pairs: a box resting on four corners can count as
        // 4.
        counts.Contacts += dispatcher.getManifoldByIndexInternal(index)->getNumContacts();
    }
    return counts;
}

}  // namespace engine
