/*
 * Moves an upright capsule by casting it ahead and then placing its object, without forces.
 * SimpleMove turns a speed into one frame's motion; Move splits a motion into lift, slide and
 * fall, and these go through Advance, which moves the object and leaves the blocked rest in its
 * argument. The downward cast in Move sets _isGrounded, which the next SimpleMove reads to decide
 * whether _fallSpeed starts again from 0.
 */
#include "engine/physics/character_controller.h"

#include "engine/physics/physics.h"
#include "engine/types/type_builder.h"

namespace engine {

void CharacterController::Describe(TypeBuilder<CharacterController>& type) {
    type.Base<CapsuleCollider>()
        .Field("stepOffset", &CharacterController::_stepOffset)
        .Field("slopeLimit", &CharacterController::_slopeLimit);
}

void CharacterController::Move(Vec3 motion) {
    // It is lifted by a step's height, carried across and set down again.
    const Vec3 start = Owner().Position();
    const Vec3 across = Flat(motion);
    const auto tryWithLift = [&](float lift) {
        Owner().SetPosition(start);
        Vec3 rise = kUp * (lift + std::max(motion.y, 0.0f));
        Advance(rise);
        // What a ceiling blocked is still in `rise`, so the fall takes back just the height
        // gained: a lift of 0.3 with 0.1 blocked is lowered by 0.2.
        const float lifted = std::max(lift - rise.y, 0.0f);
        Slide(across);
        Vec3 fall = kUp * (std::min(motion.y, 0.0f) - lifted);
        const std::optional<RaycastHit> ground = Advance(fall);
        _isGrounded = ground.has_value();
        return !ground || CanStandOn(*ground, start);
    };
    // A lifted attempt that ends on ground too steep to stand on is thrown away and repeated from
    // `start` without the lift; that second result stands whatever the ground is.
    if (SqrLength(across) == 0 || !tryWithLift(_stepOffset)) tryWithLift(0);
}

bool CharacterController::SimpleMove(Vec3 velocity) {
    // Counted downwards, hence the minus. Even on the ground a frame of gravity is added, so Move
    // still casts at the floor and finds it.
    _fallSpeed = (_isGrounded ? 0 : _fallSpeed) - Physics::Gravity().y * Time::Delta();
    Move((Flat(velocity) - kUp * _fallSpeed) * Time::Delta());
    return _isGrounded;
}

std::optional<RaycastHit> CharacterController::Advance(Vec3& remaining) {
    constexpr float kSkin = 0.02f;  // the gap that it keeps, so that the next cast does not start in a wall
    const float length = Length(remaining);
    const Ray ray{Owner().TransformPoint(Center()), Normalized(remaining)};
    PhysicsFilter others;
    others.Ignored = this;
    const auto hit = Physics::CapsuleCast(ray, Radius() - kSkin, Height() - 2 * kSkin, length + kSkin, others);
    // The cast capsule is slimmer by kSkin and looks kSkin farther, so a hit at 0.5 allows a
    // travel of 0.48.
    const Vec3 travel = hit ? ray.Direction * std::max(hit->Distance - kSkin, 0.0f) : remaining;
    Owner().SetPosition(Owner().Position() + travel);
    remaining -= travel;
    return hit;
}

void CharacterController::Slide(Vec3 motion) {
    constexpr int kMaxDeflections = 3;
    for (int deflection = 0; deflection < kMaxDeflections; ++deflection) {
        const std::optional<RaycastHit> hit = Advance(motion);
        if (!hit) return;
        // A steep surface counts as an upright wall: its normal is flattened so that sliding along
        // it does not climb.
        motion = ProjectOnPlane(motion, IsWalkable(hit->Normal) ? hit->Normal : Normalized(Flat(hit->Normal)));
    }
}

bool CharacterController::CanStandOn(const RaycastHit& ground, Vec3 start) const {
    if (IsWalkable(ground.Normal)) return true;
    // On the edge of a step the contact slants, so the surface just behind the edge decides.
    constexpr float kProbe = 0.05f;
    // This point lies 0.05 above the contact and 0.05 inwards over the tread; the ray down reaches
    // 0.05 below the contact.
    const Vec3 behind = ground.Point + (kUp - Normalized(Flat(ground.Normal))) * kProbe;
    PhysicsFilter others;
    others.Ignored = this;
    const auto tread = Physics::Raycast({behind, -kUp}, 2 * kProbe, others);
    // Measured from `start`, before the lift, so that the lift does not make a step look lower.
    const float feet = start.y + Center().y - Height() / 2;
    return tread && IsWalkable(tread->Normal) && tread->Point.y - feet <= _stepOffset;
}

}  // namespace engine
