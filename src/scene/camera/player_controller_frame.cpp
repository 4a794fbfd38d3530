// The player's controller: its two jobs of each frame.

#include "battle/mobs/input_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/movement/move_data.h"
#include "battle/players/player_data.h"
#include "core/entities/entity_extensions.h"
#include "core/settings/game_settings.h"
#include "engine/physics/physics.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/settings/battle_info.h"
#include "hud/screen/player_ui.h"
#include "hud/screen/world_ui.h"
#include "modes/session/game_mode_data.h"
#include "scene/camera/player_controller.h"
#include "scene/mobs/mob_view.h"
#include "scene/world/game_world_view.h"

namespace scene {
namespace {

constexpr float kFovSmoothTime = 0.05f;
constexpr float kNarrowestRealisticFov = 30;  // the scope's own camera does the rest
constexpr float kFirstPersonDegreesPerUnit = 1.5f;
constexpr float kSightReach = 1000;
constexpr float kHeadingSteps = 255;

/// `delta` is a share of the rifle's range.
float NextZoom(float zoom, float delta, const MobStats& stats) {
    const float least = stats.ZoomMin, most = stats.ZoomMax();
    float candidate = zoom + delta * (most - least);
    if (zoom <= 1) {
        candidate = delta > 0 ? least : zoom;
    } else if (zoom + delta < least) {
        candidate = 1;
    }
    return Clamp(candidate, least, most);
}

/// The rotation with which `eye` sees what `sight` meets past its first `skipped` metres.
Quat KeepingInSight(const Ray& sight, float skipped, Vec3 eye) {
    const auto hit = Physics::Raycast({sight.At(skipped), sight.Direction}, kSightReach);
    return LookRotation(hit ? hit->Point - eye : sight.Direction);
}

}  // namespace

void PlayerController::SystemReadInput() {
    if (!_isEnabled) return;
    CameraController& camera = *_cameraController;
    MobView* view = PawnView();
    if (!view) {
        const bool isDone = _gameWorld->LocalGame().State() == GameMode::EState::Done;
        if (!isDone && camera.CameraType() != ECameraType::Death) camera.SetFreeState();
        return _inputController.FillDefaultInput(HasOpenedUI());
    }
    if (camera.CameraType() == ECameraType::Free) camera.SetFpcState(false);

    auto& input = GetComponent<InputData>(Pawn());
    auto& mob = GetComponent<MobData>(Pawn());
    input.ClientTime = _gameWorld->LocalGame().PlayTimeSynced();
    _inputController.FillInput(Pawn(), HasOpenedUI(), input);

    // The trigger, pulled in cover, leaves it.
    if (input.UseState() && mob.States.IsInCover() && !input.ToggleCover()) {
        input.SetUseState(false);
        input.SetToggleCover(true);
    }
    UpdateFieldOfView(mob, std::exchange(input.ZoomDelta, 0), UpdateAiming(mob, *view));

    const Vec2 look = std::exchange(input.Look, {}) * (_fovTarget / _defaultFovTarget);
    if (!GetComponent<MoveData>(Pawn()).IsMoving()) {
        camera.CameraType() == ECameraType::Cover ? camera.Look(look.x, look.y) : Look(mob, look);
    }
    ToggleWindows(input);
}

bool PlayerController::HasOpenedUI() const {
    return (_playerUI && _playerUI->HasOpenedUI()) || _gameWorld->UI().HasOpenedUI();
}

bool PlayerController::UpdateAiming(const MobData& mob, MobView& view) {
    const bool isAiming = mob.States.IsAim() && view.IsAimAnimationPlaying();
    if (isAiming != std::exchange(_oldIsAim, isAiming)) {
        view.AimHappened(isAiming);
        _defaultFovTarget = core::Game::Settings()->DefaultFov;
    }
    return isAiming;
}

void PlayerController::UpdateFieldOfView(MobData& mob, float zoomDelta, bool isAiming) {
    const bool zooms = isAiming && mob.States.MobState() != Mob::EState::Dead;
    if (zooms) mob.Zoom = NextZoom(mob.Zoom, zoomDelta, mob.Stats);
    _fovTarget = Clamp(zooms ? _defaultFovTarget / mob.Zoom : _defaultFovTarget, CameraController::kNarrowestFov,
                       CameraController::kWidestFov);
    if (_cameraController->IsSpectatorMode()) return;

    const float target =
        core::Game::Settings()->RealisticScopes ? std::max(_fovTarget, kNarrowestRealisticFov) : _fovTarget;
    float& fov = MainCamera().FieldOfView;
    fov = SmoothDamp(fov, target, _fovVelocity, kFovSmoothTime, Time::UnscaledDelta());
}

float PlayerController::LookSpeed() const {
    return core::Game::Info().BattleInfo().FirstPersonSensivity * core::Game::Settings()->FistPersonSensivity *
           kFirstPersonDegreesPerUnit;
}

Vec2 PlayerController::LookInputTowards(Vec3 point) const {
    const auto* mob = TryGetComponent<MobData>(Pawn());
    const float speed = LookSpeed() * (_fovTarget / _defaultFovTarget);  // as SystemReadInput scales it
    if (!mob || speed <= 0) return {};
    const Vec3 wanted = EulerAngles(LookRotation(point - mob->GetFireOrigin()));
    return Vec2(DeltaAngle(mob->BodyAngle, wanted.y), -DeltaAngle(mob->HeadAngle, wanted.x)) / speed;
}

void PlayerController::Look(MobData& mob, Vec2 delta) const {
    const ShootPoint* point = GetCurrentShootPoint();
    // A pawn on no post has no limits to hold its turn in, and would read them from a post that is not there.
    if (!point || _cameraController->CameraType() == ECameraType::Free) return;
    const float speed = LookSpeed();

    const float facing = point->YRotation();
    mob.BodyAngle += delta.x * speed;
    const float turn = DeltaAngle(facing, mob.BodyAngle);
    const float allowed = Clamp(turn, -point->MaxLeftAngle(), point->MaxRightAngle());
    if (allowed != turn) mob.BodyAngle = facing + allowed;

    const float pitch = mob.HeadAngle > 180 ? mob.HeadAngle - 360 : mob.HeadAngle;
    mob.HeadAngle = Clamp(pitch - delta.y * speed, -point->MaxTopAngle(), point->MaxBottomAngle());
}

void PlayerController::SetLook(Vec3 angle) {
    auto& mob = GetComponent<MobData>(Pawn());
    mob.HeadAngle = angle.x;
    mob.BodyAngle = angle.y;
}

void PlayerController::ToggleWindows(InputData& input) {
    if (input.Pause()) _gameWorld->UI().TogglePauseMenu();
    if (input.OpenModeScores()) _playerUI->ToggleStats();
    input.SetPause(false);
    input.SetOpenModeScores(false);
}

void PlayerController::PresentationUpdate() {
    if (!_isEnabled) return;
    if (Pawn().IsNull()) _pawnInited = false;
    // From its death on the pawn has no view; the death camera still has its way to the killer to go.
    if (!PawnView()) return _cameraController->UpdateWithoutPawn();

    const auto& mob = GetComponent<MobData>(Pawn());
    const auto& move = GetComponent<MoveData>(Pawn());
    const MobView* shown = PawnView();
    if (!std::exchange(_pawnInited, true)) {
        BeginLife(mob);
    } else {
        HandleCoverState(mob, move);
        HandleCameraMoveSegment(move);
    }

    // A view that has just come on has missed this frame's update, and stands where it was last seen.
    MobView& view = *PawnView();
    if (&view != shown) {
        view.JumpToPosition();
        view.PresentationUpdate(Pawn(), mob);
    }

    battle::PlayerData& player = PlayerData();
    const bool isFree = _cameraController->CameraType() == ECameraType::Free;
    player.Position = isFree ? Owner().Position() : mob.Position;
    if (!isFree) player.YRotation = mob.BodyAngle * kHeadingSteps / 360;
    _cameraController->PresentationUpdate(mob, &view);
}

void PlayerController::BeginLife(const MobData& mob) {
    if (_playerUI) _playerUI->CloseAll();
    ShootPoint* point = GetCurrentShootPoint();
    if (point && mob.States.IsInCover()) {
        _cameraController->SetCoverState(*point, {}, true);
    } else {
        _cameraController->SetFpcState(true);
    }
}

// Into cover and out of it, what was in the middle of the picture stays there.
void PlayerController::HandleCoverState(const MobData& mob, const MoveData& move) {
    constexpr float kPastOwnCover = 2;  // metres
    ShootPoint* point = GetCurrentShootPoint();
    if (!point || move.IsMoving() || move.IsServerMoving()) return;

    const ECameraType state = _cameraController->CameraType();
    // Not the rig's own line: on its way, or tilted by a shot, it would keep in sight what the player never aimed at.
    const Ray sight = _cameraController->LineOfSight();
    if (mob.States.IsInCover() && state != ECameraType::Cover && ShowPawnAs(false)) {
        _cameraController->SetCoverState(*point, KeepingInSight(sight, 0, point->TpcPosition()), false);
    } else if (!mob.States.IsInCover() && state != ECameraType::Fpc && ShowPawnAs(true)) {
        const float skipped = Distance(sight.Origin, mob.Position) + kPastOwnCover;
        // At the mob's own place: the hands' view, only now switched on, still stands where it was last seen.
        const Vec3 eye = mob.Position + kUp * CameraController::kEyeHeight;
        SetLook(EulerAngles(KeepingInSight(sight, skipped, eye)));
        _cameraController->SetFpcState(false);
    }
}

void PlayerController::HandleCameraMoveSegment(const MoveData& move) {
    // A pawn that has stopped while the server still moves it enters the state again.
    const bool follows = _cameraController->CameraType() == ECameraType::MoveAlongSegment;
    if (move.IsMoving() != follows && ShowPawnAs(false)) _cameraController->SetMoveAlongSegmentState();
}

}  // namespace scene
