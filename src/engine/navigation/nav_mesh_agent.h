#pragma once

#include "engine/scene/object.h"

namespace engine {

/// Walks the navigation mesh to a destination. Agents do not avoid each other.
class NavMeshAgent final : public Component {
public:
    static void Describe(TypeBuilder<NavMeshAgent>& type);

    /// Puts it on the ground near `position`, without a path. False, and off the mesh, when there is none.
    bool Warp(Vec3 position);
    bool IsOnNavMesh() const { return _isOnMesh; }
    /// Finds the path at once. False, leaving it without one, when either end is off the mesh.
    bool SetDestination(Vec3 destination);
    void ResetPath();

    /// The path is found within `SetDestination`, so none is ever still being worked out.
    bool PathPending() const { return false; }
    /// Still true at the path's end, until the path is reset.
    bool HasPath() const { return !_corners.empty(); }
    Vec3 PathEndPosition() const { return HasPath() ? _corners.back() : _position; }
    float RemainingDistance() const;

    /// Where the agent has got to; its object follows only with `UpdatePosition`.
    Vec3 NextPosition() const { return _position; }
    /// Moves it towards that point, as far as the mesh allows.
    void SetNextPosition(Vec3 position);
    Vec3 DesiredVelocity() const;

    void Update() override;

    float Speed = 3.5f;
    float Acceleration = 8;
    float AngularSpeed = 120;  // degrees a second
    float StoppingDistance = 0;
    bool AutoBraking = true;
    bool UpdatePosition = true;
    bool UpdateRotation = true;
    bool IsStopped = false;
    Vec3 Velocity;

private:
    void PassReachedCorners();

    Vec3 _position;
    std::vector<Vec3> _corners;  // still ahead
    bool _isPlaced = false;
    bool _isOnMesh = false;
};

}  // namespace engine
