#pragma once

#include "battle/hit_boxes/mob_part.h"
#include "battle/mobs/mob_states.h"
#include "battle/shooting/hit_events.h"
#include "engine/animation/animator.h"
#include "engine/math/curve.h"
#include "gamedata/perks/buff_kinds.h"
#include "scene/mobs/mob_motion.h"
#include "scene/mobs/mob_view_sounds.h"
#include "scene/views/entity_view.h"

namespace engine {
class Collider;
class ParticleSystem;
class Renderer;
class Rigidbody;
}  // namespace engine
namespace battle {
class MoveData;
class ShootPoint;
struct ProjectileSpawnEvent;
}  // namespace battle

namespace scene {

class IProjectileView;
class KillerShotMark;
class ShootEntityView;

/// One character in the scene: its whole body, or for the local player also its hands. It follows its mob, shows what
/// happens to it, and falls when it dies. Never pooled, since a fallen body cannot be put together again.
class MobView final : public EntityView {
public:
    enum class ESearchType : int32_t { Any, Enabled, Disabled };

    static constexpr float LowRunDistance = 4;  // metres before low cover
    static constexpr float LowRunDistanceSquared = LowRunDistance * LowRunDistance;

    // The animator's parameters, each hashed once, when the game is built.
    static constexpr AnimatorId _animMoveStateProp = "MoveState";
    static constexpr AnimatorId _animTorsoStateProp = "TorsoState";
    static constexpr AnimatorId _animTorsoStateRepeatProp = "TorsoStateRepeat";
    static constexpr AnimatorId _animReloadMultiplier = "ReloadMultiplier";
    static constexpr AnimatorId _animBoltMultiplier = "BoltMultiplier";
    static constexpr AnimatorId _animDeathMultiplier = "DeathMultiplier";
    static constexpr AnimatorId _animAimProp = "Aim";
    static constexpr AnimatorId _animAimTriggerProp = "AimTrigger";
    static constexpr AnimatorId _animWasInCover = "WasInCover";
    static constexpr AnimatorId _animIsInCover = "IsInCover";
    static constexpr AnimatorId _animIsSeekCover = "IsSeekCover";
    static constexpr AnimatorId _animHittedProp = "Hitted";
    static constexpr AnimatorId _animFireProp = "Fire";
    static constexpr AnimatorId _animCurrentPointType = "CurrentPointType";
    static constexpr AnimatorId _animNextPointType = "NextPointType";
    static constexpr AnimatorId _animDeathDirection = "DeathDirection";  // backwards
    static constexpr AnimatorId _animDeathByHeadshot = "DeathByHeadshot";
    static constexpr AnimatorId _animDeathOnRun = "DeathOnRun";
    static constexpr AnimatorId _animLowRun = "LowRun";
    static constexpr AnimatorId _animWeaponType = "WeaponType";
    static constexpr AnimatorId _animCoverExitDirection = "CoverExitDirection";

    static void Describe(TypeBuilder<MobView>& type);

    /// Every view that has been given a mob, the fallen ones too.
    static const std::vector<Handle<MobView>>& AllMobViews();
    static MobView* FindMobView(engine::Entity pawn, ESearchType searchType);
    static MobView* FindMobView(engine::Entity pawn, ViewVariant variant);
    /// Gathers the views in one place among the scene's roots.
    static void SetSiblingForNewMobView(MobView& view);

    /// The mob that it shows; null once that has died.
    engine::Entity Entity() const { return _entity; }
    void SetEntity(engine::Entity entity);
    engine::Entity MyPlayer() const { return _myPlayer; }
    engine::Entity LocalPlayer() const { return _localPlayer; }
    bool IsLocalPlayersOwn() const { return !_myPlayer.IsNull() && _myPlayer == _localPlayer; }
    bool IsHands() const { return _isHands; }

    // Where it is
    Object& Transform() const { return Owner(); }
    Vec3 Position() const { return Owner().Position(); }
    Quat Rotation() const { return Owner().Rotation(); }
    /// Round the body and the head.
    engine::Bounds Bounds() const;
    Vec3 GetHeadPosition(float verticalOffset) const;
    void JumpToPosition();
    void SetScale(float scale);

