#pragma once

#include "engine/animation/animator.h"
#include "pve/npc/npc_view.h"

namespace engine {
class NavMeshAgent;
}
namespace battle {
struct NavmeshMoveData;
class Movement_NavmeshSystem;
}  // namespace battle

namespace pve {

/// Lets an NPC's animation carry it along the path that the server's agent has planned, so that its feet do not slide.
class RootMotionLocomotor final : public Component, public IRootMotionListener {
public:
    static void Describe(TypeBuilder<RootMotionLocomotor>& type);
    /// Whether a step from one point to another, near the end of the path, goes past it. Heights do not count, so
    /// that raised ground is no different.
    static bool Overshoots(Vec3 from, Vec3 to, Vec3 pathEnd);

    bool IsNavigationMoving() const;
    void TestMove();

    void Awake() override;
    void Start() override { Spawn(TakeOverAgent()); }
    void Update() override;
    void OnAnimatorMove() override;

    float SlowRadius = 2;   // metres from the destination at which it begins to slow down
    float SlowMult = 0.7f;  // of the animation's speed, at the destination
    Handle<Object> TestDestination;

private:
    Task<> TakeOverAgent();
    /// Null until it has the agent, and once the NPC is gone.
    NavmeshMoveData* Move() const;

    Handle<Animator> _animator;
    Handle<NpcView> _view;
    Handle<NavMeshAgent> _agent;
    SafeEntityManager _serverManager;
    SafeEntityManager _clientManager;
    Entity _serverEntity, _clientEntity;
    Movement_NavmeshSystem* _navMeshSystem = nullptr;  // of the server's world
};

/// Applies an animation's root motion as it is, and logs each step.
class DefaultRootMotion final : public Component, public IRootMotionListener {
public:
    void OnAnimatorMove() override;
};

}  // namespace pve
