// The camera's states: entering them, and what lies on top of all of them.

#include "scene/camera/camera_controller.h"

#include "battle/map/map.h"
#include "battle/mobs/mob_data.h"
#include "battle/movement/move_data.h"
#include "core/entities/entity_extensions.h"
#include "core/game/game.h"
#include "core/settings/game_settings.h"
#include "engine/random.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "framework/objects/object_extensions.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/settings/battle_info.h"
#include "scene/camera/player_controller.h"
#include "scene/mobs/mob_view.h"
#include "services/analytics/analytics.h"

namespace scene {
namespace {

// Metres: how high on the victim and the killer the death camera looks, and from how far along the shot's way and
// how far above that.
constexpr float kVictimHeight = 1, kVictimDistance = 1.4f, kVictimAbove = 1.4f;
constexpr float kKillerHeight = 1.3f, kKillerDistance = 2, kKillerAbove = 0.5f;

}  // namespace

void CameraController::Describe(TypeBuilder<CameraController>& type) {
    using Rig = CameraController;
    type.Field("_camera", &Rig::_camera)
        .Field("_scopeEventCamera", &Rig::_scopeEventCamera)
        .Field("_fpsMask", &Rig::_fpsMask)
        .Field("_tpsMask", &Rig::_tpsMask)
        .Field("_finishMask", &Rig::_finishMask)
        .Field("_planarReflections", &Rig::_planarReflections)
        .Field("_fPSDefaultFOV", &Rig::_fPSDefaultFOV)
        .Field("_aimFov", &Rig::_aimFov)
        .Field("_fPSAimFOVSmoothTime", &Rig::_fPSAimFOVSmoothTime)
        .Field("_aimOffset", &Rig::_aimOffset)
        .Field("_aimOffsety", &Rig::_aimOffsety)
        .Field("_camDistance", &Rig::_camDistance)
        .Field("_transitionToPosition", &Rig::_transitionToPosition)
        .Field("_cameraToPath_EaseTime", &Rig::_cameraToPath_EaseTime)
        .Field("_cameraToCharacter_EaseTime", &Rig::_cameraToCharacter_EaseTime)
        .Field("_cameraToCharacterRotation_EaseTime", &Rig::_cameraToCharacterRotation_EaseTime)
        .Field("_cameraToCoverSmoothTime", &Rig::_cameraToCoverSmoothTime)
        .Field("_cameraToDeathSmoothTime", &Rig::_cameraToDeathSmoothTime)
        .Field("_3rdLeftDistance", &Rig::_3rdLeftDistance)
        .Field("_3rdBackDistance", &Rig::_3rdBackDistance)
        .Field("_3rdUpDistance", &Rig::_3rdUpDistance)
        .Field("_3rdLookUpDistance", &Rig::_3rdLookUpDistance)
        .Field("_waitDistance", &Rig::_waitDistance)
        .Field("_drawCameraDirection", &Rig::_drawCameraDirection)
        .Field("_spectator", &Rig::_spectator);
}

// Pointer events reach the canvases straight from the screen and never through a camera, so none has an event mask
// to clear.
void CameraController::Awake() {
    if (_planarReflections && Map::Current().PlanarReflections()) _planarReflections->SetEnabled(true);
    // The hands' view eases from the one that the scene gives it, never from a field of view of 0.
    if (_scopeEventCamera) _currentFPSFov = _scopeEventCamera->FieldOfView;
}

void CameraController::Init(PlayerController* playerController, ShootPoint* currentPoint) {
    if (!playerController) throw std::invalid_argument("playerController");
    _playerController = playerController;
    _shootPoint = currentPoint;
}

Object& CameraController::Rig() const {
    return _playerController->Owner();
}

void CameraController::SetCameraType(ECameraType type) {
    Debug::Log("[CameraController] - CameraType: from {0} to {1}", EnumName(_cameraType), EnumName(type));
    _cameraType = type;
    // Our renderer has no pass that redraws the hands' layer, so this camera draws them, and only where they are.
    _scopeEventCamera->SetEnabled(type == ECameraType::Fpc);
    AnalyticsSwitchFpsCollector();
}

void CameraController::AnalyticsSwitchFpsCollector() const {
    using enum Analytics::FPSCollector;
    Analytics::FPS::SwitchCollector(_cameraType != ECameraType::Fpc ? Third
                                                                    : (_targetFPSFov == _aimFov ? Scope : Main));
}

void CameraController::Enter(ECameraType type, int mask) {
    SetCameraType(type);
    _camera->CullingMask = mask;
    _isInTransition = true;
    _time = 0;
}

void CameraController::Release(int mask) {
    if (_cameraType != ECameraType::Free) SetCameraType(ECameraType::Free);
    _camera->CullingMask = mask;
    _camera->FieldOfView = core::Game::Settings()->DefaultFov;
}

void CameraController::SetFpcState(bool isInstant) {
    Enter(ECameraType::Fpc, _fpsMask);
    _time = isInstant ? 1 : 0;
}

void CameraController::SetCoverState(ShootPoint& shootPoint, Quat cameraRot, bool isInstant) {
    constexpr float kOutOfTheHead = 0.3f;  // metres
    const bool hasRunHere = _cameraType == ECameraType::MoveAlongSegment;
    _shootPoint = shootPoint;
    _startPlayerControllerRot = shootPoint.TpcTransform()->Rotation();
    _targetLocalRotation =
        isInstant || hasRunHere ? Vec3() : EulerAngles(cameraRot) - EulerAngles(_startPlayerControllerRot);

    const Pose cover = CoverPose();
    if (isInstant) {
        Rig().SetPositionAndRotation(cover.Position, cover.Rotation);
    } else if (_mobView) {
        Rig().SetPosition(MoveTowards(EyePose().Position, cover.Position, kOutOfTheHead));
    }
    Enter(ECameraType::Cover, _tpsMask);
    _isInTransition = !isInstant;
}

void CameraController::SetMoveAlongSegmentState() {
    _moveState = 0;
    _cameraEaseVelocity = _targetLocalRotation = {};
    // The target of the last run lies where that run ended: followed before this run has set its own, it would pull
    // the camera back there.
    _lastCameraTarget = {};
    if (_cameraType == ECameraType::Fpc) {
        const Entity pawn = _playerController->Pawn();
        // The point held is the last cover's, which lies far behind a pawn that has since run to a standing post: the
        // camera sets off from the post that the pawn leaves.
        const ShootPointId left = GetComponent<MoveData>(pawn).PrevShootPointId;
        if (!left.IsUndefined()) _shootPoint = Map::Current().GetShootPoint(left);
        if (_shootPoint) Rig().SetPosition(_shootPoint->TpcPosition());
        Rig().LookAt(GetCameraLookAt(_mob.Position));
    }
    _startPlayerControllerRot = {};
    Enter(ECameraType::MoveAlongSegment, _tpsMask);
}

void CameraController::SetDeathState(const ShootPoint& playerShootPoint, const ShootPoint* killerShootPoint,
                                     Entity killer) {
    const bool hasDirection = killerShootPoint && killerShootPoint != &playerShootPoint;
    _deathAway = Normalized(Flat(hasDirection ? playerShootPoint.ShootPosition() - killerShootPoint->ShootPosition()
                                              : Random::InsideUnitSphere()));
    const Pose victim = Watch(playerShootPoint.ShootPosition(), kVictimHeight, kVictimDistance, kVictimAbove);
    const Pose watched = killerShootPoint ? WatchKiller(killerShootPoint->ShootPosition()) : victim;
    _deathTransitionPoint = victim.Position;
    _deathTransitionRotation = victim.Rotation;
    _deathStaticPoint = watched.Position;
    _deathStaticRotation = watched.Rotation;
    _killer = hasDirection ? killer : Entity();
    Enter(ECameraType::Death, _tpsMask);
}

CameraController::Pose CameraController::Watch(Vec3 position, float height, float distance, float above) const {
    const Vec3 offset = _deathAway * distance + kUp * above;
    return Pose{position + kUp * height + offset, LookRotation(-offset)};
}

CameraController::Pose CameraController::WatchKiller(Vec3 killerPosition) const {
    return Watch(killerPosition, kKillerHeight, kKillerDistance, kKillerAbove);
}

// Held on the post that the killer fired from, the camera would look at an empty post once he ran on: so a killer who
// runs on is followed, and one who falls is watched where he fell; while he is out of sight, indoors, the camera waits
// where it last saw him.
void CameraController::FollowKiller() {
    if (_killer.IsNull()) return;
    const auto* mob = TryGetComponent<MobData>(_killer);
    const auto* move = TryGetComponent<MoveData>(_killer);
    const MobView* view = MobView::FindMobView(_killer, MobView::ESearchType::Enabled);
    if (!mob || mob->IsDead()) {
        _killer = {};
        return;
    }
    if (!view || (move && !move->IsVisible())) return;
    const Pose watched = WatchKiller(view->Position());
    _deathStaticPoint = watched.Position;
    _deathStaticRotation = watched.Rotation;
}

void CameraController::Look(float deltaX, float deltaY) {
    constexpr float kDegreesPerUnit = 2;
    if (_cameraType != ECameraType::Cover) return;
    const float speed = core::Game::Info().BattleInfo().ThirdPersonSensivity *
                        core::Game::Settings()->ThirdPersonSensivity * kDegreesPerUnit;
    const float side = _shootPoint->Max3RdCamHorizontalAngles().x;
    Vec3& angles = _targetLocalRotation;
    angles.x = Clamp(DeltaAngle(0, angles.x - deltaY * speed), -_shootPoint->Max3rdCamTopAngle(),
                     _shootPoint->Max3rdCamBottomAngle());
    angles.y = Clamp(DeltaAngle(0, angles.y + deltaX * speed), -side, side);
}

void CameraController::Recoil(float angle, float returnTime) {
    if (_cameraType != ECameraType::Fpc) return;
    _recoilRotation = Euler(-angle, 0, 0);
    _recoilTime = returnTime;
}

void CameraController::Shake(float amount, float smoothTime) {
    _shakeAmount = Random::OnUnitSphere() * amount;
    _shakeSmoothTime = smoothTime;
}

void CameraController::PresentationUpdate(const MobData& mob, MobView* mobView) {
    if (!mobView) return;
    _mob = mob;
    _mobView = mobView;
    if (!_weaponView) _weaponView = mobView->ItemView();
    if (_isSpectatorMode) {
        _spectator.Update(*_playerController);
    } else {
        MoveRig();
        ApplyRecoilAndShake();
    }
    // After the rig's move, not before: the hands' camera is placed from the rig, and would lag it by a frame.
    UpdateAim();
}

void CameraController::UpdateWithoutPawn() {
    if (_cameraType == ECameraType::Death && !_isSpectatorMode) MoveRig();
}

void CameraController::UpdateAim() {
    if (!_weaponView || !_mobView) return;
    const bool isAiming = _mob.States.IsAim() && _mobView->IsAimAnimationPlaying();
    _targetFPSFov = Clamp(isAiming ? _aimFov : _fPSDefaultFOV, kNarrowestFov, kWidestFov);
    _currentFPSFov =
        SmoothDamp(_currentFPSFov, _targetFPSFov, _smoothFPSFovVelocity, _fPSAimFOVSmoothTime, Time::UnscaledDelta());
    _currentFPSOffset = isAiming ? Vec3(0, _aimOffsety, _aimOffset) : Vec3();
    _scopeEventCamera->FieldOfView = _currentFPSFov;

    // It stays at the eyes, so that the hands are in their place on the screen while the rig is still on its way.
    const Pose eye = EyePose();
    const Quat rotation = _isInTransition ? eye.Rotation : Rig().Rotation();
    const Vec3 offset(_currentFPSOffset.x, -_currentFPSOffset.y, _currentFPSOffset.z);
    _scopeEventCamera->Owner().SetPositionAndRotation(eye.Position + rotation * offset, rotation);
    _scopeEventCamera->Viewport = _camera->Viewport;
    AnalyticsSwitchFpsCollector();
}

void CameraController::ApplyRecoilAndShake() {
    const bool concentrates = _mob.Stats.ActivePerk() == BuffKind::Active_Concentration;
    _recoilRotation =
        TransformExtensions::QuaternionSmoothDump(_recoilRotation, {}, _recoilRotationVelocity, _recoilTime,
                                                  concentrates ? Time::UnscaledDelta() : Time::Delta());
    _shakeAmount = SmoothDamp(_shakeAmount, {}, _shakeVelocity, _shakeSmoothTime, Time::Delta());
    // Where the rig eases on from where it is, what is added would add up.
    const bool isPlacedAnew =
        !_isInTransition && (_cameraType == ECameraType::Fpc || _cameraType == ECameraType::Cover);
    if (isPlacedAnew) Rig().SetPositionAndRotation(Rig().Position() + _shakeAmount, Rig().Rotation() * _recoilRotation);
}

void CameraController::SetPositionAndLookAt(Vec3 position, Vec3 lookAt) {
    Owner().SetPosition(position);
    Owner().LookAt(lookAt);
    _lookAt = lookAt;
}

float CameraController::GetMobViewportSize(Entity mob) const {
    const MobView* view = MobView::FindMobView(mob, MobView::ESearchType::Enabled);
    return view ? GetViewportSize(view->Bounds()) : kInfinity;
}

float CameraController::GetViewportSize(const Bounds& bounds) const {
    const Vec3 half = kUp * bounds.Extents.y;
    return _camera->WorldToViewportPoint(bounds.Center + half).y -
           _camera->WorldToViewportPoint(bounds.Center - half).y;
}

void CameraController::SetSpectatorMode(bool value) {
    // A second switch on would remember the HUD that the first one hid, and the switch off would leave it hidden.
    if (value == std::exchange(_isSpectatorMode, value)) return;
    value ? _spectator.Enable(*_playerController) : _spectator.Disable(*_playerController);
}

}  // namespace scene
