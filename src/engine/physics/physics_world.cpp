/*
 * Steps a Bullet world with the engine's fixed updates and tells listeners which colliders began
 * to touch, entered a trigger or left one. Colliders stand in that world as proxies, moving bodies
 * as DynamicBody objects. A step syncs both, links the joints, lets Bullet move the bodies, pulls
 * back fast ones that passed an obstacle, moves the engine's objects and only then calls
 * listeners. Frame stamps on the proxies let syncing and trigger tests pass over what stood still,
 * and the pair lists of one step are compared with those of the step before to find what is new.
 */
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

constexpr float kEarthGravity = 9.81f;
/// How long a body must have been all but still before it sleeps. A fallen figure that has been that still for half a
/// second stays where it lies, and while it is awake its limbs' contacts and joints are most of what a frame costs.
constexpr float kRestBeforeSleep = 0.5f;  // s
/// Of the constraint solver, each step. Bullet's ten hold a stack of crates; the limbs of a fallen figure, which is all
/// that the game hangs on joints, settle as well with six, at three fifths of the cost.
constexpr int kSolverIterations = 6;

template <class Listener, class Call>
void TellListeners(Object& object, const Call& call) {
    // The list is copied into handles before the first call, because a listener may add or destroy
    // components while it runs.
    const std::vector<Component*> components = object.GetAll<Component>();
    for (const Handle<Component>& component : std::vector<Handle<Component>>(components.begin(), components.end())) {
        if (auto* listener = dynamic_cast<Listener*>(component.Get())) Guarded("Physics", [&] { call(*listener); });
    }
}

/// The collider's object hears it, and so does that of its body.
template <class Listener, class Call>
void TellAbout(int colliderId, int otherId, const Call& call) {
    // Ids are looked up only now, since an earlier listener may have destroyed either collider;
    // then nobody is told.
    const Handle<Collider> collider = Collider::FindById(colliderId);
    const Handle<Collider> other = Collider::FindById(otherId);
    if (!collider || !other) return;
    const auto tell = [&](Listener& listener) {
        // Checked again before each call, as the listener before this one may have destroyed the
        // other collider.
        if (other) call(listener, *other);
    };
    const Handle<Rigidbody> body = collider->AttachedRigidbody();
    // Worked out before anyone is told: the first round of listeners may destroy the collider, and
    // after it only the body's handle is used. When both sit on one object, that object hears the
    // event once.
    const bool bodyIsElsewhere = body && &body->Owner() != &collider->Owner();
    TellListeners<Listener>(collider->Owner(), tell);
    if (body && bodyIsElsewhere) TellListeners<Listener>(body->Owner(), tell);
}

/// Sorts and drops repeats.
void SortPairs(std::vector<std::pair<int, int>>& pairs) {
    std::ranges::sort(pairs);
    pairs.erase(std::ranges::unique(pairs).begin(), pairs.end());
}

// A body goes by the id of its first collider, however many it has, and by 0 when it has none.
int ColliderIdOf(const btCollisionObject* object) {
    if (const ColliderProxy* proxy = ColliderProxy::Of(object)) return proxy->Source.InstanceId();
    const Collider* collider = static_cast<const DynamicBody*>(object)->FirstCollider;
    return collider ? collider->InstanceId() : 0;
}

// Gathers the colliders that a probe touches, each once, though Bullet reports a pair point by
// point.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    explicit OverlapCollector(const btCollisionObject& probe) : probe(probe) {}

    bool needsCollision(btBroadphaseProxy* candidate) const override {
        // Lets only proxies through, which addSingleResult relies on: it dereferences the result
        // of ColliderProxy::Of unchecked.
        return candidate->m_collisionFilterGroup == PhysicsWorld::kProxyGroup;
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet may hand over the probe as either side, so the collider is whichever side is not
        // the probe.
        Collider* collider = &ColliderProxy::Of((a->m_collisionObject == &probe ? b : a)->m_collisionObject)->Source;
        // Bullet also reports points that are near but still apart, with a positive distance; 0 is
        // a bare touch and counts here.
        if (point.getDistance() <= 0 && std::ranges::count(found, collider) == 0) found.push_back(collider);
        return 0;
    }

    const btCollisionObject& probe;
    std::vector<Collider*> found;
};

/// The obstacles that a body is deeper in than a resting body sinks.
struct DeepContacts : btCollisionWorld::ContactResultCallback {
    static constexpr float kDeep = 0.03f;  // metres

