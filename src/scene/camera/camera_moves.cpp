// The camera's states: how the rig moves within each.

#include "battle/movement/move_data.h"
#include "battle/movement/path_cache.h"
#include "core/entities/entity_extensions.h"
#include "core/game/game.h"
#include "core/settings/game_settings.h"
#include "framework/log/debug.h"
#include "framework/objects/object_extensions.h"
#include "scene/camera/camera_controller.h"
#include "scene/camera/player_controller.h"
#include "scene/mobs/mob_view.h"

namespace scene {

// Runs the move that belongs to the current state, then advances the transition's clock, so a move
// sees the time from before this frame. Free leaves the rig alone; FinalShot and TopDown have no
// move and throw. The eased moves share one pair of smoothing velocities, carried from frame to
// frame.
void CameraController::MoveRig() {
    switch (_cameraType) {
        case ECameraType::Fpc: MoveInFirstPerson(); break;
        case ECameraType::Cover: MoveInCover(); break;
        case ECameraType::MoveAlongSegment: MoveAlongSegment(); break;
        case ECameraType::Death: MoveInDeath(); break;
        case ECameraType::Free: break;
        default: throw std::out_of_range("The camera has no way to move in this state");
    }
    if (_isInTransition) _time += Time::UnscaledDelta();
}

CameraController::Pose CameraController::EyePose() const {
    return {_mobView->Position() + kUp * kEyeHeight, _mobView->Head()->Rotation()};
}

CameraController::Pose CameraController::CoverPose() const {
    return {_shootPoint->TpcPosition(), Euler(EulerAngles(_startPlayerControllerRot) + _targetLocalRotation)};
}

// Cover and first person answer with the pose they are heading for; other states, and first person
// without a view, with the rig as it stands. HandleCoverState aims the next state by this ray.
Ray CameraController::LineOfSight() const {
    Pose pose{Rig().Position(), Rig().Rotation()};
    if (_cameraType == ECameraType::Cover) pose = CoverPose();
    if (_cameraType == ECameraType::Fpc && _mobView) pose = EyePose();
    return {pose.Position, pose.Rotation * kForward};
}

void CameraController::EaseTo(const Pose& pose, float positionTime, float rotationTime) {
    Rig().SetPosition(SmoothDamp(Rig().Position(), pose.Position, _cameraEaseVelocity, positionTime, Time::Delta()));
    TurnTowards(pose.Rotation, rotationTime, Time::Delta());
}

// The shortest turn between two upright views tilts on its way, so the horizon is set level again.
void CameraController::TurnTowards(Quat rotation, float smoothTime, float delta) {
    const Quat turned = TransformExtensions::QuaternionSmoothDump(Rig().Rotation(), rotation, _rotationSmoothVelocity,
                                                                  smoothTime, delta);
    // Only the forward direction is kept, so roll in the wanted rotation is lost while easing and
    // shows once a pose is set directly.
    Rig().SetRotation(LookRotation(turned * kForward));
}

void CameraController::MoveInFirstPerson() {
    const Pose eye = EyePose();
    const float share = _isInTransition ? _transitionToPosition.Evaluate(_time) : 1;
    // Ends when the curve reaches 1, which the default line does at _time 1. A curve that stayed
    // below 1 would never let the transition end.
    _isInTransition = share < 1;
    if (!_isInTransition) return Rig().SetPositionAndRotation(eye.Position, eye.Rotation);
    // The share is taken of the way still left, not of the whole: at 0.5 the rig covers half the
    // remaining distance, so it closes in sooner than the curve and keeps up with a moving eye.
    Rig().SetPositionAndRotation(Lerp(Rig().Position(), eye.Position, share),
                                 Slerp(Rig().Rotation(), eye.Rotation, share));
}

void CameraController::MoveInCover() {
    // Ended by what is left of the way, not by the last step: at a high frame rate the first step from rest is shorter
    // than a centimetre, and the transition would end at once in a cut to the cover pose.
    constexpr float kArrived = 0.01f;  // metres
    const Pose cover = CoverPose();
    if (!_isInTransition) return Rig().SetPositionAndRotation(cover.Position, cover.Rotation);
    EaseTo(cover, _cameraToCoverSmoothTime, _cameraToCoverSmoothTime);
    _isInTransition = Distance(Rig().Position(), cover.Position) > kArrived;
}

void CameraController::MoveInDeath() {
    constexpr float kArrived = 0.001f;  // metres
    // UpdateFieldOfView does not run while the pawn has no view, so a zoom held at death would
    // otherwise stay on the camera.
    _camera->FieldOfView = core::Game::Settings()->DefaultFov;
    FollowKiller();
    if (!_isInTransition) {
        // This second leg has no end. Turning takes a third of the time, about 0.07 s against 0.2
        // by default, so the rig has turned before it gets there.
        return EaseTo({_deathStaticPoint, _deathStaticRotation}, _cameraToDeathSmoothTime,
                      _cameraToDeathSmoothTime / 3);
    }
    EaseTo({_deathTransitionPoint, _deathTransitionRotation}, _cameraToDeathSmoothTime, _cameraToDeathSmoothTime);
    _isInTransition = Distance(Rig().Position(), _deathTransitionPoint) > kArrived;
}

// The camera stays behind while the pawn walks into a door, and waits before the one that it comes out of.
void CameraController::MoveAlongSegment() {
    const auto* move = TryGetComponent<MoveData>(_playerController->Pawn());
    if (!move) {
        _isInTransition = false;
        return Debug::LogError("[CameraController] - HandleMoveAlongSegmentTransition. Pawn is not set");
    }
    if (!PathCache::HasPath(move->PathIndex)) return FollowPawn(true);

    const int firstHidden = PathCache::GetHiddenSegmentIndexFromStart(move->PathIndex);
    const int lastHidden = PathCache::GetHiddenSegmentIndexFromEnd(move->PathIndex);
    const int step = move->SegmentIndex;
    // With segments 3 and 4 hidden, steps 0, 1 and 6 onwards follow as usual, step 2 keeps the
    // last target, 3 and 4 leave the rig still, and 5 waits at the exit. A negative first index
    // counts as nothing hidden.
    if (firstHidden < 0 || step < firstHidden - 1 || step > lastHidden + 1) return FollowPawn(true);
    if (step < firstHidden) return FollowPawn(false);
    if (step <= lastHidden) return;  // unseen: the camera stays where it last saw him
    WaitAtExit(*move, step);
    FollowPawn(false);
}

void CameraController::WaitAtExit(const MoveData& move, int exitStep) {
    const int lastStep = PathCache::GetPathSegmentsCount(move.PathIndex) - 1;
    const auto curveOf = [&](int index) {
        const PathSegment& step = PathCache::GetPathSegment(move.PathIndex, std::min(index, lastStep));
        return step.Segment->GetCurve(step.Reversed);
    };
    const WaySegment::Curve way = curveOf(exitStep + 1);
    // Backing away from a view along -Tangent1 sets the camera, by default, a metre along Tangent1
    // from where the next segment begins. On the last step there is no next one, so it backs away
    // from Point2 against Tangent2.
    _lastCameraTarget = exitStep < lastStep ? GetNice3rdPosition(way.Point1, LookRotation(-way.Tangent1))
                                            : GetNice3rdPosition(way.Point2, LookRotation(way.Tangent2));
    Rig().SetPosition(_lastCameraTarget);
    Rig().LookAt(GetCameraLookAt(_mobView->Position()));
    // The rig has jumped, so speed left from before the door would carry it off the spot in the
    // FollowPawn that comes next.
    _cameraEaseVelocity = {};
    _rotationSmoothVelocity = 0;
}

void CameraController::FollowPawn(bool moveTarget) {
    const float delta = Time::UnscaledDelta();
    if (moveTarget) _lastCameraTarget = GetNice3rdPosition(_mobView->Position(), _mobView->Rotation());
    const Vec3 look = GetCameraLookAt(_mobView->Position());

    Vec3 position = Rig().Position();
    // At the defaults the target lies 1.5 metres from the look point (0.5 to the side, 1 back, 1
    // up), inside the 2 allowed, so the rig rests there until the pawn is more than 2 away.
    if (Distance(position, look) > _waitDistance) {
        if (_lastCameraTarget != Vec3()) {
            position = SmoothDamp(position, _lastCameraTarget, _cameraEaseVelocity, _cameraToCharacter_EaseTime, delta);
        }
        // Skipped while the target is held, or the rig would be dragged after the pawn through the
        // door.
        if (moveTarget) position = look + ClampLength(position - look, _waitDistance);
    }
    Rig().SetPosition(position);
    TurnTowards(LookRotation(look - position), _cameraToCharacterRotation_EaseTime, delta);
    if (_drawCameraDirection) Debug::DrawLine(_lastCameraTarget, look);
}

Vec3 CameraController::GetNice3rdPosition(Vec3 position, Quat rotation) const {
    return position + kUp * _3rdUpDistance - rotation * Vec3(_3rdLeftDistance, 0, _3rdBackDistance);
}

}  // namespace scene
