#include "battle/mobs/mob_data.h"
#include "battle/projectiles/projectile_systems.h"
#include "battle/shooting/hit_events.h"
#include "battle/world/entities_world.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/weapons/weapon_info.h"
#include "modes/session/game_mode_data.h"

namespace battle {
namespace {

/// Falls in a straight line with the speed.
float DamageOnArrival(const ProjectileData& bullet) {
    // A bullet made without a start speed would otherwise deal a damage that is not a number.
    const float speedLost = bullet.StartSpeed > 0 ? 1 - Length(bullet.Velocity) / bullet.StartSpeed : 0;
    // The length of a unit direction is not exactly 1, which must not cost a bullet at full speed a point.
    constexpr float kRoundingSlack = 1e-5f;
    const float power = bullet.RangedAttackPower;
    if (std::abs(speedLost) < kRoundingSlack) return power;
    return std::max(0.0f, LerpUnclamped(power, power * bullet.K_DamageOnZeroSpeed, speedLost));
}

bool IsSpent(const ProjectileData& bullet) {
    constexpr float kLeastSpeed = 0.1f;  // of the start speed
    constexpr float kMaxDistance = 1000;
    constexpr float kMaxSeconds = 5;
    const float leastSpeed = bullet.StartSpeed * kLeastSpeed;
    return SqrLength(bullet.Velocity) < leastSpeed * leastSpeed || bullet.LinearDistance > kMaxDistance ||
           Time::Real() - bullet.StartFlyRealTime > kMaxSeconds;
}

}  // namespace

void ProjectileHitResultSystem::OnUpdateProfiled() {
    World().ForEach<ProjectileData>([this](ProjectileData& bullet) {
        if (bullet.State != ProjectileState::Driven || bullet.HitState == ProjectileHitState::Nothing) return;
        const bool hitsCharacter = bullet.HitState == ProjectileHitState::MobHit;
        if (hitsCharacter && (bullet.Target == bullet.SourceEntity || IsFriendlyHit(bullet))) {
            bullet.HitState = ProjectileHitState::Nothing;
            bullet.Position += Normalized(bullet.Velocity);  // a metre on, out of the body
            return;
        }
        bullet.State = ProjectileState::Die;
        if (hitsCharacter) RaiseHit(bullet);
    });
}

bool ProjectileHitResultSystem::IsFriendlyHit(const ProjectileData& bullet) const {
    if (!World().Exists(bullet.SourceEntity)) return false;
    const auto* shooter = World().TryGetComponent<MobData>(bullet.SourceEntity);
    const auto* target = World().TryGetComponent<MobData>(bullet.Target);
    if (!target) return !shooter;  // NPCs are all on one side
    if (shooter && shooter->TeamId == target->TeamId) return true;
    return EntitiesWorld::GetGameSession(bullet.Source.SessionId()).DisallowMobHit();
}

void ProjectileHitResultSystem::RaiseHit(const ProjectileData& bullet) {
    HitComponent hit(bullet.Source, bullet.Target, DamageOnArrival(bullet));
    hit.Point = bullet.Position;
    hit.Dir = Normalized(bullet.Velocity);
    hit.BodyParts = bullet.HitPart;
    hit.Bullet = bullet.BulletType;
    hit.WeaponHeadDamageMult = bullet.HeadDamageMultiplier;
    hit.Item = bullet.SourceItem;
    EntitiesWorld::Raise(EntityManager(), hit);
    if (!Debug::IsOn(Modules::Combat)) return;
    // Our entities carry no names: the entity's own text names the target.
    Debug::LogCombat("[{0}] {1} hit target {2} to {3}, hit damage {4}", "ProjectileHitResultSystem",
                     EnumName(hit.Bullet), hit.TargetEntity, EnumName(hit.BodyParts), hit.Damage);
}

void ProjectileGrenadeSystem::OnUpdateProfiled() {
    constexpr float kSpeedKept = 0.2f;
    constexpr float kLeastSpeed = 0.1f;
    constexpr float kLift = 0.01f;  // metres off the surface
    World().ForEach<ProjectileData>([](ProjectileData& grenade) {
        if (grenade.BulletType != EBullet::GrenadeFrag || grenade.HitState == ProjectileHitState::Nothing) return;
        grenade.HitState = ProjectileHitState::Nothing;
        grenade.StartSpeed *= kSpeedKept;
        if (grenade.StartSpeed < kLeastSpeed) grenade.StartSpeed = 0;
        grenade.SourceRay = {grenade.Position, glm::reflect(grenade.SourceRay.Direction, grenade.HitNormal)};
        grenade.Position += grenade.HitNormal * kLift;
        grenade.State = ProjectileState::Die;
        // The blast is made ready and handed to no one: whom it would harm, and how far off, is not settled yet. An
        // ammunition without a throw record fails here, and with it the rest of the tick's grenades.
        HitComponent blast(grenade.Source, Entity::Null, grenade.Ammo.RequiredInfo<ThrowTypeInfo>().BlowDamage);
        blast.BodyParts = EBodyPart::Total;
    });
}

void ProjectileEraseSystem::OnUpdateProfiled() {
    World().ForEach<ProjectileData>([](ProjectileData& bullet) {
        if (bullet.State == ProjectileState::Driven && !bullet.IsFinalShot() && IsSpent(bullet)) {
            bullet.State = ProjectileState::Erase;
        }
    });
}

void ProjectileDestroySystem::OnUpdateProfiled() {
    World().ForEach<ProjectileData>([this](Entity entity, const ProjectileData& bullet) {
        if (bullet.State != ProjectileState::Driven && bullet.State != ProjectileState::Hold)
            World().DestroyEntity(entity);
    });
}

}  // namespace battle