    explicit DeepContacts(const btCollisionObject& body) : body(body) {}

    bool needsCollision(btBroadphaseProxy* candidate) const override {
        return candidate->m_collisionFilterGroup == PhysicsWorld::kProxyGroup;
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        ColliderProxy* proxy =
            const_cast<ColliderProxy*>(ColliderProxy::Of((a->m_collisionObject == &body ? b : a)->m_collisionObject));
        // Distances are negative inside an obstacle: -0.05 is deep enough to count, -0.02 is not.
        if (proxy && proxy->StopsBodies() && point.getDistance() < -kDeep && std::ranges::count(found, proxy) == 0)
            found.push_back(proxy);
        return 0;
    }

    const btCollisionObject& body;
    std::vector<ColliderProxy*> found;
};

struct AnyOverlap : btCollisionWorld::ContactResultCallback {
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Stricter than OverlapCollector: a bare touch at distance 0 is no overlap.
        overlaps = overlaps || point.getDistance() < 0;
        return 0;
    }

    bool overlaps = false;
};

}  // namespace

// Bullet asks this for each pair whose boxes overlap, before it works out contacts. The answer
// rests on Assembly, set by LinkJoints before the step, and on WokeInside, filled by
// FindObstaclesInside and emptied by ReleaseObstaclesLeft.
bool PhysicsWorld::Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    if (!btCollisionDispatcher::needsCollision(a, b)) return false;
    const ColliderProxy* proxy = ColliderProxy::Of(a) ? ColliderProxy::Of(a) : ColliderProxy::Of(b);
    // Neither is a proxy, so both are bodies. Those joined to one another, directly or through
    // others, share an Assembly and pass through each other; otherwise the limbs of a figure would
    // push against their own joints.
    if (!proxy) return static_cast<const DynamicBody*>(a)->Assembly != static_cast<const DynamicBody*>(b)->Assembly;
    if (!proxy->StopsBodies()) return false;
    const std::vector<int>& inside = static_cast<const DynamicBody*>(proxy == a ? b : a)->WokeInside;
    // An obstacle that the body woke up inside is let pass until the body has left it, so that the
    // solver does not throw the body out.
    return inside.empty() || std::ranges::find(inside, proxy->Source.InstanceId()) == inside.end();
}

PhysicsWorld::PhysicsWorld() {
    Dynamics.setGravity({0, -kEarthGravity, 0});
    // A global of Bullet's, so it holds for every Bullet world in the process.
    gDeactivationTime = kRestBeforeSleep;
    Dynamics.getSolverInfo().m_numIterations = kSolverIterations;
    // Bullet then refreshes the boxes of active objects only, so whatever moves an inactive one
    // must update its box itself.
    Dynamics.setForceUpdateAllAabbs(false);
    FrameLoop::At(EPhase::FixedUpdate).Connect(this, [this] {
        if (AutoSimulation) Simulate(Time::FixedDelta());
    });
}

void PhysicsWorld::Add(ColliderProxy& proxy) {
    const int id = proxy.Source.InstanceId();
    Proxies[id] = &proxy;
    // ProxyList stays sorted by id with one entry for each: with 3, 7 and 9 in it, 8 goes in
    // before 9, while a second 7 takes the place of the first.
    const auto at = ProxyPlace(id);
    if (at != ProxyList.end() && (*at)->Source.InstanceId() == id) {
        *at = &proxy;
    } else {
        ProxyList.insert(at, &proxy);
    }
    // Counts a new proxy as moved in this frame, so triggers that stand still are tested against
    // it too.
    Watch(proxy);
}

void PhysicsWorld::Remove(ColliderProxy& proxy) {
    const int id = proxy.Source.InstanceId();
    Proxies.erase(id);
    if (const auto at = ProxyPlace(id); at != ProxyList.end() && (*at)->Source.InstanceId() == id) ProxyList.erase(at);
    // The set holds bare pointers, and Synced would go on to use this one.
    _watched.erase(&proxy);
    _triggerOverlaps.erase(id);
    if (proxy.getBroadphaseHandle()) Dynamics.removeCollisionObject(&proxy);
}

// The first entry whose id is not below the one sought. It may be the end or belong to another id,
// so callers check both.
std::vector<ColliderProxy*>::iterator PhysicsWorld::ProxyPlace(int id) {
    return std::ranges::lower_bound(ProxyList, id, {},
                                    [](const ColliderProxy* each) { return each->Source.InstanceId(); });
}

