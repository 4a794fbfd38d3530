#pragma once

#include "battle/world/system_groups.h"
#include "core/entities/system.h"
#include "modes/layer.h"

namespace modes {

/// Turns input into taking cover and aiming. A client only counts the cover cooldown down.
class GM_UpdateMobStateSystem final : public QuarnComponentSystem {
public:
    using Group = GameModeGroup;
    static constexpr auto Feature = ECS_SystemFeatures::Battle;

protected:
    void OnUpdateProfiled() override;
};

/// Lets an NPC's state follow its navigation: idle, walking or running.
class GM_UpdateNpcStateSystem final : public QuarnComponentSystem {
public:
    using Group = GameModeGroup;
    static constexpr auto Feature = ECS_SystemFeatures::BattleServer;
    static SystemOrder Order() { return {.After = {"GM_SpawnMob"}}; }

protected:
    void OnUpdateProfiled() override;
};

}  // namespace modes
