#pragma once

#include "battle/buffs/drone_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/world/base_component_system.h"

namespace battle {

/// Starts the perks that human players ask for, runs their phases and applies them to the mob.
class ActivePerksSystem final : public QuarnComponentSystem {
public:
    using Group = ShootingGroup;
    static constexpr auto Feature = ECS_SystemFeatures::Battle;
    static SystemOrder Order() { return {.After = {"Un_UseClassSystem"}, .Before = {"PassivePerksSystem"}}; }

protected:
    void OnUpdateProfiled() override;
};

/// Applies the passive perks of human players: once for the player, once for each life, and to each tick's events.
class PassivePerksSystem final : public QuarnComponentSystem {
public:
    using Group = ShootingGroup;
    static constexpr auto Feature = ECS_SystemFeatures::Battle;
    static SystemOrder Order() { return {.After = {"Un_UseClassSystem", "Shooting_MobHitSystem"}}; }

    enum class EInvokePerkState { OnMobSpawn, OnPlayerReady, Process };

protected:
    void OnUpdateProfiled() override;

private:
    // Inlined into the walk, as its one caller: a call for each mob of every tick is a cost that shows.
    [[gnu::always_inline]] void ProcessMob(MobData& mob);

    /// The walk's step for each mob, made once with the system. A plain call, so that the walk inlines it.
    struct ForEachMob {
        PassivePerksSystem* System;
        void operator()(MobData& mob) const { System->ProcessMob(mob); }
    };
    ForEachMob _foreach{this};
    // The fractions of a point regenerated so far, by every mob together.
    float _healthValueAccum = 0;
    float _armorValueAccum = 0;
};

/// The place for perks that wait for a condition. The game has none, and no battle world runs it.
class CheckConditionalPerksSystem final : public BaseEntityComponentSystem<MobData> {
public:
    using Group = ShootingGroup;

protected:
    void OnExecute(Entity, MobData&) override {}
};

/// Turns a player's input into the use of cover-piercing rounds, medkits and drones.
class ConsumableSystem final : public QuarnComponentSystem {
public:
    using Group = ShootingGroup;
    static constexpr auto Feature = ECS_SystemFeatures::Battle;
    static SystemOrder Order() { return {.After = {"Un_UseClassSystem"}, .Before = {"PassivePerksSystem"}}; }

protected:
    void OnUpdateProfiled() override;
};

/// Lets drones find and mark enemies who stand still.
class DronesSystem final : public QuarnComponentSystem {
public:
    using Group = ShootingGroup;
    static constexpr auto Feature = ECS_SystemFeatures::Battle;
    static SystemOrder Order() { return {.After = {"ConsumableSystem"}}; }

    /// A random enemy who stands still and is not among `targets` yet, or the null id.
    static MobId FindTarget(uint16_t sessionId, uint8_t ownerTeam, const StructList6<MobId>& targets);
    static bool CheckTarget(const StructList6<MobId>& targets, MobId id) { return !targets.Contains(id); }

protected:
    void OnUpdateProfiled() override;
};

}  // namespace battle