bool PhysicsWorld::ByInstanceId::operator()(const ColliderProxy* a, const ColliderProxy* b) const {
    return a->Source.InstanceId() < b->Source.InstanceId();
}

void PhysicsWorld::Watch(ColliderProxy& proxy) {
    // The stamp is what TriggerOverlaps compares to decide whether an old result still holds.
    proxy.MovedInFrame = Time::FrameCount();
    _watched.insert(&proxy);
}

// Drops the links that have the body at either end, since they refer to it by address. LinkJoints
// builds a new link at the next step for a joint that still needs one.
void PhysicsWorld::Unlink(const DynamicBody& body) {
    for (Joint* joint : Joints) {
        if (joint->_link && (&joint->_link->Own == &body || joint->_link->Other == &body)) joint->_link.reset();
    }
}

btDiscreteDynamicsWorld& PhysicsWorld::Synced() {
    // The first call in a frame looks at every proxy; later ones look only at those that moved in
    // this frame or the last, which keeps many queries in one frame cheap.
    if (_syncedInFrame != Time::FrameCount()) {
        SyncAll();
        return Dynamics;
    }
    for (ColliderProxy* proxy : _watched) {
        // Stamped directly and not through Watch, as the proxy is already in the set that this
        // loop walks.
        if (proxy->Sync()) proxy->MovedInFrame = _syncedInFrame;
    }
    return Dynamics;
}

void PhysicsWorld::SyncAll() {
    _syncedInFrame = Time::FrameCount();
    for (ColliderProxy* proxy : ProxyList) {
        if (proxy->Sync()) Watch(*proxy);
    }
    // In frame 100 a proxy stamped 99 stays watched and one stamped 98 is dropped, until a full
    // sync sees it move again.
    std::erase_if(_watched, [this](const ColliderProxy* proxy) { return proxy->MovedInFrame < _syncedInFrame - 1; });
}

// Notes in WokeInside the obstacles that the body is stuck in, which the dispatcher then lets it
// pass through. The deep contacts narrow down the candidates, and a tiny sphere at the centre of
// mass picks those that hold the middle.
void PhysicsWorld::FindObstaclesInside(DynamicBody& body) {
    DeepContacts deep(body);
    Dynamics.contactTest(&body, deep);
    if (deep.found.empty()) return;
    // Only one that holds the body's middle: a limb that merely dips into a floor, or into the edge of a ledge, must
    // still be lifted out of it, or it would fall through.
    btSphereShape point(0.001f);
    btCollisionObject middle;
    middle.setCollisionShape(&point);
    middle.setWorldTransform(btTransform(btQuaternion::getIdentity(), body.getCenterOfMassPosition()));
    for (ColliderProxy* proxy : deep.found) {
        AnyOverlap overlap;
        Dynamics.contactPairTest(&middle, proxy, overlap);
        const int id = proxy->Source.InstanceId();
        // The list may still hold ids from an earlier call, so repeats are kept out.
        if (overlap.overlaps && std::ranges::count(body.WokeInside, id) == 0) body.WokeInside.push_back(id);
    }
}

// Forgets an obstacle once it is gone, is out of the world or no longer overlaps the body at all.
// Until then a body that is halfway out still passes through it; from then on the two collide as
// usual.
void PhysicsWorld::ReleaseObstaclesLeft() {
    for (DynamicBody* body : Bodies) {
        std::erase_if(body->WokeInside, [&](int id) {
            const auto proxy = Proxies.find(id);
            if (proxy == Proxies.end() || !proxy->second->getBroadphaseHandle()) return true;
            AnyOverlap overlap;
            Dynamics.contactPairTest(body, proxy->second, overlap);
            return !overlap.overlaps;
        });
    }
}

std::vector<Collider*> PhysicsWorld::Overlaps(btCollisionObject& probe) {
    std::vector<Collider*> found;
    Overlaps(probe, found);
    return found;
}

// Replaces whatever the list held. A caller that passes the same list again spares the allocation.
void PhysicsWorld::Overlaps(btCollisionObject& probe, std::vector<Collider*>& found) {
    OverlapCollector collector(probe);
    collector.found.swap(found);  // so that the list's room is used again
    collector.found.clear();
    Dynamics.contactTest(&probe, collector);
    found.swap(collector.found);
}