    // Its parts
    /// The pivot that looks where the mob aims; no bone.
    Handle<Object> Head() const { return _head; }
    Handle<Object> HeadBone() const { return _headBone; }
    Handle<Object> NeckBone() const { return _neckBone; }
    Renderer* HeadRenderer() const;
    AudioSource* FootStepAudioSource() const { return _footstepsAudioSource; }
    engine::Animator& Animator() const;
    bool IsAimAnimationPlaying() const;
    void ResetAnimations();
    void AddParticle(ParticleSystem& particleSystem);
    void SetParticlesPlaybackSpeed(float /*speed*/) {}

    // What it holds
    Item ItemInHand() const { return _itemInHand; }
    EntityView* ItemView() const { return _itemView; }
    /// The item's view, if that is a rifle.
    ShootEntityView* Gun() const;
    /// The item's object, or the empty hand's.
    Object& Weapon() const;
    void PutItemInHandRoot(EntityView* itemView);
    /// Sets the item up, once the view has its mob.
    void Init(bool isLocalPlayer);
    void UpdateItemInHandView() { Spawn(ReplaceItemInHand()); }

    // Each frame, in this order
    void PresentationUpdate(engine::Entity entity, const MobData& mob);
    void OnAfterPresentationUpdate(engine::Entity entity, const MobData& mob);

    // What happens to it
    void ShootHappened(engine::Entity projectile, ProjectileSpawnEvent& spawn);
    void BulletWhistle(IProjectileView& bulletView);
    void HitHappened();
    void AimHappened(bool value);
    void OnKill(const MobDeathEvent& deathEvent);
    Task<> OnDeath(MobDeathEvent deathEvent);
    /// Passes an event of a clip on to the weapon.
    void AnimExecuteEvent(const std::string& key);

    // The kill-cam's slow shot, in unscaled seconds
    void WeaponRecoilRig(float time, float amount);
    void TriggerFingerRig(float time);

    void Dispose() override;
    void DestroyView() { Dispose(); }
    /// Throws.
    void OnPutToPool() override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    bool IsVisible = false;  // kept by its skin

    Signal<> OnHitHappened;
    Signal<const MobData&, const MoveData&> OnMobStateChange;
    Signal<const MobDeathEvent&> OnMobDeath;  // of a whole body
    Signal<> Shooted;
    Signal<engine::Entity, const MobData&, MobView&> AfterPresentationUpdate;

private:
    // Following the mob
    void FollowWithHands(const MobData& mob, const MoveData& move);
    void FollowWithBody(const MobData& mob, const MoveData& move);
    Vec3 SmoothMobPosition(const MobData& mob);
    void SwayCrosshair(const MobData& mob);
    void DragWeapon(const MobData& mob);
    void CheckMobStateChanged(const MobData& mob, const MoveData& move);
    void PushStance(MobStates old, MobStates now, const MoveData& move);
    void PushHandlingSpeed(const MobData& mob);
    void PushActivity(int moveState, int torsoState);
    void SetUpItemView(const MobData& mob);
    Task<> ReplaceItemInHand();

    // Sounds
    void PlayAtHead(const AudioItem& sound);
    void PlayAtHead(const SoundsList& sounds);
    void SayAtHead(AudioItem sound);
    void PlayFootsteps(Mob::EState state);
    void PlayMovementShouts();
    void PlayPerkSounds();
    void MobHitShout();
    void MobDieShout();
    Task<> ShoutWhenPlayBegins();

    // Death
    bool ChooseFallBack(const MobDeathEvent& death, const ShootPoint* point, bool isInCover) const;
    void WatchForObstacles();
    void OnDeathTriggerHandler(Collider* sender, Collider* other);
    /// Lets the body fall limp and, with `useImpulse`, pushes it back from the hit or pulls it over the edge.
    void EnableRagdoll(Vec3 hitPoint, Vec3 hitDirection, EBodyPart hitPart, const ShootPoint* shootPoint, bool isBalkon,
                       bool isFallBack, bool useImpulse);
    void DropWeapon();
    void PushRagdoll(Vec3 hitPoint, Vec3 hitDirection, EBodyPart hitPart, const ShootPoint* shootPoint, bool isBalkon,
                     bool isFallBack);
    Task<> PullForce(Handle<Rigidbody> chest, Handle<Rigidbody> head, Vec3 shootPointPos, Vec3 upForce,
                     Vec3 forwardForce, float time);

