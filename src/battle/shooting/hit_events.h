#pragma once

#include "battle/ids/mob_id.h"
#include "battle/projectiles/bullet_kind.h"
#include "engine/entities/entity.h"
#include "engine/math/math.h"
#include "gamedata/rewards/battle_score_types.h"
#include "gamedata/weapons/item.h"

// What a bullet that meets a character sets off. Each record is the component of an entity that lives for one tick.

namespace battle {

/// A hit that waits to be applied.
struct HitComponent {
    HitComponent() = default;
    /// The damage is cut to a whole number.
    HitComponent(MobId source, Entity targetEntity, float damage);

    uint16_t Damage = 0;
    EBodyPart BodyParts = EBodyPart::Head;
    EBullet Bullet = EBullet::Bullet;
    Vec3 Dir;
    Vec3 Point;
    gamedata::Item Item;  // the weapon
    float WeaponHeadDamageMult = 0;
    MobId Source;
    Entity TargetEntity;
};

/// A player's character has died.
struct MobDeathEvent {
    MobId Victim;
    MobId Killer;
    Item Weapon;
    Vec3 HitPoint;
    Vec3 HitDirection;
    EBodyPart HitPart = EBodyPart::Head;
    bool FakeDeath = false;
};

/// A player has killed a character, or hit an NPC.
struct MobKillEvent {
    MobId killer;
    EBullet BulletType = EBullet::Bullet;
    Item Weapon;
    MobId Victim;
    EBodyPart BodyParts = EBodyPart::Head;
    float DamagePercent = 0;       // the killer's share of all the victim has taken, 0 to 1
    float FactCriticalDamage = 0;  // damage dealt over the damage that the bullet brought
};

/// An NPC has died.
struct NpcDeathEvent {
    MobId Killer;
    Entity Victim;
    EBodyPart HitPart = EBodyPart::Head;
    Vec3 HitPoint;
};

}  // namespace battle