/// Bullet sweeps only bodies of one convex shape, and ours are compounds: so a body that asks for it is swept here,
/// by a sphere inside it, from where it was to where the step took it, and stopped at the first obstacle on the way.
void PhysicsWorld::StopAtObstaclesPassed(DynamicBody& body, const btVector3& from) {
    // What the step itself would let stop it; what it touches already is the step's to handle.
    struct FirstObstacle : btCollisionWorld::ClosestConvexResultCallback {
        FirstObstacle(const btVector3& from, const btVector3& to, DynamicBody& body, btDispatcher& dispatcher)
            : ClosestConvexResultCallback(from, to), Body(body), Rules(dispatcher) {}
        bool needsCollision(btBroadphaseProxy* candidate) const override {
            const auto* object = static_cast<const btCollisionObject*>(candidate->m_clientObject);
            // Asks the dispatcher as the step does, so a body is not stopped by an obstacle it
            // woke inside or by a proxy that stops no bodies.
            return candidate->m_collisionFilterGroup == kProxyGroup && Rules.needsCollision(&Body, object);
        }
        DynamicBody& Body;
        btDispatcher& Rules;
    };
    btTransform place = body.getWorldTransform();
    const btVector3 to = place.getOrigin();
    // Both sides are squares: with a threshold of 0.1 m, held as 0.01, a move of 0.05 m gives
    // 0.0025 and needs no sweep.
    if ((to - from).length2() <= body.getCcdSquareMotionThreshold()) return;
    const btSphereShape probe(body.getCcdSweptSphereRadius());
    FirstObstacle hit(from, to, body, *Dynamics.getDispatcher());
    // Both ends share the final rotation, so the sphere is swept in a straight line.
    Dynamics.convexSweepTest(&probe, btTransform(place.getBasis(), from), place, hit);
    if (!hit.hasHit() || hit.m_closestHitFraction <= 0) return;

    // A move from x = 0 to x = 2 with the hit at fraction 0.25 ends at x = 0.5.
    place.setOrigin(from.lerp(to, hit.m_closestHitFraction));
    body.setWorldTransform(place);
    // Bullet keeps a second pose for interpolation, which would otherwise stay beyond the
    // obstacle.
    body.setInterpolationWorldTransform(place);
    const btVector3 velocity = body.getLinearVelocity();
    const btScalar into = velocity.dot(hit.m_hitNormalWorld);
    // Takes away only the part that goes into the surface, so the body slides on: velocity (3, 0,
    // -4) against normal (0, 0, 1) gives -4 and leaves (3, 0, 0).
    if (into < 0) body.setLinearVelocity(velocity - hit.m_hitNormalWorld * into);
}

void PhysicsWorld::Simulate(float seconds) {
    if (!Bodies.empty()) {
        SyncAll();
        // Parents first, since moving an object moves the bodies below it too.
        const auto depth = [](DynamicBody* body) { return body->Depth(); };
        // Sorted only when out of order, which also leaves bodies of equal depth where they are,
        // as this sort is not stable.
        if (!std::ranges::is_sorted(Bodies, {}, depth)) std::ranges::sort(Bodies, {}, depth);
        for (DynamicBody* body : Bodies) body->Sync();
        LinkJoints();
        _swept.clear();
        for (DynamicBody* body : Bodies) {
            // The start has to be noted before the step, which overwrites it.
            if (body->getCcdSweptSphereRadius() > 0) _swept.emplace_back(body, body->getWorldTransform().getOrigin());
        }
        // With 0 substeps Bullet takes one step of exactly this length, without saving up time or
        // interpolating.
        Dynamics.stepSimulation(seconds, 0);
        for (const auto& [body, from] : _swept) StopAtObstaclesPassed(*body, from);
        ReleaseObstaclesLeft();
        // Comes after the sweep, so that an object is never put beyond an obstacle that its body
        // was stopped at.
        for (DynamicBody* body : Bodies) body->MoveObject();
        ReportCollisions();
    }
    // Outside the condition, since triggers also notice colliders that no body carries.
    ReportTriggers();
}

