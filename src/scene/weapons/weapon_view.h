#pragma once

#include "engine/animation/animator.h"
#include "engine/entities/entity.h"
#include "engine/render/material.h"
#include "engine/scene/instantiate.h"
#include "gamedata/gear/mob_view_skin_data.h"
#include "gamedata/weapons/weapon_data.h"
#include "scene/views/entity_view.h"
#include "scene/weapons/weapon_sounds.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
}  // namespace engine
namespace battle {
struct ProjectileSpawnEvent;
}

namespace scene {

class IProjectileView;
class ScopeView;
namespace pools {
class Assets;
}

/// What a character's view tells the weapon in its hand.
class IsShootActionReceiver {
public:
    virtual void ShootHappened(Entity projectile, ProjectileSpawnEvent& spawn) = 0;
    virtual void AimHappened(bool value) = 0;
    virtual void MagazineOut() = 0;
    virtual void MagazineIn() = 0;
    virtual void CockEvent() = 0;
    virtual void BoltUnlock() = 0;
    virtual void BoltLock() = 0;
    virtual void LoadBullet() = 0;
    virtual void WeaponEquip() = 0;

protected:
    ~IsShootActionReceiver() = default;
};

/// A weapon that is seen and heard: it shows the shot, carries the parts and wears its owner's paint.
class ShootEntityViewBase : public EntityView, public IsShootActionReceiver {
public:
    // The paint's texture on the body, and whether it is shown.
    static constexpr std::string_view _skinTextureProperty = shader_property::kSkinTexture;
    static constexpr std::string_view _skinEnableProperty = shader_property::kSkinEnabled;

    static void Describe(TypeBuilder<ShootEntityViewBase>& type);

    /// A character has taken it.
    void Init(bool isHands);
    /// Holds every level-of-detail group under it at its finest, as for a close look.
    void ShowFinestDetail();

    /// Null keeps the scope that it has. Throws for a view that is no scope.
    void SetScope(EntityView* view);
    ScopeView* Scope() const;
    void SetWeaponData(gamedata::WeaponData weaponData) { _weaponData = weaponData; }
    gamedata::WeaponData WeaponData() const { return _weaponData; }
    bool IsWithSuppressor() const;

    Task<> ApplySkinData(MobViewSkinData skin);
    Task<> ApplySkin();
    MobViewSkinData CurrentMobViewSkinData() const { return _skinData; }

    const Animator::ControllerRef& HandsController() const { return _handsController; }
    const Animator::ControllerRef& BodyController() const { return _bodyController; }
    const Animator::ControllerRef& LobbyController() const { return _lobbyController; }
    const scene::WeaponSounds& WeaponSounds() const { return _weaponSounds; }

    /// The muzzle.
    Vec3 ShootPoint() const { return _shootPoint->Position(); }
    Handle<Object> ScopeJoinTransform() const { return _scopeJoint; }
    Handle<Object> BipodJoinTransform() const { return _bipodJoint; }
    Handle<Object> SupperssorJoinTransform() const { return _suppressorJoint; }
    Handle<Object> MagazineJoinTransform() const { return _magazineJoint; }
    Handle<Object> BoltJoinTransform() const { return _boltJoint; }
    Handle<Object> BulletJoint() const { return _bulletJoint; }

    /// When the shot gets a view, its ray is moved to the muzzle.
    void ShootHappened(Entity projectile, ProjectileSpawnEvent& spawn) override;
    /// Gives the shot its view, from this muzzle, without the sounds and smoke of a shot.
    void LaunchProjectileView(Entity projectile, ProjectileSpawnEvent& spawn) const;
    void AimHappened(bool value) override;
    void MagazineOut() override { PlayHandling(_weaponSounds.MagazineOutSfx); }
    void MagazineIn() override { PlayHandling(_weaponSounds.MagazineInSfx); }
    void CockEvent() override { Chamber(_weaponSounds.CockSfx); }
    void BoltUnlock() override { PlayHandling(_weaponSounds.BoltUnlockSfx); }
    void BoltLock() override { Chamber(_weaponSounds.BoltLockSfx); }
    void LoadBullet() override { PlayHandling(DrawSound(_weaponSounds.LoadBulletSfx)); }
    void WeaponEquip() override { PlayHandling(_weaponSounds.WeaponEquipSfx); }

