#pragma once

#include "battle/world/system_groups.h"
#include "core/entities/async_systems.h"
#include "scene/layer.h"

namespace modes {
class GameModeData;
}

namespace scene {

/// Has each local player's controller read its orders, before the simulation.
class Input_Read final : public QuarnComponentSystem {
public:
    using Group = InputGroup;
    static constexpr auto Feature = ECS_SystemFeatures::BattleClient;

protected:
    void OnUpdateProfiled() override;
};

/// Sends the server one record a frame for each local player, alive or not, while the match is on.
class Input_Send final : public QuarnComponentSystem {
public:
    using Group = Async_SendGroup;
    static constexpr auto Feature = ECS_SystemFeatures::BattleClient;

    /// Sends nothing for a host's session, or one that is not in its game loop.
    static void SendInput(const GameModeData& session);

protected:
    void OnUpdateProfiled() override;

private:
    std::function<void(const GameModeData&)> _foreach;  // over the game entities, made on the first update
};

/// Moves the cameras. It runs after the views have moved, so that a turn of the mouse is seen in its own frame.
class Un_PlayerControllerUpdate final : public QuarnComponentSystem {
public:
    using Group = PresentationSystemGroup;
    static constexpr auto Feature = ECS_SystemFeatures::BattleClient;
    static SystemOrder Order() { return {.After = {"ClientPresentationGroup"}, .Before = {"LoopEndGroup"}}; }

protected:
    void OnUpdateProfiled() override;
};

}  // namespace scene
