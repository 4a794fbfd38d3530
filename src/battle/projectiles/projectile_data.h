#pragma once

#include "battle/ids/mob_id.h"
#include "battle/projectiles/bullet_kind.h"
#include "engine/entities/entity.h"
#include "engine/math/math.h"
#include "framework/util/bits.h"
#include "gamedata/rewards/battle_score_types.h"
#include "gamedata/weapons/item.h"

namespace battle {

class MobData;
class NpcData;

/// A shot: what the factory makes a bullet from, and, for one tick, what the server tells its clients.
struct ProjectileSpawnEvent {
    ProjectileSpawnEvent() = default;
    ProjectileSpawnEvent(Entity shooter, const MobData& mob);
    ProjectileSpawnEvent(Entity shooter, const NpcData& npc, uint16_t damage);

    Ray SourceRay{};
    uint8_t ShootNumber = 0;
    MobId Source;
    Entity SourceEntity;
    float LerpDist = 0;  // metres over which the tracer joins the bullet
    Vec2 Deviation;
    uint16_t BulletSpeed = 0;        // m/s
    uint16_t WeaponDamage = 0;       // at full speed
    float HeadWeaponDamageMult = 0;  // 0 for the design data's default
    EntityType Ammo;
    Item MobItemInHand;
    float K_DamageOnZeroSpeed = 0;
    uint16_t OptimalRange = 0;
    uint16_t MaxRange = 0;
    float KWindSail = 0;  // drag; 0 makes the bullet fly straight
    Vec3 Wind;            // m/s; for a final shot, the point it flies to
    bool IsBot = false;
    float SpawnTime = 0;       // the session's play time at which the shooter fired
    bool IsFinalShot = false;  // of the kill-cam
    bool IsFakeShot = false;   // for show: it passes through characters
    Entity Projectile;         // set by the factory, as is the next
    Entity Session;
    Entity TargetEntity;  // of a final shot
    EBullet BulletType = EBullet::Bullet;
};

enum class ProjectileState : uint8_t {
    Driven,
    Die,      // by a hit
    Erase,    // spent
    Hold,     // kept while its view finishes
    Destroy,  // by an error, or by its view
};

enum class ProjectileHitState : uint8_t { Nothing, ObstacleHit, MobHit };

/// A bullet in flight.
class ProjectileData {
public:
    bool HitHappend() const { return _flags[0]; }
    void SetHitHappend(bool value) { _flags.Set(0, value); }
    bool ObstaclePierced() const { return _flags[1]; }
    void SetObstaclePierced(bool value) { _flags.Set(1, value); }
    bool IsBot() const { return _flags[2]; }
    void SetIsBot(bool value) { _flags.Set(2, value); }
    bool IsFinalShot() const { return _flags[3]; }
    void SetIsFinalShot(bool value) { _flags.Set(3, value); }
    bool IsFakeShot() const { return _flags[4]; }
    void SetIsFakeShot(bool value) { _flags.Set(4, value); }

    ProjectileState State = ProjectileState::Driven;
    ProjectileHitState HitState = ProjectileHitState::Nothing;
    Vec3 HitNormal;
    EBodyPart HitPart = EBodyPart::Head;
    Entity Target;
    int32_t HitColliderId = 0;
    uint8_t Step = 0;
    float StartFlyRealTime = 0;
    EntityType Ammo;
    Vec3 OldPosition;
    Vec3 Position;
    Vec3 Velocity;
    float StartSpeed = 0;
    float SimulationTime = 0;  // the session's play time up to which it has flown
    float LinearDistance = 0;
    float KWindSail = 0;
    Item SourceItem;
    MobId Source;
    Entity SourceEntity;
    Ray SourceRay{};
    Vec3 Wind;  // for a final shot, the point it flies to
    uint16_t OptimalRange = 0;
    uint16_t MaxRange = 0;
    float HeadDamageMultiplier = 0;
    float K_DamageOnZeroSpeed = 0;
    uint16_t RangedAttackPower = 0;
    EBullet BulletType = EBullet::Bullet;

private:
    ByteFlags _flags;
};

}  // namespace battle
