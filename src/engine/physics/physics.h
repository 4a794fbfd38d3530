#pragma once

#include <span>

#include "engine/physics/collider.h"

namespace engine {

struct RaycastHit {
    Vec3 Point;
    Vec3 Normal;
    float Distance = 0;
    Handle<engine::Collider> Collider;
};

/// Which colliders a query looks at. A layer mask converts to it.
struct PhysicsFilter {
    static constexpr int kAllLayers = -1;
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kDefaultLayers = ~(1 << kIgnoreRaycastLayer);

    PhysicsFilter(int layerMask = kDefaultLayers) : LayerMask(layerMask) {}

    int LayerMask;
    bool HitTriggers = false;
    const Collider* Ignored = nullptr;
};

/// What the bodies that the physics moves are doing, as it counts them now.
struct BodyCounts {
    int Bodies = 0;
    int Awake = 0;     // of them: the rest sleep, and cost a step nothing until something wakes them
    int Contacts = 0;  // points where a body touches something, each of which the solver works on every step
};

/// Queries against the enabled colliders, and the stepping of the bodies. A cast does not hit a collider that it
/// starts in.
namespace Physics {

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity, PhysicsFilter filter = {});
/// One hit for each collider, the nearest first.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity, PhysicsFilter filter = {});
/// The nearest hits that `hits` has room for, the nearest first, and how many there are; allocates nothing.
int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> hits, float maxDistance = kInfinity,
                    PhysicsFilter filter = {});
std::optional<RaycastHit> Linecast(Vec3 from, Vec3 to, PhysicsFilter filter = {});
/// The distance is how far the sphere's centre got.
std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance, PhysicsFilter filter = {});
/// The same for an upright capsule about the ray's origin.
std::optional<RaycastHit> CapsuleCast(const Ray& ray, float radius, float height, float maxDistance,
                                      PhysicsFilter filter = {});
std::vector<Collider*> OverlapSphere(Vec3 center, float radius, PhysicsFilter filter = {});
/// The first of those that `results` has room for, and how many there are; allocates nothing once warm.
int OverlapSphereNonAlloc(Vec3 center, float radius, std::span<Collider*> results, PhysicsFilter filter = {});
/// Three corners for each triangle of the fixed scenery near `area`: solid colliders that belong to no body.
std::vector<Vec3> SceneryTriangles(const Bounds& area, int layerMask);

/// Queries follow moving colliders by themselves. Only one that has stood still for a whole frame and is then moved
/// needs this call to be found at its new place within the same frame.
void SyncTransforms();

Vec3 Gravity();
void SetGravity(Vec3 gravity);
/// On at first: the bodies and triggers are stepped with every fixed update.
void SetAutoSimulation(bool automatic);
void Simulate(float seconds);
/// Counted on each call: meant for the benches, which read it between frames.
BodyCounts CountBodies();

}  // namespace Physics
}  // namespace engine
