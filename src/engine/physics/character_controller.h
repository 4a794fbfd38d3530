#pragma once

#include "engine/physics/physics.h"

namespace engine {

/// An upright capsule that is moved by hand: it slides along walls, and climbs steps and gentle slopes.
class CharacterController final : public CapsuleCollider {
public:
    static void Describe(TypeBuilder<CharacterController>& type);

    void SetStepOffset(float metres) { _stepOffset = metres; }
    void SetSlopeLimit(float degrees) { _slopeLimit = degrees; }

    /// Goes as much of `motion` as there is room for.
    void Move(Vec3 motion);
    /// One frame at that ground speed, falling meanwhile. Returns `IsGrounded`.
    bool SimpleMove(Vec3 velocity);
    /// Whether the last move ended on the ground.
    bool IsGrounded() const { return _isGrounded; }

private:
    /// Moves straight until something is in the way, and returns what it met.
    std::optional<RaycastHit> Advance(Vec3& remaining);
    void Slide(Vec3 motion);
    bool CanStandOn(const RaycastHit& ground, Vec3 start) const;
    bool IsWalkable(Vec3 normal) const { return Angle(normal, kUp) <= _slopeLimit; }

    float _stepOffset = 0.3f;
    float _slopeLimit = 45;
    float _fallSpeed = 0;
    bool _isGrounded = false;
};

}  // namespace engine
