// A character's view: how it falls.

#include "battle/map/map.h"
#include "battle/map/surface.h"
#include "battle/mobs/mob_data.h"
#include "battle/movement/move_data.h"
#include "core/entities/entity_extensions.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "framework/log/debug.h"
#include "framework/objects/contact_events.h"
#include "modes/session/game_mode_data.h"
#include "scene/mobs/mob_view.h"
#include "scene/weapons/weapon_view.h"
#include "scene/world/game_world_view.h"

namespace scene {
namespace {

// Turns a death into a falling body: OnDeath cuts the view loose from its mob, starts the death
// clip, waits while it plays and then hands the body to physics through EnableRagdoll. The way it
// falls is drawn once, before the wait, and passed on, so that clip, waiting time and push agree.
// The wait ends early when a trunk collider touches the world, which the trigger handler reports
// through a flag. IsMatchOver is asked at several steps, because the match can end while the body
// is falling.
constexpr float kBodyLies = 10;  // seconds

/// A death now is the kill-cam's.
bool IsMatchOver() {
    const GameWorldView* world = GameWorldView::Current();
    // No world counts as over, so a caller may use Current() right after the answer false. The
    // comparison relies on the states that follow GameLoop having higher values.
    return !world || world->LocalGame().State() > GameMode::EState::GameLoop;
}

// The colliders turn solid before the body is set free, or it would sink through the ground. This
// also undoes the triggers that WatchForObstacles made of the trunk.
void LetFall(Rigidbody& body) {
    for (Collider* collider : body.Owner().GetAll<Collider>()) {
        collider->SetIsTrigger(false);
        collider->SetEnabled(true);
    }
    body.SetIsKinematic(false);
}

}  // namespace

// The event is taken by value, since it is read again after the wait, when the caller's own may be
// gone.
Task<> MobView::OnDeath(MobDeathEvent deathEvent) {
    _isDying = true;
    // Others see no mob from here on, while the lookups below still need the entity.
    const engine::Entity entity = std::exchange(_entity, engine::Entity::Null);
    PushActivity(static_cast<int>(Mob::EState::Dead), 0);
    // Stands before the return for the hands, so they are removed on the same schedule, counted
    // from the death and not from the ragdoll.
    if (!IsMatchOver()) GameWorldView::Current()->AddTimelineAction({this, &MobView::DestroyView}, kBodyLies);
    if (_isHands) co_return;

    if (!IsMatchOver()) MobDieShout();
    OnMobDeath(deathEvent);

    const auto& move = GetComponent<MoveData>(entity);
    const Handle<ShootPoint> point = Map::Current().GetShootPoint(move.ShootPointId);
    if (move.IsMoving()) Animator().SetTrigger(_animDeathOnRun);
    const bool isFallBack = ChooseFallBack(deathEvent, point.Get(), GetComponent<MobData>(entity).States.IsInCover());
    Animator().SetBool(_animDeathDirection, isFallBack);
    Animator().SetBool(_animDeathByHeadshot, isFallBack && deathEvent.HitPart == EBodyPart::Head);

    const float clipTime = isFallBack ? _ragdollEnableTime : _ragdollBalkonEnableTime;
    if (clipTime > 0) {
        WatchForObstacles();
        // The view may be destroyed during the wait. The handle shows that, and is checked before
        // a member is touched again.
        const Handle<MobView> self = this;
        co_await WaitUntilOrTimeout([self] { return !self || self->_isCollidedWithStaticObstacle; }, clipTime);
        if (!self) co_return;
    }
    // The push depends on the configured time, not on the time waited: a 1.2-second clip cut short
    // by a wall after 0.2 seconds still ends without one.
    EnableRagdoll(deathEvent.HitPoint, deathEvent.HitDirection, deathEvent.HitPart, point.Get(),
                  point && point->IsBalkon(), isFallBack, clipTime <= 0);
}

bool MobView::ChooseFallBack(const MobDeathEvent& death, const ShootPoint* point, bool isInCover) const {
    constexpr float kFromTheFront = 30;  // degrees
    float chance = 1;
    // A mob that stands on no shoot point has no edge to topple over, and falls back.
    if (!IsLocalPlayersOwn() && !IsMatchOver() && point) {
        const Vec3 toShooter = -Flat(death.HitDirection);
        if (!point->IsBalkon()) {
            chance = _fallBackChance;
        } else if (!isInCover && Angle(point->Forward(), toShooter) < kFromTheFront &&
                   Angle(Owner().Forward(), toShooter) < kFromTheFront) {
            // With 0.2, a mob out of cover on a balcony, facing a shooter in front of it, topples
            // forward about four times in five. In cover or hit from elsewhere, it keeps the
            // chance of 1.
            chance = _fallBackOnBalkonChance;
        }
    }
    return Random::Value() < chance;
}

// A trunk that the clip would carry into a wall becomes a ragdoll early.
void MobView::WatchForObstacles() {
    for (Rigidbody* body : Owner().GetAllInChildren<Rigidbody>()) {
        const auto* link = body->Owner().Get<MobViewLink>();
        if (!link) continue;
        const EBodyPart part = link->BodyPart();
        // Arms and legs are left out, so a hand that brushes a wall does not end the clip.
        if (part != EBodyPart::Head && part != EBodyPart::Chest && part != EBodyPart::Stomach) continue;
        link->Owner().Add<TriggerEnterEvent>().Handler = {this, &MobView::OnDeathTriggerHandler};
        auto& collider = link->Owner().Require<Collider>();
        // A trigger reports the contact without pushing back while the clip still moves the bones.
        collider.SetIsTrigger(true);
        collider.SetEnabled(true);
    }
}

void MobView::OnDeathTriggerHandler(Collider* /*sender*/, Collider* other) {
    if (_isDying && !_isCollidedWithStaticObstacle && other->Owner().Layer() == BattleLayers::kWorld) {
        _isCollidedWithStaticObstacle = true;
    }
}

void MobView::MobDieShout() {
    PlayAtHead(_mobViewSounds->DieShout);
}

void MobView::EnableRagdoll(Vec3 hitPoint, Vec3 hitDirection, EBodyPart hitPart, const ShootPoint* shootPoint,
                            bool isBalkon, bool isFallBack, bool useImpulse) {
    if (!Owner().ActiveInHierarchy()) return;
    // A running animator would go on posing the bones against the physics.
    Animator().SetEnabled(false);
    // Comes before the loop, so the rifle is no longer among the children and is let fall by
    // DropWeapon alone.
    DropWeapon();
    for (Rigidbody* body : Owner().GetAllInChildren<Rigidbody>()) LetFall(*body);
    if (IsMatchOver() || !useImpulse) return;
    PushRagdoll(hitPoint, hitDirection, hitPart, shootPoint, isBalkon, isFallBack);
}

void MobView::DropWeapon() {
    constexpr float kTumble = 10;
    const auto* gun = _handHolderR->GetInChildren<ShootEntityView>();
    if (!gun) return;
    Object& weapon = gun->Owner();
    weapon.SetParent(nullptr, true);
    weapon.SetLayer(BattleLayers::kHitBoxes);  // where it stops no bullet
    // Off its parent, the rifle does not go when the view is destroyed, so it has a time of its
    // own, counted from the drop.
    weapon.DestroyAfter(kBodyLies);
    auto& body = weapon.Require<Rigidbody>();
    LetFall(body);
    body.AddTorque(Random::OnUnitSphere() * kTumble);
}

void MobView::PushRagdoll(Vec3 hitPoint, Vec3 hitDirection, EBodyPart hitPart, const ShootPoint* shootPoint,
                          bool isBalkon, bool isFallBack) {
    auto& chest = _spine2Bone->Require<Rigidbody>();
    if (isFallBack) {
        using enum EBodyPart;
        const bool atChest = hitPart == Chest || hitPart == LArm || hitPart == RArm;
        const bool atHead = hitPart == Head;
        // By default an arm counts as the chest and gives 400, the head 100 and a leg 300. A head
        // shot pushes the chest's body too, not the head's.
        const float impulse = atChest ? _ragdollChestImpulse : (atHead ? _ragdollHeadImpulse : _ragdollPelvisImpulse);
        Rigidbody& body = atChest || atHead ? chest : _pelvisBone->Require<Rigidbody>();
        // Slowed time weakens the push: at a scale of 0.5, 400 becomes 200. Applied at the hit
        // point, it can also turn the body.
        body.AddForceAtPosition(hitDirection * impulse * Time::Scale(), hitPoint, EForceMode::Impulse);
        return Debug::Log("[MobView] - EnableRagdoll: fall back");
    }
    // A mob stood on no shoot point always falls back (see ChooseFallBack), so a pull always has its point.
    if (!shootPoint) return;
    StartRoutine(
        PullForce(chest, _headBone->Require<Rigidbody>(), shootPoint->Position(),
                  kUp * (isBalkon ? _ragdollBalkonUpForceAmount : _ragdollUpForceAmount),
                  shootPoint->Forward() * (isBalkon ? _ragdollBalkonFallForwardForce : _ragdollFallForwardForce),
                  isBalkon ? _ragdollBalkonFallForwardTime : _ragdollFallForwardTime));
    Debug::Log("[MobView] - EnableRagdoll: fall forward {0}", isBalkon ? "balkon" : "no balkon");
}

// Lifts the chest and draws the head over the edge; the heavy head then takes the rest along.
Task<> MobView::PullForce(Handle<Rigidbody> chest, Handle<Rigidbody> head, Vec3 shootPointPos, Vec3 upForce,
                          Vec3 forwardForce, float time) {
    constexpr float kOverTheEdge = 0.5f, kHeavyHead = 30;
    const float stopTime = Time::Now() + time;
    while (chest && head && Time::Now() <= stopTime) {
        // Spread over the physics steps: with a step of 0.02 seconds, a force of 500 adds 10 in
        // each.
        chest->AddForce(upForce * Time::FixedDelta());
        head->AddForce(forwardForce * Time::FixedDelta());
        co_await Yield(EPhase::FixedUpdate);
        if (Position().y < shootPointPos.y - kOverTheEdge) break;
    }
    // Done after the pull, whether time or height ended it, since a heavier head would gain less
    // speed from the same force.
    if (head) head->SetMass(kHeavyHead);
}

}  // namespace scene
