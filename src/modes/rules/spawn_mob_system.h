/*
 * Declares the system that serves mob and NPC spawn events in one update; WalkIn is a task that
 * outlasts that update.
 */
#pragma once

#include "battle/world/spawn_events.h"
#include "battle/world/system_groups.h"
#include "core/entities/system.h"
#include "engine/tasks/task.h"
#include "modes/layer.h"

namespace modes {

/// Turns the frame's spawn events into mobs and NPCs.
class GM_SpawnMob final : public QuarnComponentSystem {
public:
    using Group = GameModeGroup;
    static constexpr auto Feature = ECS_SystemFeatures::Battle;

    // Sets only the NPC data and the transform; ExecuteSpawnNpc adds the type and the navigation
    // itself.
    static Entity AddExistingNpc(const NpcData& npc, const TransformData& transform, const SafeEntityManager& manager);

protected:
    void OnUpdateProfiled() override;

private:
    void ExecuteSpawnMob(const MobSpawnEvent& spawn);
    void ExecuteSpawnNpc(NpcSpawnEvent& spawn);
    Task<> WalkIn(Entity mob, ShootPointId point);
};

}  // namespace modes