std::vector<Collider*> PhysicsWorld::TriggerOverlaps(ColliderProxy& trigger, int sinceFrame,
                                                     std::span<const Moved> moved, const Moved& movedBox) {
    const auto known = _triggerOverlaps.find(trigger.Source.InstanceId());
    std::vector<Collider*> found;
    // A trigger that moved, or has no remembered result, is tested against the whole world.
    // Otherwise the old result is kept for what stood still, and only what moved is tested.
    if (trigger.MovedInFrame >= sinceFrame || known == _triggerOverlaps.end()) {
        found = Overlaps(trigger);
    } else {
        for (const int id : known->second) {
            const auto proxy = Proxies.find(id);
            // Since frame 50, a collider stamped 49 is kept. One stamped 50 may have moved after
            // that frame's report, so it is left to the test against the moved ones below.
            if (proxy != Proxies.end() && proxy->second->getBroadphaseHandle() &&
                proxy->second->MovedInFrame < sinceFrame)
                found.push_back(&proxy->second->Source);
        }
        // The broadphase's box holds the shape's, so a trigger that it keeps clear of everything that moved is done.
        const btBroadphaseProxy* handle = trigger.getBroadphaseHandle();
        if (!handle || TestAabbAgainstAabb2(handle->m_aabbMin, handle->m_aabbMax, movedBox.Low, movedBox.High)) {
            btVector3 low, high;
            trigger.Shape->getAabb(trigger.getWorldTransform(), low, high);
            OverlapCollector collector(trigger);
            for (const Moved& other : moved) {
                if (other.Proxy != &trigger && TestAabbAgainstAabb2(low, high, other.Low, other.High))
                    Dynamics.contactPairTest(&trigger, other.Proxy, collector);
            }
            // No repeats can arise: the part kept above stood still, and this part moved.
            found.insert(found.end(), collector.found.begin(), collector.found.end());
        }
    }
    // Remembered as ids, so that a collider destroyed in the meantime merely fails the lookup in
    // Proxies next time.
    std::vector<int>& ids = _triggerOverlaps[trigger.Source.InstanceId()];
    ids.clear();
    for (const Collider* collider : found) ids.push_back(collider->InstanceId());
    return found;
}

void PhysicsWorld::LinkJoints() {
    // The list is rebuilt only after a change; it holds the joints whose own body is a dynamic
    // one.
    if (std::exchange(_jointsChanged, false)) {
        _movingJoints.clear();
        for (Joint* joint : Joints) {
            if (DynamicBody::Of(joint->OwnBody())) _movingJoints.push_back(joint);
        }
    }
    for (DynamicBody* body : Bodies) body->Assembly = body;
    // Joined bodies make a tree whose root stands for them all; in the end each body points straight at its root.
    const auto root = [](DynamicBody* body) {
        while (body->Assembly != body) body = body->Assembly = body->Assembly->Assembly;
        return body;
    };
    for (Joint* joint : _movingJoints) {
        DynamicBody* own = DynamicBody::Of(joint->OwnBody());
        const Rigidbody* connected = joint->ConnectedBody();
        DynamicBody* other = DynamicBody::Of(connected);
        // A link is tied to the two bodies it was made with, so another body at the far end needs
        // a new one.
        if (!joint->_link || joint->_link->Other != other)
            joint->_link = std::make_unique<JointLink>(*joint, *own, other);
        // The connected body is not a dynamic one, so an anchor stands in for it and is put at its
        // object's place before each step.
        if (connected && !other) joint->_link->Anchor.setCenterOfMassTransform(BulletPose(connected->Owner()));
        if (!other) continue;

        // Merges the two trees: with hand joined to forearm and forearm to upper arm, hand and
        // upper arm share a root too, and do not collide.
        root(own)->Assembly = root(other);
    }
    // The dispatcher compares Assembly as it stands, without walking up the tree, so each must
    // hold the root itself.
    for (DynamicBody* body : Bodies) body->Assembly = root(body);
}

