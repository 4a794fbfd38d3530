#pragma once

#include "battle/mobs/npc_data.h"
#include "core/entities/safe_entity_manager.h"
#include "engine/scene/enabled_list.h"
#include "engine/tasks/task.h"
#include "pve/layer.h"
#include "scene/views/entity_view.h"
#include "scene/weapons/weapon_sounds.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine
namespace battle {
struct HitComponent;
struct ProjectileSpawnEvent;
}  // namespace battle

namespace pve {

/// An NPC's gun.
class NpcWeaponView final : public Component {
public:
    static void Describe(TypeBuilder<NpcWeaponView>& type);

    Vec3 ShootPoint() const;
    Vec3 ShootDirection() const;
    void Shoot();

private:
    Handle<Object> _shootPoint;
    Handle<ParticleSystem> _muzzleFlashFX;
    Handle<ParticleSystem> _shellEjectFX;
    Handle<AudioSource> _weaponAudioSource;
    WeaponSounds _weaponSounds;
};

/// A prop that falls off when its owner dies.
class NpcItem final : public Component {
public:
    enum class EState : int32_t { Unequipped, Equipped, Dropped };

    static void Describe(TypeBuilder<NpcItem>& type);

    EState State() const { return _state; }
    void OnOwnerDead();
    /// It falls once.
    void Drop();

    bool IsDroppedOnDeath = true;
    Vec2 DropDelay;  // the least and the most seconds

private:
    Task<> Fall();

    EState _state = EState::Unequipped;
};

/// Shows one NPC of the client's world: it follows the entity and animates what happens to it.
class NpcView final : public EntityView {
public:
    static void Describe(TypeBuilder<NpcView>& type);
    static NpcView* FindView(engine::Entity entity);
    /// Also finds the body of one whose entity is gone.
    static NpcView* FindView(MobId id);

    void Init(engine::Entity targetEntity, SafeEntityManager clientEntityManager);
    /// The null entity until Init.
    engine::Entity Entity() const { return _entity; }
    bool IsValid() const { return _manager.Exists(_entity); }
    /// Once the entity is gone, the last that was seen of it.
    const NpcData& Data();

    /// Raises a flag of the animator for a while.
    Task<> PlayAnimation(std::string name, float seconds, CancellationToken token);
    void PlayAnimation(std::string_view name, bool value);
    /// Plays the shot of this man's weapon; the projectile and its record are the shot's, which the view leaves alone.
    void Attack(engine::Entity projectileEntity, const ProjectileSpawnEvent& projectileSpawn);
    void Hitted(const HitComponent& hit);
    /// For a bullet's direction: 0 from the front, 1 from behind, 2 from the left, 3 from the right.
    int GetHitDirection(Vec3 direction) const;
    void Death();
    /// 0 holds the figure still, as the kill-cam wants it.
    void SetAnimationSpeed(float speed);
    /// Runs its animation on scaled time again, as the kill-cam wants it for the figure it replays.
    void SetNormalAnimationUpdate();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    int DeathAnimationsCount = 1;
    int KeepDeadBodyTime = 10;  // seconds

private:
    /// Every live NPC view, in creation order; the running game's, so that a new game starts with none.
    using _allTargetViews = EnabledList<NpcView>;

    engine::Entity _entity;
    SafeEntityManager _manager;
    NpcData _dataCache;
    Vec3 _positionVelocity;
    Handle<Animator> _animator;
    Handle<NpcWeaponView> _weapon;
};

/// Runs a clean-up when a routine leaves the scope, however it does.
class Finally : Pinned {
public:
    explicit Finally(std::function<void()> cleanUp) : _cleanUp(std::move(cleanUp)) {}
    ~Finally();

private:
    std::function<void()> _cleanUp;
};

}  // namespace pve
