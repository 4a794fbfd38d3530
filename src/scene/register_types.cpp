/*
 * Makes the scene layer's types known to the engine in one call. Component types go into the
 * registry that the caller passes in, while the battle systems go to ECSBootstrapper through
 * static calls and do not touch that registry. The component lists are grouped by the part of the
 * scene they belong to. For the systems, position matters both within a call and from one call to
 * the next.
 */
#include "scene/register_types.h"

#include "core/entities/bootstrapper.h"
#include "engine/types/type_builder.h"
#include "scene/camera/auto_fire.h"
#include "scene/camera/player_controller.h"
#include "scene/game/game_view.h"
#include "scene/mob_parts/item_catcher.h"
#include "scene/mob_parts/killer_shot_mark.h"
#include "scene/mob_parts/rig_helpers.h"
#include "scene/mob_parts/shoot_range.h"
#include "scene/mobs/mob_view.h"
#include "scene/mobs/mob_view_skin.h"
#include "scene/projectiles/projectile_view_systems.h"
#include "scene/quality/scene_lighting.h"
#include "scene/quality/scene_quality.h"
#include "scene/views/item_spawn_point.h"
#include "scene/views/rifle_assembler.h"
#include "scene/weapons/scope_ui.h"
#include "scene/weapons/scope_view.h"
#include "scene/world/game_world_view.h"
#include "scene/world/input_systems.h"
#include "scene/world/mob_view_systems.h"
#include "scene/world/shooting_systems.h"
#include "scene/world/view_pools.h"

namespace scene {

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<GameView, GameWorldView, pools::Assets>();
    registry.Add<PlayerController, CameraController, AutoFire, AutoFireRange, EnemyHighlighter>();
    registry.Add<EntityView, WeaponPartView, BoundsExtender, DisableTimeout, ItemSpawnPoint, Rifle, RifleHardPoint>();
    registry.Add<MobView, MobViewLink, MobViewSkin, MobViewAnimCurveItemCatcher, MobViewShootRange, KillerShotMark,
                 AimMobView, HandViewMover, PeekRotation>();
    registry.Add<ShootEntityView, GrenadeEntityView, GunSound, ScopeView, ScopeUI>();
    registry.Add<BulletView, FinalShotBulletView, Explosible, ShootMark, BloodSettings, BreakableProp,
                 FinalShotHeadExplode>();
    registry.Add<SceneDetalizationManager, SwitchToSimpleMaterial, ReplaceMaterialForLowQuality, LowMaterialReference,
                 MaterialOverride, OverrideFrustrumCulling, SunOrientation, SL_LightDirrectionForShader,
                 ReflectionProbeSync, CharacterFX>();

    // In the order in which they run.
    ECSBootstrapper::Register<Input_Read, Shooting_ShootHappend, Shooting_MobHitViewSystem>();
    // Read together with the call above, this puts Input_Read first and Input_Send sixth, with the
    // shooting, bullet and hit mark systems between them. A new system has to be placed by what it
    // must follow, since adding it to the end would run it after the mob views and the player
    // controller.
    ECSBootstrapper::Register<BulletManagerViewSystem, ProjectileHitMarkSystem, Input_Send>();
    ECSBootstrapper::Register<GMView_SpawnMobView, GMView_UpdateMobViews, GMView_MobDeathHandler,
                              Un_PlayerControllerUpdate>();
}

}  // namespace scene
