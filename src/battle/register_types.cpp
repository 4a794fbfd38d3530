/*
 * Announces the battle code to the engine in two places: component types go into the registry
 * passed in, while ECS systems go to ECSBootstrapper, which is reached statically.
 */
#include "battle/register_types.h"

#include "battle/bots/bot_logic.h"
#include "battle/buffs/buff_systems.h"
#include "battle/hit_boxes/mob_part.h"
#include "battle/map/map.h"
#include "battle/map/npc_spawner.h"
#include "battle/map/surface.h"
#include "battle/map/way_segment.h"
#include "battle/movement/navmesh_system.h"
#include "battle/movement/path_system.h"
#include "battle/movement/physics_movement.h"
#include "battle/projectiles/projectile_systems.h"
#include "battle/shooting/item_in_hand_systems.h"
#include "battle/shooting/mob_hit_system.h"
#include "battle/shooting/use_class_system.h"
#include "battle/world/game_world.h"
#include "core/entities/bootstrapper.h"
#include "engine/types/type_builder.h"

namespace battle {

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<Game, GameWorld, MobPhysicsMover, MobPart, simple_cast::PhysicsHost>();
    registry
        .Add<Map, ShootingLine, ShootPointGroup, ShootPoint, WayPoint, WaySegment, SurfaceMaterialType, NpcSpawner>();

    // In the order in which they run.
    ECSBootstrapper::Register<Bot_Logic>();
    ECSBootstrapper::Register<Un_UseClassSystem, ActivePerksSystem, ConsumableSystem, DronesSystem>();
    // The flight writes HitState and the hit result reads it, so a bullet can strike and raise its
    // hit in one tick.
    ECSBootstrapper::Register<ProjectileFlySystem, ProjectileHitResultSystem, Shooting_MobHitSystem>();
    // The grenade system sets HitState back to Nothing. Run before the hit result, it would hide
    // the grenade's hit from it.
    ECSBootstrapper::Register<ProjectileGrenadeSystem, ProjectileEraseSystem, PassivePerksSystem,
                              CheckConditionalPerksSystem>();
    ECSBootstrapper::Register<Movement_PathSystem, Movement_PhysicsSystem, Movement_NavmeshSystem>();
    ECSBootstrapper::Register<Un_PhysicsMovementSpawnSystem, Un_PhysicsMovementSystem>();
    // Being listed here does not put these to work, since they declare no feature.
    ECSBootstrapper::Register<Un_SelectBackpackSlotSystem, Un_SetBackpackSelectedItemSystem,
                              Un_UseClassResetItemInHandSystem, Un_BackpackDecreaseInHand,
                              Un_MobResetItemInHandSystem>();
    // Belongs to the loop's end group, unlike the other bullet systems, so an ended bullet can
    // still be read until then.
    ECSBootstrapper::Register<ProjectileDestroySystem>();
}

}  // namespace battle