    Handle<Object> _head;
    Handle<Object> _headBone;
    Handle<Object> _neckBone;
    Handle<Object> _spine2Bone;
    Handle<Object> _pelvisBone;
    Handle<Object> _handHolderR;
    // The hands' holder is a bone that the clips pose anew each frame, so the lag behind the look is given to the
    // model above it.
    Handle<Object> _weaponPivot;
    Handle<KillerShotMark> _killerShotMark;
    bool _isHands = false;
    Handle<Renderer> _bodyRenderer;
    Handle<Renderer> _headRenderer;
    float _weaponInertia = 0.05f;  // seconds
    float _weaponAimInertia = 0.01f;

    std::shared_ptr<MobViewSounds> _mobViewSounds = std::make_shared<MobViewSounds>();
    Handle<AudioSource> _footstepsAudioSource;
    Handle<AudioSource> _bulletWhistleAudioSource;
    Handle<AudioSource> _mobShoutAudioSource;

    // How far breathing and the last shot carry the line of sight off the aim, in millimetres at ten metres.
    float _crosshairRecoil = 10;  // upwards, for each shot
    float _crosshairBackTime = 0.2f;
    float _crosshairVerticalBackTime = 0.05f;
    float _crosshairSmoothTime = 0.05f;
    float _crosshairLag = 0.6f;  // the share of a shot's deviation that the sight follows

    // A body falls back or forward. The death clip plays for the fall's time, and the ragdoll then takes over; only
    // with a time of 0 is it pushed or pulled.
    AnimationCurve _deathAnimSpeed = AnimationCurve::Constant(0, 1, 1);
    float _fallBackChance = 0.5f;
    float _fallBackOnBalkonChance = 0.2f;
    float _ragdollEnableTime = 1.2f;
    float _ragdollHeadImpulse = 100;
    float _ragdollChestImpulse = 400;
    float _ragdollPelvisImpulse = 300;
    float _ragdollBalkonEnableTime = 0.1f;  // of every forward fall
    float _ragdollFallForwardForce = 400;
    float _ragdollUpForceAmount = 500;
    float _ragdollFallForwardTime = 1;
    float _ragdollBalkonFallForwardForce = 400;
    float _ragdollBalkonUpForceAmount = 500;
    float _ragdollBalkonFallForwardTime = 1;

    engine::Entity _entity;
    engine::Entity _myPlayer;
    engine::Entity _localPlayer;
    mutable Handle<engine::Animator> _animator;
    Handle<engine::Animator> _itemAnimator;
    Handle<EntityView> _itemView;
    Item _itemInHand;
    std::vector<Handle<ParticleSystem>> _controlledParticles;
    std::vector<const IProjectileView*> _bulletWhistlePool;  // have whistled already

    MobStates _lastStates;
    bool _forceInvalidateStates = false;
    bool _justStartedRun = false;
    bool _isMoving = false;
    bool _isDying = false;
    bool _isCollidedWithStaticObstacle = false;
    BuffState _currentActiveBuffState = BuffState::Ready;

    float _crosshairOffset = 0;
    Vec2 _spriteAndRecoilOffset;
    Vec2 _shakeOffset;  // of this frame
    Vec2 _actualOffset;
    float _crosshairOffsetVelocity = 0;
    Vec2 _targetOffsetVelocity;
    Vec2 _actualOffsetVelocity;
    float _currentCharacterShake = 1;
    float _currentCharacterShakeVelocity = 0;

    HandsRecoil _recoil;
    // The pivot turns with the look above it, so its own rotation of the last frame is kept here.
    std::optional<Quat> _weaponRotation;  // in the world
    Vec3 _positionVelocity;
    float _rotationVelocity = 0;
    float _weaponRotationVelocity = 0;
    float _headRotVelocity = 0;
    float _smoothEndTime = 0;
    float _footstepLastTimeHappens = 0;  // 0 before the first step of a run
};

/// Ties a collider of a character's view to its mob.
class MobViewLink final : public MobPart {
public:
    static void Describe(TypeBuilder<MobViewLink>& type);

    MobView* View() const { return _view; }
    engine::Entity Entity() const override { return _view->Entity(); }

private:
    Handle<MobView> _view;
};

}  // namespace scene
