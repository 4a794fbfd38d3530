#pragma once

#include "battle/world/system_groups.h"
#include "core/entities/system.h"
#include "modes/layer.h"

namespace battle {
struct MobDeathEvent;
struct NpcDeathEvent;
}  // namespace battle

namespace modes {

/// Books each death on its player and, on the server, tells the session's clients.
class GM_MobDeathHandler final : public QuarnComponentSystem {
public:
    using Group = GameModeGroup;
    static constexpr auto Feature = ECS_SystemFeatures::Battle;
    static SystemOrder Order() { return {.Before = {"GM_RemoveDeadMobs"}}; }  // of another group: it does not bind

    static void OnExecute(const MobDeathEvent& death);
    static void OnNpcExecute(const NpcDeathEvent& death);

protected:
    void OnUpdateProfiled() override;
};

/// Destroys the mobs and NPCs that died in this frame, which frees their seats for a respawn.
class GM_RemoveDeadMobs final : public QuarnComponentSystem {
public:
    using Group = LoopEndGroup;
    static constexpr auto Feature = ECS_SystemFeatures::Battle;
    // Before the clean-up, which destroys the death events that name the dead.
    static SystemOrder Order() { return {.Before = {"CleanUpSystem"}}; }

protected:
    void OnCreate() override;
    void OnUpdateProfiled() override;

private:
    EntityQuery _mobDeaths;
    EntityQuery _npcDeaths;
};

}  // namespace modes
