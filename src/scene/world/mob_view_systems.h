#pragma once

#include "battle/shooting/hit_events.h"
#include "battle/world/base_component_system.h"
#include "battle/world/spawn_events.h"
#include "battle/world/system_groups.h"
#include "scene/views/entity_view.h"

namespace battle {
class MobData;
}

namespace scene {

class MobView;

/// Builds the views of the characters that have spawned. A view is there some frames after its event.
class GMView_SpawnMobView final : public QuarnComponentSystem {
public:
    using Group = ClientPresentationGroup;
    static constexpr auto Feature = ECS_SystemFeatures::BattleClient;

protected:
    void OnUpdateProfiled() override;

private:
    static Task<> SpawnMobViewAsync(MobSpawnEvent mobSpawn);
    /// False when the mob has gone meanwhile.
    static Task<bool> SpawnView(Entity mobEntity, ViewVariant variant, MobViewSkinData skin, bool isLocalPlayer);
    static void SpawnViewInit(Entity mobEntity, bool isLocalPlayer, MobView& view);
    /// Binds the view that the mission's scene has for the NPC, or else a new one.
    static Task<> SpawnNpcViewAsync(NpcSpawnEvent npcSpawn);
};

/// A system that does one thing to the view of every living mob.
class BaseMobViewSystem : public QuarnComponentSystem {
protected:
    virtual void OnExecute(Entity entity, MobData& mob, MobView& view) = 0;
    void OnUpdateProfiled() override;
};

/// Has the views follow their mobs, and removes those whose mob has gone without falling.
class GMView_UpdateMobViews final : public BaseMobViewSystem {
public:
    using Group = ClientPresentationGroup;
    static constexpr auto Feature = ECS_SystemFeatures::BattleClient;
    static SystemOrder Order() { return {.After = {"GMView_SpawnMobView"}}; }

protected:
    void OnUpdateProfiled() override;
    void OnExecute(Entity entity, MobData& mob, MobView& view) override;
};

/// Shows the deaths and kills.
class GMView_MobDeathHandler final : public QuarnComponentSystem {
public:
    using Group = ClientPresentationGroup;
    static constexpr auto Feature = ECS_SystemFeatures::BattleClient;

protected:
    void OnUpdateProfiled() override;

private:
    static void ProcessMobDeath(const MobDeathEvent& death);
    static void ProcessNpcDeath(const NpcDeathEvent& npcDeathEvent);
};

/// Shows the item of a newly selected slot in the hand of its view. It has no feature, so no world runs it.
class Un_UpdateItemInHandView final : public BaseMobViewSystem {
public:
    using Group = GameModeGroup;
    static SystemOrder Order() { return {.After = {"GMView_SpawnMobView"}}; }

protected:
    void OnExecute(Entity entity, MobData& mob, MobView& view) override;
};

}  // namespace scene
