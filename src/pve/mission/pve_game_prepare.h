#pragma once

#include "battle/map/npc_spawner.h"
#include "core/entities/safe_entity_manager.h"
#include "engine/tasks/task.h"
#include "pve/layer.h"

namespace pve {

/// NPCs that come together: after a delay, and perhaps only once another group is dead.
class GroupSpawner final : public Component {
public:
    static void Describe(TypeBuilder<GroupSpawner>& type);

    /// Without those whose bodies have been cleared away.
    std::vector<NpcSpawner*> GetMobs() const;
    /// Hides the members, waits, and spawns them.
    Task<> Process(SafeEntityManager serverManager, Entity serverSession);

    Handle<NpcSpawner> Npc;
    std::vector<Handle<NpcSpawner>> Npcs;
    float Delay = 0;  // seconds
    Handle<GroupSpawner> SpawnAfter;

private:
    bool IsWipedOut() const;
};

/// Tells the server's session what a mission's scene holds, and has it spawn the cast. The groups stand beside it.
class PveGamePrepare final : public Component {
public:
    static void SpawnNpc(const NpcSpawner& spawner, const SafeEntityManager& serverManager, Entity serverSession);

    void Start() override { Spawn(Prepare()); }

private:
    Task<> Prepare();
    void SpawnCast(const SafeEntityManager& serverManager, Entity serverSession);
};

}  // namespace pve
