#pragma once

#include "scene/weapons/weapon_view.h"

namespace scene {

enum class HandBoneSide : int32_t { Left, Right };
enum class OnlyMoveBy : int32_t { All, X, Y, Z };

/// A part of a rifle that a curve of the animator takes off and puts back.
struct AnimCurvePart {
    static void Describe(TypeBuilder<AnimCurvePart>& type);

    bool IsOff(const Animator& animator) const { return animator.GetFloat(AnimCurveHash()) >= 0.5f; }
    /// The id of the animator's curve, worked out on first use.
    AnimatorId AnimCurveHash() const;

    /// The part that is moved: the joint's first child; null if the rifle has none.
    Object* JointTransform() const { return _jointTransform; }

    std::string AnimatorProperty;
    ShootEntityView::EJointType JointType = ShootEntityView::EJointType::Magazine;

protected:
    void FindPart(const ShootEntityView& weapon);

    Handle<Object> _jointTransform;

    Handle<Object> _jointRig;  // the joint's rig hint, kept only
    mutable std::optional<AnimatorId> _animCurveHash;
};

/// A part that a hand takes and carries.
class AnimCurveCatchProperties : public AnimCurvePart {
public:
    static void Describe(TypeBuilder<AnimCurveCatchProperties>& type);

    void InitByWeapon(const ShootEntityView& weapon);
    void Catch(Object* leftHand, Object* rightHand);
    void MoveUpdate() const;
    void Release();

private:
    HandBoneSide _useHand = HandBoneSide::Left;
    OnlyMoveBy _onlyMoveBy = OnlyMoveBy::All;
    Handle<Object> _itemStickTransform;  // with the next: the part is taken midway between the two
    Handle<Object> _itemStickTransform2;

    bool _isCatched = false;
    Vec3 _itemDefaultPosition;
    Quat _itemDefaultRotation;
    Handle<Object> _helperObj;  // on the hand, where it holds the part
};

/// A part of which a copy falls to the ground.
class AnimCurveDropProperties : public AnimCurvePart {
public:
    static void Describe(TypeBuilder<AnimCurveDropProperties>& type);

    void InitByWeapon(const ShootEntityView& weapon);
    void Drop();
    void MoveUpdate();
    void TakeBack();

private:
    bool _isDropped = false;
    Vec3 _jointVelocity;
    Vec3 _jointPreviusPos;
};

/// For clips that do not move a rifle's parts themselves: moves them with the hands, and drops them.
class MobViewAnimCurveItemCatcher final : public Component {
public:
    static void Describe(TypeBuilder<MobViewAnimCurveItemCatcher>& type);

    void Awake() override;
    void Update() override;

private:
    Handle<Object> _leftHandBone;
    Handle<Object> _rightHandBone;
    Handle<ShootEntityView> _shootEntityView;  // the character's own if there is none; nothing is dropped then
    std::vector<AnimCurveCatchProperties> _animCurveCatchProperties;
    std::vector<AnimCurveDropProperties> _animCurveDropProperties;
};

}  // namespace scene
