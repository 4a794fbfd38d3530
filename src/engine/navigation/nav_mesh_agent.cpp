/*
 * Steers an object along the corners of a navigation path. The agent keeps its own position, and
 * the corner list holds just what is still ahead. On each Update, Velocity eases towards
 * DesiredVelocity, the step goes through SetNextPosition, which keeps it on the mesh and drops
 * corners passed, and the owner is then moved and turned if asked. Warp has to place the agent
 * first; Update and SetDestination see to that themselves.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include "engine/navigation/nav_mesh.h"
#include "engine/types/type_builder.h"

namespace engine {

void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& type) {
    type.Field("speed", &NavMeshAgent::Speed)
        .Field("acceleration", &NavMeshAgent::Acceleration)
        .Field("angularSpeed", &NavMeshAgent::AngularSpeed)
        .Field("stoppingDistance", &NavMeshAgent::StoppingDistance)
        .Field("autoBraking", &NavMeshAgent::AutoBraking);
}

bool NavMeshAgent::Warp(Vec3 position) {
    constexpr float kReach = 2;
    const std::optional<Vec3> ground = NavMesh::SamplePosition(position, kReach);
    _isPlaced = true;
    _isOnMesh = ground.has_value();
    // Without ground it still takes the position as given, and SetNextPosition then moves it
    // freely.
    _position = ground.value_or(position);
    Velocity = {};
    ResetPath();
    if (UpdatePosition) Owner().SetPosition(_position);
    return _isOnMesh;
}

bool NavMeshAgent::SetDestination(Vec3 destination) {
    // An agent off the mesh gets another try at finding ground from where it stands.
    if (!_isOnMesh) Warp(_isPlaced ? _position : Owner().Position());
    _corners = NavMesh::CalculatePath(_position, destination);
    PassReachedCorners();
    return HasPath();
}

void NavMeshAgent::ResetPath() {
    _corners.clear();
}

float NavMeshAgent::RemainingDistance() const {
    float distance = 0;
    Vec3 from = _position;
    // The exchange yields the previous point while storing this one: at 0 with corners at 3 and 5,
    // the sum is 3 + 2.
    for (const Vec3& corner : _corners) distance += Distance(std::exchange(from, corner), corner);
    return distance;
}

void NavMeshAgent::SetNextPosition(Vec3 position) {
    _position = _isOnMesh ? NavMesh::MoveAlongSurface(_position, position) : position;
    PassReachedCorners();
}

Vec3 NavMeshAgent::DesiredVelocity() const {
    const float wayLeft = RemainingDistance() - StoppingDistance;
    if (IsStopped || !HasPath() || wayLeft <= 0) return {};
    // The highest speed that can still be braked away in the distance left. With the default
    // values braking starts about 0.77 before the stop, as 3.5² / (2 * 8).
    const float speed = AutoBraking ? std::min(Speed, std::sqrt(2 * Acceleration * wayLeft)) : Speed;
    return Normalized(Flat(_corners.front() - _position)) * speed;
}

void NavMeshAgent::Update() {
    const float seconds = Time::Delta();
    if (!_isPlaced) Warp(Owner().Position());
    Velocity = MoveTowards(Velocity, DesiredVelocity(), Acceleration * seconds);
    if (SqrLength(Velocity) == 0) return;

    Vec3 step = Velocity * seconds;
    if (HasPath()) {
        // Never past a corner, however long the frame.
        const float toCorner = Length(Flat(_corners.front() - _position));
        step = ClampLength(step, toCorner);
        if (_corners.size() == 1 && toCorner <= Length(Velocity) * seconds) {
            step = _corners.front() - _position;
            // The corner becomes the point that this same move reaches, so the remaining distance
            // falls to zero even if the mesh ends short of it.
            _corners.front() = NavMesh::MoveAlongSurface(_position, _corners.front());
            Velocity = {};
        }
    }
    SetNextPosition(_position + step);
    if (UpdatePosition) Owner().SetPosition(_position);
    if (UpdateRotation && SqrLength(Velocity) > 0) {
        Owner().SetRotation(RotateTowards(Owner().Rotation(), LookRotation(Flat(Velocity)), AngularSpeed * seconds));
    }
}

void NavMeshAgent::PassReachedCorners() {
    constexpr float kCornerRadius = 0.2f;
    // The last corner is kept, so HasPath holds on arrival.
    while (_corners.size() > 1 && Length(Flat(_corners.front() - _position)) < kCornerRadius) {
        _corners.erase(_corners.begin());
    }
}

}  // namespace engine
