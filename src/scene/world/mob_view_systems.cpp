#include "scene/world/mob_view_systems.h"

#include "battle/map/map.h"
#include "battle/map/npc_spawner.h"
#include "battle/mobs/backpack_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "core/entities/entity_extensions.h"
#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "pve/mission/npc_actor.h"
#include "pve/npc/mission_server.h"
#include "pve/npc/npc_view.h"
#include "scene/mobs/mob_view.h"
#include "scene/views/item_views.h"
#include "scene/world/game_world_view.h"
#include "scene/world/view_pools.h"

namespace scene {
namespace {

MobView* ShownViewOf(MobId id, std::string_view role) {
    MobView* view = MobView::FindMobView(EntitiesWorld::GetMobFromId(id), MobView::ESearchType::Enabled);
    // A warning: a kill by a mission's NPC, which has no mob view, is ordinary play that an error would call a fault.
    if (!view) {
        Debug::LogWarning("[{0}] - {1}: There is no mob view for {2}: {3}", "GMView_MobDeathHandler", "ProcessMobDeath",
                          role, id);
    }
    return view;
}

/// The first figure that the mission's scene has for that NPC, if any.
NpcView* PlacedNpcView(uint8_t sceneId) {
    for (const NpcSpawner* spawner : Scenes::FindAll<NpcSpawner>(true)) {
        if (spawner->SceneId() != sceneId) continue;
        if (auto* view = spawner->Owner().Get<NpcView>()) return view;
    }
    return nullptr;
}

}  // namespace

void GMView_SpawnMobView::OnUpdateProfiled() {
    World().ForEach<MobSpawnEvent>([this](const MobSpawnEvent& spawn) { Spawn(SpawnMobViewAsync(spawn)); });
    World().ForEach<NpcSpawnEvent>([this](const NpcSpawnEvent& spawn) { Spawn(SpawnNpcViewAsync(spawn)); });
}

Task<> GMView_SpawnMobView::SpawnNpcViewAsync(NpcSpawnEvent npcSpawn) {
    const NpcSpawnEvent& spawn = npcSpawn;
    Handle<NpcView> view = PlacedNpcView(spawn.Id);
    const bool isPlaced = view;
    if (!isPlaced) view = co_await ItemViews::Current().GetEntityView<NpcView>(spawn.Type);
    const SafeEntityManager client = GameWorldView::Current()->ClientEntityManager();
    if (!client.Exists(spawn.SpawnedNpc)) {
        // An NPC gone while its view loaded would leave a figure in the map that nothing moves or kills. The mission's
        // own figure stays for its scripts.
        if (!isPlaced) view->Owner().Destroy();
        co_return;
    }
    if (!isPlaced) view->Owner().SetActive(true);  // the mission's own figure is shown as its scene has it
    view->Init(spawn.SpawnedNpc, client);

    const auto addActor = [&](MobId id, Entity entity, const SafeEntityManager& manager) {
        if (entity.IsNull()) return;
        Map::Current().Physics().AddCustomActor(
            id, std::make_shared<PveEnginePhysicActor>(entity, spawn.SpawnedNpc, manager, Format("Npc({0})", id)));
    };
    const MobId id = view->Data().Id;
    addActor(id, spawn.SpawnedNpc, client);
    addActor(MobId(MissionServer::kSessionId, spawn.Id), MissionServer::TwinOf(id), MissionServer::Manager());
}

Task<> GMView_SpawnMobView::SpawnMobViewAsync(MobSpawnEvent mobSpawn) {
    const Entity mob = EntitiesWorld::GetMobFromId(mobSpawn.MobId);
    const Entity player = EntitiesWorld::GetPlayerFromId(mobSpawn.MobId);
    const bool isLocal = GetComponent<PlayerData>(player).IsLocal();

    const bool isNeeded = co_await SpawnView(mob, ViewVariant::Default, mobSpawn.Skin, isLocal);
    if (mobSpawn.IsSpawn1stPersonView) co_await SpawnView(mob, ViewVariant::View1, mobSpawn.Skin, isLocal);
    if (isNeeded) GameWorldView::Current()->OnMobSpawn(player, mob, mobSpawn);
}

Task<bool> GMView_SpawnMobView::SpawnView(Entity mobEntity, ViewVariant variant, MobViewSkinData skin,
                                          bool isLocalPlayer) {
    const Item item = GetComponent<MobData>(mobEntity).GetItemInHand;
    Debug::Log("[GMView_SpawnMobView] - SpawnView: {0} | {1} | {2}", mobEntity, GetEntityType(mobEntity), item);
    const Handle<MobView> view = co_await GameWorldView::Current()->Assets().GetMobViewWithWeapon(
        EntityType::Hero, WeaponItem(item), variant, skin);

    // A mob gone while its view loaded would leave its figure standing in the map with nothing behind it.
    const bool isNeeded = HasComponent<MobData>(mobEntity);
    isNeeded ? SpawnViewInit(mobEntity, isLocalPlayer, *view) : view->Dispose();
    co_return isNeeded;
}

void GMView_SpawnMobView::SpawnViewInit(Entity mobEntity, bool isLocalPlayer, MobView& view) {
    if (MobView* older = MobView::FindMobView(mobEntity, view.Variant)) older->Dispose();
    view.Owner().SetActive(true);
    view.SetEntity(mobEntity);
    view.Init(isLocalPlayer);
    Debug::Log("GMView_SpawnMobView - SpawnView: created view {0} for {1}", EnumName(view.Variant), mobEntity);
    if (!isLocalPlayer) return;

    view.Animator().UpdateMode = EAnimatorUpdateMode::UnscaledTime;
    // No wide local bounds for the skinned renderers: ours take their bounds from the posed joints every frame, so
    // the hands at the camera are never culled by a box that lags behind the animation.
    const bool inCover = GetComponent<MobData>(mobEntity).States.IsInCover();
    if ((view.Variant == ViewVariant::View1 && inCover) || (view.Variant == ViewVariant::Default && !inCover)) {
        view.Owner().SetActive(false);
    }
}

// By index, since the list may shrink on the way.
void BaseMobViewSystem::OnUpdateProfiled() {
    const auto& views = MobView::AllMobViews();
    for (size_t index = 0; index < views.size(); ++index) {
        MobView* view = views[index];
        if (auto* mob = view ? TryGetComponent<MobData>(view->Entity()) : nullptr)
            OnExecute(view->Entity(), *mob, *view);
    }
}

// A player who has left, or the hands of one who has died, would otherwise stand frozen in the map to the end.
void GMView_UpdateMobViews::OnUpdateProfiled() {
    const auto isLeftOver = [](const MobView* view) {
        return view && !view->Entity().IsNull() && !Exists(view->Entity());
    };
    const auto& views = MobView::AllMobViews();
    if (const auto view = std::ranges::find_if(views, isLeftOver); view != views.end()) (*view)->Dispose();
    BaseMobViewSystem::OnUpdateProfiled();
}

void GMView_UpdateMobViews::OnExecute(Entity entity, MobData& mob, MobView& view) {
    view.PresentationUpdate(entity, mob);
    view.OnAfterPresentationUpdate(entity, mob);
}

void GMView_MobDeathHandler::OnUpdateProfiled() {
    World().ForEach<MobDeathEvent>(ProcessMobDeath);
    World().ForEach<NpcDeathEvent>(ProcessNpcDeath);
}

void GMView_MobDeathHandler::ProcessNpcDeath(const NpcDeathEvent& npcDeathEvent) {
    if (NpcView* view = NpcView::FindView(npcDeathEvent.Victim)) view->Death();
}

void GMView_MobDeathHandler::ProcessMobDeath(const MobDeathEvent& death) {
    GameWorldView::Current()->OnMobDie(EntitiesWorld::GetPlayerFromId(death.Victim),
                                       EntitiesWorld::GetPlayerFromId(death.Killer), death.Weapon, death.HitPoint,
                                       death);
    if (MobView* victim = ShownViewOf(death.Victim, "victim")) victim->Spawn(victim->OnDeath(death));
    if (MobView* killer = ShownViewOf(death.Killer, "killer")) killer->OnKill(death);
}

void Un_UpdateItemInHandView::OnExecute(Entity entity, MobData& /*mob*/, MobView& view) {
    if (!HasComponent<SelectBackpackSlot>(entity)) return;
    view.UpdateItemInHandView();
    RemoveComponentSafe<SelectBackpackSlot>(PostUpdateCommands(), entity);
}

}  // namespace scene
