#pragma once

#include "battle/map/shoot_point.h"
#include "battle/mobs/mob_data.h"
#include "engine/entities/entity.h"
#include "engine/math/curve.h"
#include "engine/render/camera.h"
#include "scene/camera/spectator.h"

namespace battle {
class MoveData;
}  // namespace battle

namespace scene {

class EntityView;
class MobView;
class PlayerController;

enum class ECameraType : int32_t {
    Fpc,               // at the pawn's eyes
    Cover,             // behind its cover, steered within limits
    Free,              // left where it is
    MoveAlongSegment,  // after the running pawn
    Death,             // to the victim, then to the killer
    FinalShot,
    TopDown,
};

/// Moves the rig, the player controller's object, on which the cameras hang. The player controller decides when a
/// state begins; this decides how the rig moves within it.
class CameraController final : public Component {
public:
    static constexpr float kEyeHeight = 1.65f;
    static constexpr float kNarrowestFov = 1;  // degrees
    static constexpr float kWidestFov = 90;

    static void Describe(TypeBuilder<CameraController>& type);

    void Init(PlayerController* playerController, ShootPoint* currentPoint);

    /// False once the camera has been taken away.
    bool HasCamera() const { return _camera; }
    engine::Camera& Camera() const { return *_camera; }
    /// Draws the hands and the scope over the world, with a field of view of its own.
    engine::Camera& ScopeEventCamera() const { return *_scopeEventCamera; }

    ECameraType CameraType() const { return _cameraType; }
    void SetCameraType(ECameraType type);
    bool IsInTransition() const { return _isInTransition; }
    bool InversionY() const { return _inversionY; }

    void SetFpcState(bool isInstant);
    void SetCoverState(ShootPoint& shootPoint, Quat cameraRot, bool isInstant);
    void SetMoveAlongSegmentState();
    /// Shows the fallen pawn, then the killer: where he goes while he lives, and where he fell once he has fallen.
    void SetDeathState(const ShootPoint& playerShootPoint, const ShootPoint* killerShootPoint, Entity killer = {});
    void SetFreeState() { Release(_tpsMask); }
    void SetBattleFinishState() { Release(_finishMask); }

    /// What the player has chosen to look at: the view in which a transition will end, without recoil or shake.
    Ray LineOfSight() const;
    /// Steers the cover camera.
    void Look(float deltaX, float deltaY);
    /// In first person only.
    void Recoil(float angle, float returnTime);
    void Shake(float amount, float smoothTime);

    /// Once a frame while the pawn has a view.
    void PresentationUpdate(const MobData& mob, MobView* mobView);
    /// Once a frame while it has none: only the death camera moves then.
    void UpdateWithoutPawn();

    /// For scripted shots.
    void SetPositionAndLookAt(Vec3 position, Vec3 lookAt);
    Vec3 LookAt() const { return _lookAt; }
    Vec3 GetCameraLookAt(Vec3 position) const { return position + kUp * _3rdLookUpDistance; }

    /// The share of the picture's height that the mob fills; infinite when it has no view.
    float GetMobViewportSize(Entity mob) const;
    /// The share of the picture's height that the box fills.
    float GetViewportSize(const Bounds& bounds) const;

    bool IsSpectatorMode() const { return _isSpectatorMode; }
    void SetSpectatorMode(bool value);

    void Awake() override;

private:
    struct Pose {
        Vec3 Position;
        Quat Rotation;
    };

    Object& Rig() const;
    void Enter(ECameraType type, int mask);
    void Release(int mask);
    void AnalyticsSwitchFpsCollector() const;
    void UpdateAim();
    void MoveRig();
    void ApplyRecoilAndShake();

    Pose EyePose() const;
    Pose CoverPose() const;
    void EaseTo(const Pose& pose, float positionTime, float rotationTime);
    void TurnTowards(Quat rotation, float smoothTime, float delta);
    void MoveInFirstPerson();
    void MoveInCover();
    void MoveInDeath();
    /// From `distance` metres along the shot's way past `position`, and `above` metres over the point `height` metres
    /// over it, looking at that point.
    Pose Watch(Vec3 position, float height, float distance, float above) const;
    /// The view of the killer from the victim's side.
    Pose WatchKiller(Vec3 killerPosition) const;
    void FollowKiller();
    void MoveAlongSegment();
    void WaitAtExit(const MoveData& move, int exitStep);
    void FollowPawn(bool moveTarget);
    Vec3 GetNice3rdPosition(Vec3 position, Quat rotation) const;

    Handle<engine::Camera> _camera;
    Handle<engine::Camera> _scopeEventCamera;
    int _fpsMask = -1;
    int _tpsMask = -1;
    int _finishMask = -1;
    Handle<Component> _planarReflections;

    // Of the hands' camera
    float _fPSDefaultFOV = 40;
    float _aimFov = 14.5f;
    float _fPSAimFOVSmoothTime = 0.05f;
    float _aimOffset = 0.175f;
    float _aimOffsety = 0.002f;

    float _camDistance = 5;    // read by nothing
    bool _inversionY = false;  // set by nothing

    // Seconds
    AnimationCurve _transitionToPosition = AnimationCurve::Linear(0, 0, 1, 1);
    float _cameraToPath_EaseTime = 0.05f;  // read by nothing
    float _cameraToCharacter_EaseTime = 0.001f;
    float _cameraToCharacterRotation_EaseTime = 0.001f;
    float _cameraToCoverSmoothTime = 0.2f;
    float _cameraToDeathSmoothTime = 0.2f;

    // Metres from the running pawn
    float _3rdLeftDistance = 0.5f;
    float _3rdBackDistance = 1;
    float _3rdUpDistance = 2;
    float _3rdLookUpDistance = 1;
    float _waitDistance = 2;
    bool _drawCameraDirection = false;

    Spectator _spectator;

    Handle<PlayerController> _playerController;
    Handle<MobView> _mobView;
    MobData _mob;  // the pawn's, as of this frame
    Handle<ShootPoint> _shootPoint;
    ECameraType _cameraType = ECameraType::Free;
    bool _isInTransition = false;
    bool _isSpectatorMode = false;
    float _time = 0;  // into the transition
    Vec3 _cameraEaseVelocity;
    float _rotationSmoothVelocity = 0;
    uint8_t _moveState = 0;  // cleared on the way along a segment; nothing reads it

    Quat _startPlayerControllerRot;  // the cover camera's own
    Vec3 _targetLocalRotation;       // pitch, yaw and roll on top of that
    Vec3 _lastCameraTarget;
    Vec3 _deathTransitionPoint;
    Quat _deathTransitionRotation;
    Vec3 _deathStaticPoint;
    Quat _deathStaticRotation;
    Vec3 _deathAway;  // level, from the killer towards the victim
    Entity _killer;   // the client's mob, while the death camera watches him
    Vec3 _lookAt;

    // This renderer has no passes that redraw chosen layers, so no renderer data (`_scriptableRendererData`) is kept:
    // the scope event camera draws the hands, and takes the field of view and offset that such passes would.
    Handle<EntityView> _weaponView;  // the pawn's item view, taken at the first frame that has one
    float _targetFPSFov = 0;
    float _currentFPSFov = 0;
    float _smoothFPSFovVelocity = 0;
    Vec3 _currentFPSOffset;  // forward (z) and down (y) of the hands' camera while aiming

    Quat _recoilRotation;
    float _recoilRotationVelocity = 0;
    float _recoilTime = 0;
    Vec3 _shakeAmount;
    Vec3 _shakeVelocity;
    float _shakeSmoothTime = 0;
};

}  // namespace scene
