/*
 * Makes parts of a mob's weapon follow a hand or fall off, as the animation asks. Each frame
 * Update tests the parts with IsOff: a catch part that is off follows a helper made for the hand,
 * and a drop part that is off is hidden while a physical copy falls. Once on, the part goes back.
 * Update repeats these calls every frame, and the flags _isCatched and _isDropped let just the
 * first of a run act. Parts without a joint are passed over by null checks.
 */
#include "scene/mob_parts/item_catcher.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/types/type_builder.h"
#include "scene/mobs/mob_view.h"

namespace scene {

void AnimCurvePart::Describe(TypeBuilder<AnimCurvePart>& type) {
    type.Field("_animatorProperty", &AnimCurvePart::AnimatorProperty).Field("_jointType", &AnimCurvePart::JointType);
}

AnimatorId AnimCurvePart::AnimCurveHash() const {
    // Worked out on first use and kept, so a later change of AnimatorProperty has no effect.
    if (!_animCurveHash) _animCurveHash = AnimatorId(AnimatorProperty);
    return *_animCurveHash;
}

void AnimCurvePart::FindPart(const ShootEntityView& weapon) {
    const ShootEntityView::Joint joint = weapon.GetJointByType(JointType);
    _jointRig = joint.RigHoldPoint;
    // The part is the joint's first child, not the joint. Without one _jointTransform stays as it
    // was, which is why the other methods test it.
    if (joint.Transform && joint.Transform->ChildCount() > 0) _jointTransform = joint.Transform->Child(0);
}

void AnimCurveCatchProperties::Describe(TypeBuilder<AnimCurveCatchProperties>& type) {
    type.Base<AnimCurvePart>()
        .Field("_useHand", &AnimCurveCatchProperties::_useHand)
        .Field("_onlyMoveBy", &AnimCurveCatchProperties::_onlyMoveBy)
        .Field("_itemStickTransform", &AnimCurveCatchProperties::_itemStickTransform)
        .Field("_itemStickTransform2", &AnimCurveCatchProperties::_itemStickTransform2);
}

void AnimCurveCatchProperties::InitByWeapon(const ShootEntityView& weapon) {
    FindPart(weapon);
    if (!_jointTransform) return;
    _itemDefaultPosition = _jointTransform->LocalPosition();
    _itemDefaultRotation = _jointTransform->LocalRotation();
}

void AnimCurveCatchProperties::Catch(Object* leftHand, Object* rightHand) {
    if (std::exchange(_isCatched, true) || !_jointTransform) return;
    if (_itemStickTransform && _itemStickTransform2) {
        // Moved midway between the two points before the helper copies the pose, so that the hand
        // holds the part there.
        _jointTransform->SetPosition(Lerp(_itemStickTransform->Position(), _itemStickTransform2->Position(), 0.5f));
    }
    // Made once and placed anew at each catch; from then on MoveUpdate reads the part's pose from
    // it.
    if (!_helperObj) _helperObj = Object::Create("CatchHelper", _useHand == HandBoneSide::Right ? rightHand : leftHand);
    _helperObj->SetPositionAndRotation(_jointTransform->Position(), _jointTransform->Rotation());
}

// Needs Catch first, which makes the helper read here.
void AnimCurveCatchProperties::MoveUpdate() const {
    if (!_jointTransform) return;
    Object& part = *_jointTransform;
    if (_onlyMoveBy == OnlyMoveBy::All)
        return part.SetPositionAndRotation(_helperObj->Position(), _helperObj->Rotation());

    // Reset before the axis is worked out, since the axis is turned by this rotation.
    part.SetLocalRotation(_itemDefaultRotation);
    // Value 1 picks right, 2 up and 3 forward; at throws for others.
    const Vec3 axis = part.Rotation() * std::array{kRight, kUp, kForward}.at(static_cast<int>(_onlyMoveBy) - 1);
    // Follows the helper along the axis alone: from (0, 0, 0), with the helper at (3, 4, 0) and
    // the axis up, Dot gives 4 and the part goes to (0, 4, 0).
    part.SetPosition(part.Position() + axis * Dot(_helperObj->Position() - part.Position(), axis));
}

void AnimCurveCatchProperties::Release() {
    if (!std::exchange(_isCatched, false) || !_jointTransform) return;
    _jointTransform->SetLocalPosition(_itemDefaultPosition);
    _jointTransform->SetLocalRotation(_itemDefaultRotation);
}

void AnimCurveDropProperties::Describe(TypeBuilder<AnimCurveDropProperties>& type) {
    type.Base<AnimCurvePart>();
}

void AnimCurveDropProperties::InitByWeapon(const ShootEntityView& weapon) {
    FindPart(weapon);
    // Gives the first MoveUpdate a real start, or its speed would be measured from an unrelated
    // point.
    if (_jointTransform) _jointPreviusPos = _jointTransform->Position();
}

void AnimCurveDropProperties::MoveUpdate() {
    // A frame of no time, as in a pause, would give the part an endless speed to fall with.
    if (!_jointTransform || Time::Delta() <= 0) return;
    const Vec3 position = _jointTransform->Position();
    _jointVelocity = (position - std::exchange(_jointPreviusPos, position)) / Time::Delta();
}

void AnimCurveDropProperties::Drop() {
    if (std::exchange(_isDropped, true) || !_jointTransform) return;
    _jointTransform->SetActive(false);
    // Made inactive, so that it starts only when collider and body are ready, and without a
    // parent, so that it no longer follows the weapon; hence the world pose is copied by hand.
    Object& copy = Instantiate(*_jointTransform, nullptr, EActivation::Inactive);
    copy.SetPositionAndRotation(_jointTransform->Position(), _jointTransform->Rotation());
    if (!copy.Get<MeshCollider>()) copy.Add<MeshCollider>().SetConvex(true);
    auto& body = copy.GetOrAdd<Rigidbody>();
    body.SetCollisionDetection(ECollisionDetection::Continuous);
    copy.SetActive(true);
    body.SetVelocity(_jointVelocity);
}

void AnimCurveDropProperties::TakeBack() {
    if (std::exchange(_isDropped, false) && _jointTransform) _jointTransform->SetActive(true);
}

void MobViewAnimCurveItemCatcher::Describe(TypeBuilder<MobViewAnimCurveItemCatcher>& type) {
    using Catcher = MobViewAnimCurveItemCatcher;
    type.Field("_leftHandBone", &Catcher::_leftHandBone)
        .Field("_rightHandBone", &Catcher::_rightHandBone)
        .Field("_shootEntityView", &Catcher::_shootEntityView)
        .Field("_animCurveCatchProperties", &Catcher::_animCurveCatchProperties)
        .Field("_animCurveDropProperties", &Catcher::_animCurveDropProperties);
}

void MobViewAnimCurveItemCatcher::Awake() {
    if (!_shootEntityView) return;
    for (auto& part : _animCurveCatchProperties) part.InitByWeapon(*_shootEntityView);
    for (auto& part : _animCurveDropProperties) part.InitByWeapon(*_shootEntityView);
}

void MobViewAnimCurveItemCatcher::Update() {
    const auto& view = Owner().Require<MobView>();
    if (!_shootEntityView && view.Gun()) {
        _shootEntityView = view.Gun();
        for (auto& part : _animCurveCatchProperties) part.InitByWeapon(*_shootEntityView);
    }
    for (auto& part : _animCurveCatchProperties) {
        if (part.IsOff(view.Animator())) {
            part.Catch(_leftHandBone, _rightHandBone);
            part.MoveUpdate();
        } else {
            part.Release();
        }
    }
    for (auto& part : _animCurveDropProperties) {
        // Drop comes before MoveUpdate, so the copy falls with the speed measured in an earlier
        // frame.
        part.IsOff(view.Animator()) ? part.Drop() : part.TakeBack();
        part.MoveUpdate();
    }
}

}  // namespace scene
