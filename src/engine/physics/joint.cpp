/*
 * Turns joint components into Bullet constraints. Awake records the rest rotation from which
 * limits count, so it has to run before a JointLink is made. The link works out a frame in each of
 * the two bodies, lets the subclass's MakeConstraint choose the constraint, and keeps it in the
 * dynamics world for as long as the link lives. OnEnable merely lists the joint with PhysicsWorld
 * and reports the change.
 */
#include "engine/physics/joint.h"

#include "engine/physics/physics_world.h"
#include "engine/types/type_builder.h"

namespace engine {

JointLink::JointLink(const Joint& joint, DynamicBody& own, DynamicBody* other) : Own(own), Other(other) {
    const Rigidbody* connected = joint.ConnectedBody();
    const btTransform connectedPose = connected ? BulletPose(connected->Owner()) : btTransform::getIdentity();
    Anchor.setCenterOfMassTransform(connectedPose);
    // Without a dynamic body on the other side, Anchor takes its place at the connected object's
    // pose, or at the world's origin if there is no connected object.
    btRigidBody& otherBody = other ? *other : Anchor;

    const Vec3 pivot = joint.Owner().TransformPoint(joint._anchor);
    const Quat alongAxis = joint.FrameRotation();
    // Both frames share the pivot and differ in rotation: `now` follows the object as it is,
    // `atRest` as it would be had it kept its rest pose. A link made while a limb is bent by 30
    // degrees therefore starts with those 30 degrees used up.
    const btTransform now = BulletPose(pivot, joint.Owner().Rotation() * alongAxis);
    const btTransform atRest =
        BulletPose(pivot, FromBullet(connectedPose.getRotation()) * joint._restRotation * alongAxis);
    Constraint = joint.MakeConstraint(own, own.getWorldTransform().inverseTimes(now), otherBody,
                                      otherBody.getWorldTransform().inverseTimes(atRest));
    PhysicsWorld::Get().Dynamics.addConstraint(Constraint.get());
}

JointLink::~JointLink() {
    PhysicsWorld::Get().Dynamics.removeConstraint(Constraint.get());
}

void Joint::Describe(TypeBuilder<Joint>& type) {
    type.Field("connectedBody", &Joint::_connectedBody).Field("anchor", &Joint::_anchor).Field("axis", &Joint::_axis);
}

Joint::Joint() = default;
Joint::~Joint() = default;

Quat Joint::FrameRotation() const {
    return FromToRotation(kRight, _axis);
}

Rigidbody* Joint::ConnectedBody() const {
    if (_connectedBody) return _connectedBody;
    // The search starts at the parent, because GetInParent looks at the object itself first and
    // would find the joint's own body.
    return Owner().Parent() ? Owner().Parent()->GetInParent<Rigidbody>() : nullptr;
}

Rigidbody* Joint::OwnBody() {
    if (!_ownBody) _ownBody = Owner().Get<Rigidbody>();
    return _ownBody.Get();
}

void Joint::Awake() {
    const Rigidbody* connected = ConnectedBody();
    // With the connected object turned by 90 degrees and this one by 120 about the same axis, 30
    // are kept. With nothing connected it is the plain world rotation.
    _restRotation = (connected ? Inverse(connected->Owner().Rotation()) : Quat()) * Owner().Rotation();
}

void Joint::OnEnable() {
    PhysicsWorld::Get().Joints.push_back(this);
    PhysicsWorld::Get().JointsChanged();
}

void Joint::OnDisable() {
    // The link goes first, so that its constraint has left the world before JointsChanged is
    // called.
    _link.reset();
    std::erase(PhysicsWorld::Get().Joints, this);
    PhysicsWorld::Get().JointsChanged();
}

void CharacterJoint::Describe(TypeBuilder<CharacterJoint>& type) {
    type.Base<Joint>()
        .Field("swingLimit", &CharacterJoint::_swingLimit)
        .Field("twistLimit", &CharacterJoint::_twistLimit)
        .Field("swingAxis", &CharacterJoint::_swingAxis)
        .Field("swingFrom", &CharacterJoint::_swingFrom)
        .Field("swingTo", &CharacterJoint::_swingTo);
}

Quat CharacterJoint::FrameRotation() const {
    if (!HasSwingRange()) return Joint::FrameRotation();
    // The swing axis becomes the frames' z axis, made square to the joint's axis.
    const Vec3 along = Normalized(Axis());
    // `up` is square to both axes, and its cross product with `along` gives back the swing axis
    // less its part along the joint's axis. The two axes must not be parallel, or the product
    // vanishes.
    const Vec3 up = Normalized(Cross(_swingAxis, along));
    return LookRotation(Cross(along, up), up);
}

std::unique_ptr<btTypedConstraint> CharacterJoint::MakeConstraint(btRigidBody& own, const btTransform& ownFrame,
                                                                  btRigidBody& other,
                                                                  const btTransform& otherFrame) const {
    if (!HasSwingRange()) {
        auto cone = std::make_unique<btConeTwistConstraint>(other, own, otherFrame, ownFrame);
        // Equal limits for the two swings make the cone round.
        cone->setLimit(_swingLimit * kDegToRad, _swingLimit * kDegToRad, _twistLimit * kDegToRad);
        return cone;
    }
    // The cone is centred halfway through the range: the connected body's frame turns that far about the swing axis.
    // Bullet's first span is that of swings about the frames' z axis, the second that about y.
    const float middle = (*_swingFrom + *_swingTo) / 2 * kDegToRad;
    // From -20 to 90 the middle is 35 degrees and the span 55. `abs` accepts the two ends in
    // either order.
    const float span = std::abs(*_swingTo - *_swingFrom) / 2 * kDegToRad;
    // Multiplied from the right, the turn is about the frame's own z axis, not the body's.
    const btTransform centred = otherFrame * btTransform(btQuaternion(btVector3(0, 0, 1), middle));
    auto cone = std::make_unique<btConeTwistConstraint>(other, own, centred, ownFrame);
    cone->setLimit(span, _swingLimit * kDegToRad, _twistLimit * kDegToRad);
    return cone;
}

void HingeJoint::Describe(TypeBuilder<HingeJoint>& type) {
    type.Base<Joint>().Field("minAngle", &HingeJoint::_minAngle).Field("maxAngle", &HingeJoint::_maxAngle);
}

std::unique_ptr<btTypedConstraint> HingeJoint::MakeConstraint(btRigidBody& own, const btTransform& ownFrame,
                                                              btRigidBody& other, const btTransform& otherFrame) const {
    // The same turn goes into both frames, so the angle between them, which the limits measure,
    // stays as it was.
    const btTransform zAlongAxis = BulletPose({}, FromToRotation(kForward, kRight));  // Bullet's hinges turn about z
    auto hinge = std::make_unique<btHingeConstraint>(own, other, ownFrame * zAlongAxis, otherFrame * zAlongAxis);
    hinge->setLimit(_minAngle * kDegToRad, _maxAngle * kDegToRad);
    return hinge;
}

}  // namespace engine
