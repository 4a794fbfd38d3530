/*
 * Handles what gunfire leaves behind: pooled hit marks, blood on the floor, broken props and the
 * pieces of a head. A mark is reset by OnGetFromPool, counts down in Update and leaves through
 * ReturnToPool, either when its time is up or after its surface was switched off.
 */
#include "scene/projectiles/shoot_mark.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "scene/world/game_world_view.h"
#include "scene/world/view_pools.h"

namespace scene {

void BloodSettings::SetGroundHeight(float height) {
    // A small gap, so that the blood does not flicker against the floor: a floor at 2 puts it at
    // 2.01.
    constexpr float kAboveTheFloor = 0.01f;
    Owner().SetPosition(Flat(Owner().Position()) + kUp * (height + kAboveTheFloor));
}

void ShootMark::Describe(TypeBuilder<ShootMark>& type) {
    type.Field("_liveTime", &ShootMark::_liveTime).With(UnitsAttribute(UnitKind::sec));
}

void ShootMark::Init(float floorHeight) {
    if (_hqBlood) _hqBlood->SetGroundHeight(floorHeight);
}

void ShootMark::OnGetFromPool() {
    _returnInUpdate = false;
    _time = _liveTime;
}

void ShootMark::Update() {
    if (_time <= 0) {
        // Set first, because going back to the pool deactivates the object and so can call
        // OnDisable, which must not queue a second return.
        _returnInUpdate = true;
        ReturnToPool();
    }
    _time -= Time::Delta();
}

// Its surface has been switched off. The hierarchy is being walked just now, so it leaves in the next frame.
void ShootMark::OnDisable() {
    GameWorldView* world = GameWorldView::Current();
    // ActiveSelf is still true when a parent was switched off rather than the mark itself.
    if (!_returnInUpdate && world && Owner().ActiveSelf())
        world->AddTimelineAction({this, &ShootMark::ReturnToPool}, 0);
}

void ShootMark::ReturnToPool() {
    if (const GameWorldView* world = GameWorldView::Current()) world->Assets().PutShootMark(*this);
}

void BreakableProp::Describe(TypeBuilder<BreakableProp>& type) {
    type.Field("ActivateOnBreak", &BreakableProp::ActivateOnBreak);
}

void BreakableProp::Break() {
    if (!ActivateOnBreak) return Owner().Destroy();
    // This object must not lie under the prop, or deactivating the prop below would hide it too.
    ActivateOnBreak->SetActive(true);
    Owner().SetActive(false);
    Owner().Require<Collider>().SetEnabled(false);
}

void FinalShotHeadExplode::Describe(TypeBuilder<FinalShotHeadExplode>& type) {
    type.Field("Parts", &FinalShotHeadExplode::Parts).Field("Impulse", &FinalShotHeadExplode::Impulse);
}

void FinalShotHeadExplode::Start() {
    constexpr float kSpin = 2;
    Parts->SetActive(true);
    for (Rigidbody* piece : Parts->GetAllInChildren<Rigidbody>()) {
        piece->Owner().SetParent(nullptr, true);
        // In the piece's own frame.
        const Quat frame = piece->Owner().Rotation();
        // The random vector is at most 1 long, so Impulse is the upper limit of the push, and
        // kSpin that of the spin.
        piece->AddForce(frame * (Random::InsideUnitSphere() * Impulse), EForceMode::Impulse);
        piece->AddTorque(frame * (Random::InsideUnitSphere() * kSpin), EForceMode::Impulse);
    }
}

}  // namespace scene
