/*
 * Adjusts a character's pose and hierarchy around its clips. AimMobView listens to the mob view's
 * presentation updates and blends an aim rig in or out as the mob starts or stops standing idle
 * out of cover. HandViewMover hangs parts of a weapon under the character's objects and takes them
 * back when the weapon is switched off. PeekRotation moves a rotation from one object to another
 * late in the frame.
 */
#include "scene/mob_parts/rig_helpers.h"

#include "battle/map/map.h"
#include "battle/mobs/mob_data.h"
#include "battle/movement/move_data.h"
#include "core/entities/entity_extensions.h"
#include "engine/text/format.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "scene/mobs/mob_view.h"

namespace scene {

void AimMobView::Describe(TypeBuilder<AimMobView>& type) {
    type.Field("AimRig", &AimMobView::AimRig)
        .Field("TargetObject", &AimMobView::TargetObject)
        .Field("EnableTime", &AimMobView::EnableTime)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("DisableTime", &AimMobView::DisableTime)
        .With(UnitsAttribute(UnitKind::sec));
}

void AimMobView::Awake() {
    const auto& layers = Owner().Require<RigBuilder>().Layers;
    const auto isAimRig = [this](const Handle<Rig>& layer) { return layer.Get() == AimRig.Get(); };
    if (!AimRig || std::ranges::none_of(layers, isAimRig)) {
        throw std::runtime_error(Format("[AimMobView] - Awake: {0} has no rig layer of its aim rig", Owner().Name()));
    }
    _mobView = Owner().Require<MobView>();
    _mobView->AfterPresentationUpdate.Connect(this, &AimMobView::MobViewOnAfterPresentationUpdate);
}

void AimMobView::EnableAimRig(std::optional<float> enableTime) {
    AimRig->IsLayerActive = true;
    BlendTo(1, enableTime.value_or(EnableTime));
}

void AimMobView::DisableAimRig(std::optional<float> disableTime) {
    // The layer stays active until the weight has reached 0; switched off at once, the pose would
    // snap instead of fading.
    BlendTo(0, disableTime.value_or(DisableTime)).OnComplete([this] { AimRig->IsLayerActive = false; });
}

Tween AimMobView::BlendTo(float weight, float seconds) {
    // The old blend must end first, or two tweens would write the weight in turn. The new one
    // starts from the present weight, say 0.4, so a reversal halfway causes no jump, and it still
    // takes the full time given.
    _blend.Kill();
    _blend = Tween::To(this, AimRig->Weight, weight, seconds, [this](float value) { AimRig->Weight = value; });
    return _blend.SetEase(EEase::Linear);
}

const ShootPoint* AimMobView::GetCurrentShootPoint(const MoveData& move) {
    return Map::Current().GetShootPoint(move.ShootPointId);
}

void AimMobView::MobViewOnAfterPresentationUpdate(Entity entity, const MobData& mob, MobView& /*view*/) {
    constexpr float kTargetDistance = 10;
    const bool aiming = !mob.States.IsInCover() && mob.States.MobState() == Mob::EState::Idle;
    // Starts a blend only when the answer changes; otherwise every update would start it over.
    if (aiming != std::exchange(_oldAiming, aiming)) aiming ? EnableAimRig() : DisableAimRig();
    if (!aiming) return;
    // The body faces the way of its post, and the rig turns the rest of it to the aim.
    if (const ShootPoint* point = GetCurrentShootPoint(GetComponent<MoveData>(entity))) {
        Owner().SetRotation(point->Rotation());
    }
    TargetObject->SetPosition(mob.GetHeadPosition() + mob.HeadForward() * kTargetDistance);
}

void HandViewMover::MoveJob::Describe(TypeBuilder<MoveJob>& type) {
    type.Field("What", &MoveJob::What).Field("NewParent", &MoveJob::NewParent);
}

void HandViewMover::Describe(TypeBuilder<HandViewMover>& type) {
    type.Field("_moves", &HandViewMover::_moves);
}

Object* HandViewMover::FindParent(Object* parent, std::string_view name) {
    for (; parent; parent = parent->Parent()) {
        if (Object* found = parent->Find(name)) return found;
    }
    return nullptr;
}

// The weapon must already hang in the hand, for the search climbs from its parent. A part whose
// path is found nowhere stays where it is.
void HandViewMover::Move() {
    for (const MoveJob& job : _moves) {
        if (Object* parent = FindParent(Owner().Parent(), job.NewParent)) job.What->SetParent(parent, true);
    }
}

void HandViewMover::OnDisable() {
    for (const MoveJob& job : _moves) {
        // Parts come back directly under the weapon, whatever their former parent was. One that
        // has been destroyed meanwhile is passed over.
        if (job.What) job.What->SetParent(&Owner(), true);
    }
}

void PeekRotation::Describe(TypeBuilder<PeekRotation>& type) {
    type.Field("_source", &PeekRotation::_source);
}

void PeekRotation::LateUpdate() {
    // Read before the source is reset below. A pitch of 30 degrees gives a roll of 150, added to
    // the rotation the object has at that moment.
    const float pitch = EulerAngles(_source->LocalRotation()).x;
    Owner().SetLocalRotation(Owner().LocalRotation() * Euler(0, 0, 180 - pitch));
    _source->SetLocalRotation({});
}

}  // namespace scene
