#pragma once

#include "engine/physics/rigidbody.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace engine {

struct JointLink;

/// Ties the body of its object to another one: by default the nearest above it, and failing that the world. Limits
/// count from the pose in which the joint woke up. Bodies that hang together do not collide with each other.
class Joint : public Component {
public:
    static void Describe(TypeBuilder<Joint>& type);

    Joint();
    ~Joint() override;

    Rigidbody* ConnectedBody() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    /// The turn from the object's space to that of the joint's frames, whose x axis is the joint's axis.
    virtual Quat FrameRotation() const;
    Vec3 Axis() const { return _axis; }

    /// The frames have the joint's axis as their x axis.
    virtual std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& own, const btTransform& ownFrame,
                                                              btRigidBody& other,
                                                              const btTransform& otherFrame) const = 0;

private:
    friend struct JointLink;
    friend class PhysicsWorld;

    /// The body of its own object, looked up once: every step asks for it.
    Rigidbody* OwnBody();

    Handle<Rigidbody> _connectedBody;
    Handle<Rigidbody> _ownBody;
    Vec3 _anchor;
    Vec3 _axis = kRight;
    Quat _restRotation;                // of its object, in the connected object's space
    std::unique_ptr<JointLink> _link;  // while its body moves
};

/// A shoulder or a hip: twists about its axis, and swings within a cone round it. By default the cone is round and
/// centred on the rest pose. Given `swingFrom` and `swingTo`, the limb swings that far about `swingAxis` (forwards
/// and back, for a hip whose swing axis is that of its knee) and `swingLimit` either way about the third axis, so
/// that the range may lie mostly on one side of the rest pose.
class CharacterJoint final : public Joint {
public:
    static void Describe(TypeBuilder<CharacterJoint>& type);

private:
    Quat FrameRotation() const override;
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& own, const btTransform& ownFrame, btRigidBody& other,
                                                      const btTransform& otherFrame) const override;
    bool HasSwingRange() const { return _swingFrom && _swingTo; }

    float _swingLimit = 40;  // degrees
    float _twistLimit = 20;
    Vec3 _swingAxis = kForward;
    std::optional<float> _swingFrom;
    std::optional<float> _swingTo;
};

/// A knee or a door: turns about its axis only.
class HingeJoint final : public Joint {
public:
    static void Describe(TypeBuilder<HingeJoint>& type);

private:
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& own, const btTransform& ownFrame, btRigidBody& other,
                                                      const btTransform& otherFrame) const override;

    float _minAngle = -180;
    float _maxAngle = 180;
};

}  // namespace engine
