/*
 * Builds bullet entities from shot records. A ProjectileSpawnEvent takes its weapon values from a
 * player's mob or from fixed NPC numbers. Neither constructor sets the ray, so it has to be filled
 * in before Create. CreateProjectileData then carries the shot over into the component that the
 * flight and hit systems work on.
 */
#include "battle/projectiles/projectile_factory.h"

#include "battle/mobs/mob_data.h"
#include "battle/world/entities_world.h"
#include "engine/frame/time.h"
#include "services/metrics/stovelog.h"

namespace battle {

ProjectileSpawnEvent::ProjectileSpawnEvent(Entity shooter, const MobData& mob)
    : Source(mob.Id()),
      SourceEntity(shooter),
      BulletSpeed(mob.Stats.BulletSpeed()),
      WeaponDamage(mob.Stats.WeaponDamage()),
      HeadWeaponDamageMult(mob.Stats.WeaponHeadDamageMult()),
      Ammo(mob.Stats.Ammo),
      MobItemInHand(mob.GetItemInHand),
      OptimalRange(mob.Stats.WeaponOptimalRange()),
      MaxRange(mob.Stats.WeaponMaxRange()),
      BulletType(mob.Stats.BulletType()) {}

// With IsBot set the flight skips gravity, wind and drag, so an NPC's bullet flies straight at a
// constant speed.
ProjectileSpawnEvent::ProjectileSpawnEvent(Entity shooter, const NpcData& npc, uint16_t damage)
    : Source(npc.Id), SourceEntity(shooter), WeaponDamage(damage), HeadWeaponDamageMult(1), IsBot(true) {
    constexpr uint16_t kNpcBulletSpeed = 1000;
    constexpr uint16_t kNpcRange = 1000;
    BulletSpeed = kNpcBulletSpeed;
    OptimalRange = MaxRange = kNpcRange;
}

Entity ProjectileFactory::Create(const SafeEntityManager& manager, Entity session, ProjectileSpawnEvent& spawn) {
    spawn.Session = session;
    spawn.Projectile = Factory::Create(manager, CreateProjectileData(spawn));
    // Raised last, so that the event already carries its session and the new entity.
    EntitiesWorld::Raise(manager, spawn);
    Stovelog::Increment("bullets");
    return spawn.Projectile;
}

ProjectileData ProjectileFactory::CreateProjectileData(const ProjectileSpawnEvent& spawn) {
    ProjectileData bullet;
    bullet.Source = spawn.Source;
    bullet.SourceEntity = spawn.SourceEntity;
    bullet.SourceItem = spawn.MobItemInHand;
    bullet.SourceRay = spawn.SourceRay;
    bullet.Target = spawn.TargetEntity;
    bullet.SetIsBot(spawn.IsBot);
    bullet.SetIsFinalShot(spawn.IsFinalShot);
    bullet.SetIsFakeShot(spawn.IsFakeShot);

    bullet.Position = spawn.SourceRay.Origin;
    bullet.StartSpeed = spawn.BulletSpeed;
    // The direction must have unit length: damage on arrival compares the velocity's length with
    // StartSpeed, so a direction of length 0.5 would count as half the speed lost.
    bullet.Velocity = spawn.SourceRay.Direction * bullet.StartSpeed;
    bullet.KWindSail = spawn.KWindSail;
    // For a final shot the flight reads this field as the point to hit.
    bullet.Wind = spawn.Wind;
    bullet.SimulationTime = spawn.SpawnTime;
    bullet.StartFlyRealTime = Time::Real();

    bullet.Ammo = spawn.Ammo;
    bullet.BulletType = spawn.BulletType;
    bullet.RangedAttackPower = spawn.WeaponDamage;
    bullet.HeadDamageMultiplier = spawn.HeadWeaponDamageMult;
    // The share of the power left at zero speed: with a power of 40 and 0.5 here, a bullet at half
    // its start speed deals 30.
    bullet.K_DamageOnZeroSpeed = spawn.K_DamageOnZeroSpeed;
    bullet.OptimalRange = spawn.OptimalRange;
    bullet.MaxRange = spawn.MaxRange;
    return bullet;
}

}  // namespace battle
