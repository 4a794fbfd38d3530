/*
 * Corrects single objects on top of the animated pose. An enabled constraint stands in the list of
 * the AnimationPhase service. Apply works out the weight, notes the local pose before and after,
 * and leaves the correction itself to the Correct of the subclass; Undo uses the two notes to take
 * it back. Undo has to come before the next Apply, or a corrected pose would be noted as the one
 * to go back to.
 */
#include "engine/animation/constraints.h"

#include "engine/animation/animation_phase.h"
#include "engine/types/type_builder.h"

namespace engine {

void Rig::Describe(TypeBuilder<Rig>& type) {
    type.Field("weight", &Rig::Weight).Field("active", &Rig::IsLayerActive);
}

void RigBuilder::Describe(TypeBuilder<RigBuilder>& type) {
    type.Field("layers", &RigBuilder::Layers);
}

void Constraint::Describe(TypeBuilder<Constraint>& type) {
    type.Field("constrained", &Constraint::_constrained)
        .Field("bone", &Constraint::_bone)
        .Field("weight", &Constraint::Weight);
}

void Constraint::Apply() {
    float weight = Weight;
    if (const Rig* rig = Owner().GetInParent<Rig>()) {
        const Animator* animator = Owner().GetInParent<Animator>();  // a ragdoll is not the rig's to pose
        // The weights multiply: 0.5 on the constraint and 0.5 on the rig give 0.25. An inactive
        // rig or a disabled animator gives 0, and the object is not touched.
        weight *= rig->IsLayerActive && (!animator || animator->Enabled()) ? rig->Weight : 0;
    }
    Object* object = weight > 0 ? Constrained() : nullptr;
    if (!object) return;
    _before = {object->LocalPosition(), object->LocalRotation()};
    Correct(*object, Clamp01(weight));
    // Read back from the object rather than computed, because Undo compares for exact equality.
    _after = {object->LocalPosition(), object->LocalRotation()};
}

void Constraint::Undo() {
    // The note is used up, so a second Undo does nothing.
    const std::optional<LocalPose> after = std::exchange(_after, std::nullopt);
    Object* object = after ? Constrained() : nullptr;
    if (!object || LocalPose{object->LocalPosition(), object->LocalRotation()} != *after) return;
    object->SetLocalPosition(_before.position);
    object->SetLocalRotation(_before.rotation);
}

void Constraint::OnEnable() {
    Service<AnimationPhase>().Constraints.push_back(this);
}

void Constraint::OnDisable() {
    std::erase(Service<AnimationPhase>().Constraints, this);
}

// A set object comes first, then the bone by name, and without a name the owner itself. A bone
// that is found is kept; one that is not is looked for again at the next call.
Object* Constraint::Constrained() {
    if (_constrained) return _constrained;
    if (_bone.empty()) return &Owner();
    const Animator* animator = Owner().GetInParent<Animator>();
    return _constrained = animator ? animator->FindBone(_bone) : nullptr;
}

void AimConstraint::Describe(TypeBuilder<AimConstraint>& type) {
    type.Base<Constraint>()
        .Field("source", &AimConstraint::Source)
        .Field("aimAxis", &AimConstraint::_aimAxis)
        .Field("maxAngle", &AimConstraint::_maxAngle);
}

void AimConstraint::Correct(Object& object, float weight) const {
    if (!Source) return;
    // The turn is in world space and so goes on the left of the rotation. With the source 90
    // degrees off, a largest angle of 60 and a weight of 0.5, the object turns by 30.
    const Quat turn = FromToRotation(object.TransformDirection(_aimAxis), Source->Position() - object.Position());
    object.SetRotation(Slerp(Quat(), RotateTowards(Quat(), turn, _maxAngle), weight) * object.Rotation());
}

void OffsetConstraint::Describe(TypeBuilder<OffsetConstraint>& type) {
    type.Base<Constraint>()
        .Field("position", &OffsetConstraint::_position)
        .Field("rotation", &OffsetConstraint::_rotation);
}

void OffsetConstraint::Correct(Object& object, float weight) const {
    // The shift uses the rotation from before the turn, so it must come first.
    object.SetLocalPosition(object.LocalPosition() + object.LocalRotation() * _position * weight);
    object.SetLocalRotation(object.LocalRotation() * Slerp(Quat(), _rotation, weight));
}

void ParentConstraint::Describe(TypeBuilder<ParentConstraint>& type) {
    type.Base<Constraint>()
        .Field("sources", &ParentConstraint::Sources)
        .Field("weights", &ParentConstraint::SourceWeights)
        .Field("position", &ParentConstraint::PositionOffset)
        .Field("rotation", &ParentConstraint::RotationOffset);
}

void ParentConstraint::Correct(Object& object, float weight) const {
    Vec3 position;
    Quat rotation;
    float total = 0;
    for (size_t index = 0; index < Sources.size(); ++index) {
        const Object* source = Sources[index];
        const float share = index < SourceWeights.size() ? SourceWeights[index] : 1;
        if (!source || share <= 0) continue;
        total += share;
        // A running mean: positions 0, 10 and 20 with shares 1, 1 and 2 give 0, then 5, then 12.5.
        // The first source counted has a ratio of 1 and replaces the initial values entirely.
        position = Lerp(position, source->Position() + source->TransformDirection(PositionOffset), share / total);
        rotation = Slerp(rotation, source->Rotation() * RotationOffset, share / total);
    }
    // Shares that add up to less than 1 weaken the pull, and with no usable source the object
    // stays where it is.
    weight *= Clamp01(total);
    object.SetPositionAndRotation(Lerp(object.Position(), position, weight),
                                  Slerp(object.Rotation(), rotation, weight));
}

}  // namespace engine