void PhysicsWorld::ReportCollisions() {
    // The last step's pairs become the ones to compare with, still sorted, and the older list's
    // room is used again.
    std::swap(_touching, _touchingBefore);
    _touching.clear();
    // With nobody to hear of them, the contacts are not even listed: a listener that comes later hears of those that
    // are there when it first steps.
    if (!ICollisionListener::AnyExists()) return;
    std::vector<std::tuple<int, int, btManifoldPoint>> fresh;
    for (int index = 0; index < _dispatcher.getNumManifolds(); ++index) {
        const btPersistentManifold& manifold = *_dispatcher.getManifoldByIndexInternal(index);
        // Bullet keeps a manifold while the boxes overlap, even when the shapes do not touch.
        if (manifold.getNumContacts() == 0) continue;
        const int a = ColliderIdOf(manifold.getBody0());
        const int b = ColliderIdOf(manifold.getBody1());
        const std::pair<int, int> pair = std::minmax(a, b);
        _touching.push_back(pair);
        const auto isPair = [&](const auto& each) {
            return std::pair<int, int>(std::minmax(std::get<0>(each), std::get<1>(each))) == pair;
        };
        // A pair is new if the last step did not have it. Several manifolds can give the same
        // pair, and only the first is reported. The entry keeps Bullet's order of a and b, on
        // which the normal's sign depends.
        if (!std::ranges::binary_search(_touchingBefore, pair) && std::ranges::none_of(fresh, isPair))
            fresh.emplace_back(a, b, manifold.getContactPoint(0));
    }
    SortPairs(_touching);
    // Runs on copied points after the manifolds have been read, as a listener may change the
    // world.
    for (const auto& [a, b, point] : fresh) {
        const auto report = [&](float side) {
            return [&, side](ICollisionListener& listener, Collider& other) {
                listener.OnCollisionEnter({other, FromBullet(point.getPositionWorldOnB()),
                                           FromBullet(point.m_normalWorldOnB) * side, point.getAppliedImpulse()});
            };
        };
        // Bullet's normal points from b to a, so each side hears one that points towards itself: a
        // ball on a floor hears up, the floor hears down.
        TellAbout<ICollisionListener>(a, b, report(1));
        TellAbout<ICollisionListener>(b, a, report(-1));
    }
}

void PhysicsWorld::ReportTriggers() {
    const IdPairs before = std::exchange(_overlapping, {});
    const int sinceFrame = std::exchange(_triggersReportedInFrame, Time::FrameCount());
    bool synced = false;  // finding overlaps moves nothing, so one sync serves every trigger
    std::vector<Moved> moved;
    // Starts inside out, so the first box replaces it whole; if nothing moved, it stays so and
    // overlaps no trigger.
    Moved movedBox{nullptr, btVector3(kInfinity, kInfinity, kInfinity), -btVector3(kInfinity, kInfinity, kInfinity)};
    for (ColliderProxy* trigger : ProxyList) {
        if (!trigger->Source.IsTrigger()) continue;
        const int id = trigger->Source.InstanceId();
        // Done at the first trigger found, so a world without triggers pays for neither the sync
        // nor the list of what moved.
        if (!std::exchange(synced, true)) {
            Synced();
            OverlapCollector filter(*trigger);
            for (ColliderProxy* proxy : ProxyList) {
                btBroadphaseProxy* handle = proxy->getBroadphaseHandle();
                if (proxy->MovedInFrame < sinceFrame || !proxy->Shape || !handle || !filter.needsCollision(handle))
                    continue;
                Moved& entry = moved.emplace_back(proxy);
                proxy->Shape->getAabb(proxy->getWorldTransform(), entry.Low, entry.High);
                movedBox.Low.setMin(entry.Low);
                movedBox.High.setMax(entry.High);
            }
        }
        if (!trigger->Shape) continue;
        const Rigidbody* body = trigger->Source.AttachedRigidbody();
        for (const Collider* other : TriggerOverlaps(*trigger, sinceFrame, moved, movedBox)) {
            // Colliders of the trigger's own body do not count. Two triggers that overlap find
            // each other, and SortPairs drops the repeat.
            if (!body || body != other->AttachedRigidbody())
                _overlapping.push_back(std::minmax({id, other->InstanceId()}));
        }
    }
    SortPairs(_overlapping);
    const auto report = [](const IdPairs& pairs, const IdPairs& except, void (ITriggerListener::*hook)(Collider&)) {
        for (const auto& [a, b] : pairs) {
            if (std::ranges::binary_search(except, std::pair{a, b})) continue;
            TellAbout<ITriggerListener>(a, b, std::mem_fn(hook));
            TellAbout<ITriggerListener>(b, a, std::mem_fn(hook));
        }
    };
    // A copy, since a listener may call Simulate and so replace the member while the pairs are
    // being walked.
    const IdPairs now = _overlapping;
    // With (1, 2) and (1, 5) before and (1, 5) and (3, 4) now, 1 and 2 hear an exit, then 3 and 4
    // an enter, and (1, 5) stays silent.
    report(before, now, &ITriggerListener::OnTriggerExit);
    report(now, before, &ITriggerListener::OnTriggerEnter);
}

}  // namespace engine
