/*
 * Gives each NPC that has move data and a transform a navigation agent, and lets that agent lead
 * it. An update first creates missing agents, then steers, then removes those whose NPC is gone,
 * so a new NPC can start walking in the update that spawns it. Steer is a small state machine: an
 * order becomes a path request, the path becomes movement, and arrival or a stop leads back to
 * Idle. The agent computes the walk, and its position and heading are copied into TransformData.
 */
#include "battle/movement/navmesh_system.h"

#include "battle/mobs/npc_data.h"
#include "battle/movement/navmesh_move_data.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/object.h"
#include "engine/text/format.h"

namespace battle {
namespace {

// The agent sits on an object of its own, which is what has to be destroyed to remove it.
NavMeshAgent& CreateMover(Entity entity, const NavmeshMoveData& move, const TransformData& transform) {
    constexpr float kTurnSpeed = 360;
    constexpr float kStoppingDistance = 0.5f;
    Object& object = Object::Create(Format("Mover{0}", entity));
    object.SetPositionAndRotation(transform.Position, transform.Rotation());
    auto& agent = object.Add<NavMeshAgent>();
    agent.Warp(transform.Position);
    agent.Speed = move.WalkSpeed;
    agent.AngularSpeed = kTurnSpeed;
    agent.StoppingDistance = kStoppingDistance;
    // Our agents avoid nothing and never tilt their object, so there is no obstacle avoidance and no up axis to switch
    // off.
    agent.UpdatePosition = agent.UpdateRotation = false;
    return agent;
}

bool HasArrived(const NavMeshAgent& agent) {
    constexpr float kCloseEnough = 0.1f;
    constexpr float kStandstill = 0.01f;  // m/s
    // An agent that brakes by itself must also come to rest, or it would be halted while still
    // gliding.
    const bool isBraking = agent.AutoBraking && Length(agent.Velocity) >= kStandstill;
    // The limit is 0.5 + 0.1 = 0.6. At 0.55 left and a speed of 0.3, a braking agent has not
    // arrived yet.
    return agent.RemainingDistance() <= agent.StoppingDistance + kCloseEnough && !isBraking;
}

// Stopping the agent alone would not do: Idle is what ends the copying of its position.
void Halt(NavMeshAgent& agent, NavmeshMoveData& move) {
    agent.IsStopped = true;
    agent.Velocity = {};
    move.State = NavmeshMoveData::EState::Idle;
}

void Steer(NavMeshAgent& agent, NavmeshMoveData& move, TransformData& transform) {
    using EState = NavmeshMoveData::EState;
    switch (move.State) {
        case EState::Idle: break;
        case EState::SetDestination:
            // Speed is read only here, so a changed MoveType takes effect with the next order.
            agent.Speed = move.GetSpeed();
            agent.SetDestination(move.Destination);
            agent.IsStopped = false;
            move.PathEnd = move.Destination;
            move.State = EState::WaitForPath;
            break;
        case EState::WaitForPath:
            // The NPC waits here, without its transform being updated, for as long as there is no
            // path.
            if (agent.PathPending() || !agent.HasPath()) break;
            // The path may end short of the wished destination, so the real end replaces it.
            move.PathEnd = agent.PathEndPosition();
            move.State = EState::Moving;
            break;
        case EState::Moving:
            transform.Position = agent.NextPosition();
            // A zero velocity has no direction to look in; the NPC then keeps its last yaw.
            if (agent.DesiredVelocity() != Vec3())
                transform.BodyRotation = EulerAngles(LookRotation(agent.DesiredVelocity())).y;
            if (HasArrived(agent)) Halt(agent, move);
            break;
        case EState::Stop:
            // Taken first, so that the NPC stays where the agent had got to.
            transform.Position = agent.NextPosition();
            agent.ResetPath();
            Halt(agent, move);
            break;
    }
    // Refreshed in every state, so readers also see the figures settle after a halt.
    move.RemainingDistance = agent.RemainingDistance();
    move.DesiredVelocity = agent.DesiredVelocity();
    move.ActualVelocity = agent.Velocity;
}

}  // namespace

Handle<NavMeshAgent> Movement_NavmeshSystem::GetNavAgent(Entity entity) const {
    const auto found = _agents.find(entity);
    return found == _agents.end() ? nullptr : found->second;
}

void Movement_NavmeshSystem::OnUpdateProfiled() {
    Spawn();
    Move();
    Destroy();
}

void Movement_NavmeshSystem::OnDestroy() {
    for (const auto& [entity, agent] : _agents) {
        // The handle is tested because the agent may already be gone.
        if (agent) agent->Owner().Destroy();
    }
}

void Movement_NavmeshSystem::Spawn() {
    // Entities that already carry the state are passed over, so none gets a second agent.
    static const Archetype spawned = ArchetypeOf<NavmeshMovementState>();
    World().ForEach<NavmeshMoveData, TransformData>(
        [this](Entity entity, const NavmeshMoveData& move, const TransformData& transform) {
            World().AddComponentData<NavmeshMovementState>(entity);
            _agents[entity] = CreateMover(entity, move, transform);
        },
        spawned);
}

void Movement_NavmeshSystem::Move() {
    World().ForEach<NavmeshMoveData, TransformData>(
        [this](Entity entity, NavmeshMoveData& move, TransformData& transform) {
            if (const auto agent = GetNavAgent(entity)) Steer(*agent, move, transform);
        });
}

void Movement_NavmeshSystem::Destroy() {
    static const Archetype living = ArchetypeOf<NavmeshMoveData, TransformData>();
    World().ForEach<NavmeshMovementState>(
        [this](Entity entity, NavmeshMovementState&) {
            if (const auto agent = GetNavAgent(entity)) agent->Owner().Destroy();
            _agents.erase(entity);
            // Comes last: without this component nothing here would hold the destroyed NPC any
            // longer.
            World().RemoveComponent<NavmeshMovementState>(entity);
        },
        living);
}

}  // namespace battle