    /// Whether that shot of a series gets a tracer.
    virtual bool NeedSpawnView(int shootNumber) const = 0;
    void OnPutToPool() override;

protected:
    /// A view from the pool of this weapon's kind of projectile. The pool makes new ones from `_projectile` itself,
    /// so no separate way of creating them is needed.
    virtual IProjectileView& TakeProjectileView(pools::Assets& pools) const = 0;

    ObjectTemplate _projectile;
    Handle<Object> _magazineRigHP;
    Handle<Object> _boltRigHP;

private:
    void PlayHandling(const AudioItem& sound) const { PlayOnce(sound, _weaponSfxSource); }
    void Chamber(const AudioItem& sound);
    void PlayBulletCasingSfx();
    void PlayShellEjectGfx();
    void WidenMeshBounds();

    Animator::ControllerRef _handsController;
    Animator::ControllerRef _bodyController;
    Animator::ControllerRef _lobbyController;
    Handle<Object> _shootPoint;
    ObjectTemplate _finalShotProjectile;
    Handle<ParticleSystem> _muzzleFlashGfx;
    Handle<ParticleSystem> _shellEjectGfx;
    scene::WeaponSounds _weaponSounds;
    Handle<AudioSource> _shootSfxSource;
    Handle<AudioSource> _weaponSfxSource;
    Handle<Object> _scopeJoint;
    Handle<Object> _bipodJoint;
    Handle<Object> _suppressorJoint;
    Handle<Object> _magazineJoint;
    Handle<Object> _boltJoint;
    Handle<Object> _bulletJoint;
    std::vector<Handle<MeshRenderer>> _bodyRenderers;  // those that take the paint

    Handle<AudioSource> _bulletCausingSfxSource;
    bool _haveShell = false;  // waits to be ejected
    bool _isHandsContoller = false;
    bool _isSkinInitialized = false;  // the body renderers have their own materials
    gamedata::EntityType _weaponSkin;
    gamedata::WeaponData _weaponData;
    Handle<ScopeView> _scope;
    MobViewSkinData _skinData;
};

/// A rifle.
class ShootEntityView final : public ShootEntityViewBase {
public:
    enum class EWeaponType : int32_t { BoltBullet = 1, BoltMag, Auto };
    enum class EJointType : int32_t { Magazine = 1, Bolt, Bullet };

    struct Joint {
        Handle<Object> Transform;
        Handle<Object> RigHoldPoint;
    };

    static void Describe(TypeBuilder<ShootEntityView>& type);

    // The lengths of the clips, in seconds.
    float AnimReloadTime() const { return _animReloadTime; }
    float AnimBoltTime() const { return _animBoltTime; }
    EWeaponType WeaponType() const { return _weaponType; }

    Joint GetJointByType(EJointType jointType) const;
    bool NeedSpawnView(int shootNumber) const override;

private:
    IProjectileView& TakeProjectileView(pools::Assets& pools) const override;

    std::vector<uint8_t> _bulletTraces;
    float _animReloadTime = 0;
    float _animBoltTime = 1.6f;
    EWeaponType _weaponType = EWeaponType::Auto;
};

/// A grenade launcher.
class GrenadeEntityView final : public ShootEntityViewBase {
public:
    static void Describe(TypeBuilder<GrenadeEntityView>& type);

    bool NeedSpawnView(int /*shootNumber*/) const override { return true; }

private:
    IProjectileView& TakeProjectileView(pools::Assets& pools) const override;
};

}  // namespace scene
