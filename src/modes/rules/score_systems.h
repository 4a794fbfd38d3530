#pragma once

#include "battle/world/system_groups.h"
#include "core/entities/system.h"
#include "modes/layer.h"

namespace battle {
class MobData;
struct MobDeathEvent;
struct NpcDeathEvent;
}  // namespace battle

namespace modes {

/// Lets a mob forget old damage, so that it earns no share of a later kill.
class GM_MobHitRecordsSystem final : public QuarnComponentSystem {
public:
    using Group = GameModeGroup;
    static constexpr auto Feature = ECS_SystemFeatures::BattleServer;
    static SystemOrder Order() { return {.Before = {"GM_DistributeScoresOfKiller"}}; }

protected:
    void OnCreate() override;
    void OnUpdateProfiled() override;

private:
    /// Fades the mob's old damage records, once a second at most.
    void OnExecute(MobData& mob, float now) const;

    float _forgetSpeed = 0;  // part of the maximum health plus armour forgotten each second
    float _forgetTime = 0;   // seconds a record must go without hits before it fades
};

/// The anchor of the group's order. The kill itself is scored where the bullet lands.
class GM_DistributeScoresOfKiller final : public QuarnComponentSystem {
public:
    using Group = GameModeGroup;
    static constexpr auto Feature = ECS_SystemFeatures::BattleServer;
    static SystemOrder Order() { return {.Before = {"GM_MobDeathHandler"}}; }
};

/// The place for scores that depend on time. The game has none.
class GM_HandleScoreTimes final : public QuarnComponentSystem {
public:
    using Group = GameModeGroup;
    static constexpr auto Feature = ECS_SystemFeatures::BattleServer;
    static SystemOrder Order() { return {.After = {"GM_DistributeScoresOfKiller"}}; }
};

/// Shares a dead mob's damage score among all who hurt it, and pays for dead NPCs. The first session enables it.
class GM_DistributeDamageScoresOfMob final : public QuarnComponentSystem {
public:
    using Group = GameModeGroup;
    static constexpr auto Feature = ECS_SystemFeatures::BattleServer;
    static SystemOrder Order() { return {.After = {"GM_DistributeScoresOfKiller"}}; }

    /// Shares the damage score of a mob's death.
    static void OnExecute(const MobDeathEvent& death);
    /// Pays the NPC type's score to the player whose mob killed it.
    static void OnExecuteNpc(const NpcDeathEvent& npcDeathEvent);

protected:
    void OnCreate() override { SetEnabled(false); }
    void OnUpdateProfiled() override;
};

}  // namespace modes
