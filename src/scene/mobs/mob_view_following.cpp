// A character's view: how it follows its mob from frame to frame.

#include "battle/map/map.h"
#include "battle/mobs/mob_data.h"
#include "battle/movement/move_data.h"
#include "battle/movement/path_cache.h"
#include "core/entities/entity_extensions.h"
#include "framework/objects/object_extensions.h"
#include "scene/mobs/mob_view.h"
#include "scene/weapons/scope_view.h"
#include "scene/weapons/weapon_view.h"

namespace scene {
namespace {

constexpr float kFollowTime = 0.1f;        // seconds that a view lags behind its mob
constexpr float kHandsSettleTime = 0.15f;  // for which the hands go on gliding after a move
constexpr float kSetOffTime = 0.5f;        // at the start of a move, in which the view only faces the way
constexpr float kLongestGlide = 2;         // metres; from farther off it jumps

ShootPoint* PointOf(const MoveData& move) {
    return Map::Current().GetShootPoint(move.ShootPointId);
}

/// Null for a mob that has not walked, or whose way is over.
const PathSegment* StepOf(const MoveData& move) {
    if (!move.IsMoving() && !move.IsServerMoving()) return nullptr;
    const bool isOnPath =
        PathCache::HasPath(move.PathIndex) && move.SegmentIndex < PathCache::GetPathSegmentsCount(move.PathIndex);
    return isOnPath ? &PathCache::GetPathSegment(move.PathIndex, move.SegmentIndex) : nullptr;
}

bool IsNearingLowCover(const MoveData& move, const ShootPoint* point, Vec3 position) {
    return point && point->Type() == EShootPointType::CoverLow && StepOf(move) &&
           SqrLength(position - PathCache::GetPathEndPoint(move.PathIndex)) < MobView::LowRunDistanceSquared &&
           PathCache::GetPathLength(move.PathIndex, move.SegmentIndex, move.SegmentLerp) < MobView::LowRunDistance;
}

Vec2 SmoothDampFlat(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime) {
    Vec3 flat(velocity, 0);
    const Vec3 next = SmoothDamp(Vec3(current, 0), Vec3(target, 0), flat, smoothTime, Time::Delta());
    velocity = Vec2(flat);
    return Vec2(next);
}

Quat TurnedTowards(const Object& object, Quat target, float& velocity) {
    return TransformExtensions::QuaternionSmoothDump(object.Rotation(), target, velocity, kFollowTime,
                                                     Time::UnscaledDelta());
}

}  // namespace

void MobView::PresentationUpdate(engine::Entity entity, const MobData& mob) {
    if (!Owner().ActiveInHierarchy()) return;
    const auto& move = GetComponent<MoveData>(entity);
    CheckMobStateChanged(mob, move);
    if (_isHands) {
        FollowWithHands(mob, move);
    } else {
        FollowWithBody(mob, move);
    }

    if (move.IsMoving() && move.MoveCooldownTimer > mob.Stats.MoveCooldown() - kSetOffTime) {
        return Owner().SetRotation(mob.Rotation());
    }
    SwayCrosshair(mob);
    if (_isHands) DragWeapon(mob);
    PlayFootsteps(mob.States.MobState());
}

void MobView::OnAfterPresentationUpdate(engine::Entity entity, const MobData& mob) {
    AfterPresentationUpdate(entity, mob, *this);
}

void MobView::FollowWithHands(const MobData& mob, const MoveData& move) {
    if (ScopeView* scope = Gun() ? Gun()->Scope() : nullptr) {
        scope->SetZoom(mob.Zoom);
        scope->SetIsScopeEnabled(mob.States.IsAim() && IsAimAnimationPlaying());
    }

    if (move.IsMoving()) _smoothEndTime = Time::Now() + kHandsSettleTime;
    Owner().SetPosition(Time::Now() < _smoothEndTime
                            ? SmoothDamp(Position(), mob.Position, _positionVelocity, kFollowTime, Time::Delta())
                            : mob.Position);
    _head->SetRotation(mob.Rotation() * mob.HeadRotation());
}

void MobView::FollowWithBody(const MobData& mob, const MoveData& move) {
    if (Gun()) Animator().SetInteger(_animWeaponType, static_cast<int>(Gun()->WeaponType()));
    if (!move.IsVisible()) {
        _positionVelocity = {};
        Owner().SetPositionAndRotation(mob.Position, mob.Rotation() * mob.HeadRotation());
        return _head->SetRotation(mob.HeadRotation());
    }

    const ShootPoint* point = PointOf(move);
    Animator().SetBool(_animLowRun, IsNearingLowCover(move, point, Position()));
    Owner().SetPosition(SmoothMobPosition(mob));
    if (mob.States.IsInCover() && point) {
        Owner().SetRotation(point->Rotation());
    } else {
        Owner().SetRotation(_justStartedRun ? mob.Rotation()
                                            : TurnedTowards(Owner(), mob.Rotation(), _rotationVelocity));
    }
    _head->SetRotation(TurnedTowards(*_head, mob.HeadRotation(), _headRotVelocity));
}

Vec3 MobView::SmoothMobPosition(const MobData& mob) {
    if (Distance(Position(), mob.Position) < kLongestGlide) {
        return SmoothDamp(Position(), mob.Position, _positionVelocity, kFollowTime, Time::UnscaledDelta());
    }
    _positionVelocity = {};
    return mob.Position;
}

void MobView::SwayCrosshair(const MobData& mob) {
    constexpr float kBreathSettles = 0.3f;  // seconds
    constexpr float kMetresPerMillimetre = 0.001f;
    constexpr float kMeasuredAt = 10;  // metres
    const Vec3 before = EulerAngles(_head->LocalRotation());
    _crosshairOffset =
        SmoothDamp(_crosshairOffset, 0, _crosshairOffsetVelocity, _crosshairVerticalBackTime, Time::Delta());
    _spriteAndRecoilOffset = SmoothDampFlat(_spriteAndRecoilOffset, {}, _targetOffsetVelocity, _crosshairBackTime);
    _shakeOffset = {};
    if (mob.States.IsAim()) {
        _currentCharacterShake = SmoothDamp(_currentCharacterShake, mob.Stats.CharacterShake(),
                                            _currentCharacterShakeVelocity, kBreathSettles, Time::Delta());
        // The same figures, by the same clock, that the shot will add to the aim.
        const float now = Time::UnscaledNow();
        _shakeOffset = mob.Stats.GetCreatureShake(now, false) * _currentCharacterShake + mob.Stats.GetWeaponShake(now);
    }
    _actualOffset = SmoothDampFlat(_actualOffset, _shakeOffset + _spriteAndRecoilOffset + Vec2(0, _crosshairOffset),
                                   _actualOffsetVelocity, _crosshairSmoothTime);
    const Vec3 sway = EulerAngles(LookRotation(Vec3(_actualOffset * kMetresPerMillimetre, kMeasuredAt), mob.Up()));
    _head->SetLocalRotation(Euler(before.x + sway.x, before.y + sway.y, sway.z));
}

// The hands' holder is a bone that the clips pose, under the look: eased from its own rotation the rifle would leave
// the hands that hold it and never lag, so the whole arms ease on from where they stood in the last frame.
void MobView::DragWeapon(const MobData& mob) {
    const Quat look = _head->Rotation();
    const float inertia = mob.States.IsAim() ? _weaponAimInertia : _weaponInertia;
    _weaponRotation = TransformExtensions::QuaternionSmoothDump(_weaponRotation.value_or(look), look,
                                                                _weaponRotationVelocity, inertia);
    (_weaponPivot ? _weaponPivot : _handHolderR)->SetRotation(*_weaponRotation);
}

// After the frame's follow, which sets the head's rotation anew: recovered in Update, the recoil's turn would be
// overwritten before it was ever seen.
void MobView::LateUpdate() {
    if (!_isHands || !HasComponent<MobData>(_entity)) return;
    _recoil.Recover();
    _head->SetLocalPosition(_recoil.Translation());
    _head->SetLocalRotation(_head->LocalRotation() * _recoil.Rotation());
}

void MobView::CheckMobStateChanged(const MobData& mob, const MoveData& move) {
    _justStartedRun = false;
    const MobStates states = mob.States;
    if (!std::exchange(_forceInvalidateStates, false) && states == _lastStates) return;
    OnMobStateChange(mob, move);
    const MobStates old = std::exchange(_lastStates, states);

    engine::Animator& animator = Animator();
    if (animator.GetInteger(_animTorsoStateProp) == static_cast<int>(states.UseState())) {
        animator.SetTrigger(_animTorsoStateRepeatProp);
        if (_itemAnimator) _itemAnimator->SetTrigger(_animTorsoStateRepeatProp);
    }
    PushActivity(static_cast<int>(states.MobState()), static_cast<int>(states.UseState()));
    PushHandlingSpeed(mob);
    if (!_isHands) return PushStance(old, states, move);
    if (animator.GetBool(_animAimProp) != states.IsAim()) animator.SetTrigger(_animAimTriggerProp);
    animator.SetBool(_animAimProp, states.IsAim());
}

void MobView::PushActivity(int moveState, int torsoState) {
    for (engine::Animator* animator : {&Animator(), _itemAnimator.Get()}) {
        if (!animator) continue;
        animator->SetInteger(_animMoveStateProp, moveState);
        animator->SetInteger(_animTorsoStateProp, torsoState);
    }
}

void MobView::PushStance(MobStates old, MobStates now, const MoveData& move) {
    engine::Animator& animator = Animator();
    animator.SetBool(_animWasInCover, animator.GetBool(_animIsInCover));
    animator.SetBool(_animIsInCover, now.IsInCover());
    animator.SetBool(_animIsSeekCover, now.IsSeekingCover());

    const ShootPoint* point = PointOf(move);
    const int pose = static_cast<int>(point ? point->Type() : EShootPointType::Stand);
    _justStartedRun = old.MobState() == Mob::EState::Idle && now.MobState() == Mob::EState::Run;
    const bool hasArrived = old.MobState() == Mob::EState::Run && now.MobState() == Mob::EState::Idle;
    if (!_justStartedRun) animator.SetInteger(_animCurrentPointType, pose);
    if (!hasArrived) animator.SetInteger(_animNextPointType, pose);
    if (const PathSegment* step = _justStartedRun ? StepOf(move) : nullptr) {
        animator.SetInteger(_animCoverExitDirection, step->Segment->GetSegmentPointExitAngle(step->Reversed) > 0);
    }
}

// Fits the clip into the time that the action takes this mob. A time of 0 counts as a second: the bolt's by rule, and
// the reload's too, since the clip's speed would be infinite.
void MobView::PushHandlingSpeed(const MobData& mob) {
    const ShootEntityView* gun = Gun();
    const auto speed = [&](float (ShootEntityView::*clipSeconds)() const, uint16_t milliseconds) {
        return gun ? (gun->*clipSeconds)() / (milliseconds ? milliseconds / 1000.0f : 1) : 1;
    };
    if (mob.States.UseState() == Mob::EUseState::Reload) {
        Animator().SetFloat(_animReloadMultiplier, speed(&ShootEntityView::AnimReloadTime, mob.Stats.ReloadTime()));
    } else if (mob.States.UseState() == Mob::EUseState::BoltAction) {
        Animator().SetFloat(_animBoltMultiplier, speed(&ShootEntityView::AnimBoltTime, mob.Stats.BoltTime()));
    }
}

}  // namespace scene
