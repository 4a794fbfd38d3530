#pragma once

#include "battle/world/system_groups.h"
#include "core/entities/system.h"
#include "modes/layer.h"

namespace battle {
class InputData;
class MobData;
class MoveData;
struct NavmeshMoveData;
class NpcData;
}  // namespace battle

namespace modes {

/// Turns input into taking cover and aiming. A client only counts the cover cooldown down.
class GM_UpdateMobStateSystem final : public QuarnComponentSystem {
public:
    using Group = GameModeGroup;
    static constexpr auto Feature = ECS_SystemFeatures::Battle;
    static SystemOrder Order() { return {.After = {"GM_RemoveDeadMobs"}}; }  // of another group: it does not bind

protected:
    void OnUpdateProfiled() override;

private:
    void OnExecute(Entity mobEntity, MobData& mob, const MoveData& move, const InputData& input) const;
};

/// Lets an NPC's state follow its navigation: idle, walking or running.
class GM_UpdateNpcStateSystem final : public QuarnComponentSystem {
public:
    using Group = GameModeGroup;
    static constexpr auto Feature = ECS_SystemFeatures::BattleServer;
    static SystemOrder Order() { return {.After = {"GM_SpawnMob"}}; }

protected:
    void OnUpdateProfiled() override;

private:
    static void OnExecute(NpcData& npc, const NavmeshMoveData& move);
};

}  // namespace modes
