#include "scene/world/shooting_systems.h"

#include <map>

#include "battle/world/entities_world.h"
#include "engine/frame/time.h"
#include "pve/npc/npc_view.h"
#include "scene/mobs/mob_view.h"
#include "scene/world/game_world_view.h"

namespace scene {

void Shooting_ShootHappend::OnExecute(ProjectileSpawnEvent& spawn) {
    if (!spawn.Source.HasPlayer()) {
        if (NpcView* npc = NpcView::FindView(EntitiesWorld::GetNpcFromId(spawn.Source)))
            npc->Attack(spawn.Projectile, spawn);
        return;
    }
    Entity source = EntitiesWorld::GetMobFromId(spawn.Source);
    // The seat of a character whose session has ended is empty, but a shot it fired still names its entity: without
    // it, the kill cam's replay of a shot by a killer whom the server has removed would show no shot.
    if (source.IsNull()) source = spawn.SourceEntity;
    MobView* view = MobView::FindMobView(source, MobView::ESearchType::Enabled);
    if (view) view->ShootHappened(spawn.Projectile, spawn);
}

namespace {

// Time for the shot to reach the server, and for a snapshot or two to come back over a bad link.
constexpr float kSecondsToCount = 2;

}  // namespace

void Shooting_MobHitViewSystem::OnUpdateProfiled() {
    BaseComponentSystem<HitComponent>::OnUpdateProfiled();
    TellHeldHitsThatCount();
    FlinchAtHeldHitsThatCount();
}

void Shooting_MobHitViewSystem::OnExecute(HitComponent& hit) {
    if (NpcView* npc = NpcView::FindView(hit.TargetEntity)) {
        _heldOnNpcs.push_back({hit, npc->Data().Health, Time::UnscaledNow() + kSecondsToCount});
    }
    MobView* view = MobView::FindMobView(hit.TargetEntity, MobView::ESearchType::Enabled);
    if (!view) return;
    view->HitHappened();
    const GameWorldView* world = GameWorldView::Current();
    const auto* target = World().TryGetComponent<MobData>(hit.TargetEntity);
    if (world && target && EntitiesWorld::GetPlayerFromId(hit.Source) == world->LocalPlayer()) {
        _held.push_back({hit, target->HitPoints(), Time::UnscaledNow() + kSecondsToCount});
        return;
    }
    if (world)
        world->OnMobHit(EntitiesWorld::GetPlayerFromMob(hit.TargetEntity), EntitiesWorld::GetPlayerFromId(hit.Source),
                        hit);
}

void Shooting_MobHitViewSystem::TellHeldHitsThatCount() {
    const GameWorldView* world = GameWorldView::Current();
    std::map<Entity, uint16_t> told;  // the target's hit points by the time of the hits told so far
    std::erase_if(_held, [&](HeldHit& held) {
        const auto* target = World().TryGetComponent<MobData>(held.Hit.TargetEntity);
        if (!world || !target) return true;
        // One drop of health counts for one hit, the earliest.
        if (const auto before = told.find(held.Hit.TargetEntity); before != told.end())
            held.HitPointsBefore = std::min(held.HitPointsBefore, before->second);
        if (target->HitPoints() < held.HitPointsBefore) {
            held.Hit.Damage = std::min<uint16_t>(held.Hit.Damage, held.HitPointsBefore - target->HitPoints());
            told[held.Hit.TargetEntity] = target->HitPoints();
            world->OnMobHit(EntitiesWorld::GetPlayerFromMob(held.Hit.TargetEntity),
                            EntitiesWorld::GetPlayerFromId(held.Hit.Source), held.Hit);
            return true;
        }
        return Time::UnscaledNow() > held.Until;
    });
}

void Shooting_MobHitViewSystem::FlinchAtHeldHitsThatCount() {
    std::erase_if(_heldOnNpcs, [](const HeldHit& held) {
        NpcView* npc = NpcView::FindView(held.Hit.TargetEntity);
        if (!npc) return true;
        if (npc->Data().Health < held.HitPointsBefore) {
            npc->Hitted(held.Hit);
            return true;
        }
        return Time::UnscaledNow() > held.Until;
    });
}

}  // namespace scene
