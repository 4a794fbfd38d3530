#include "scene/world/shooting_systems.h"

#include "battle/world/entities_world.h"
#include "pve/npc/npc_view.h"
#include "scene/mobs/mob_view.h"
#include "scene/world/game_world_view.h"

namespace scene {

void Shooting_ShootHappend::OnExecute(ProjectileSpawnEvent& spawn) {
    if (!spawn.Source.HasPlayer()) {
        if (NpcView* npc = NpcView::FindView(spawn.SourceEntity)) npc->Attack();
        return;
    }
    MobView* view = MobView::FindMobView(EntitiesWorld::GetMobFromId(spawn.Source), MobView::ESearchType::Enabled);
    if (view) view->ShootHappened(spawn.Projectile, spawn);
}

void Shooting_MobHitViewSystem::OnExecute(HitComponent& hit) {
    if (NpcView* npc = NpcView::FindView(hit.TargetEntity)) npc->Hitted(hit);
    if (MobView* view = MobView::FindMobView(hit.TargetEntity, MobView::ESearchType::Enabled)) {
        view->HitHappened();
        GameWorldView::Current()->OnMobHit(EntitiesWorld::GetPlayerFromMob(hit.TargetEntity),
                                           EntitiesWorld::GetPlayerFromId(hit.Source), hit);
    }
}

}  // namespace scene
