#pragma once

#include "battle/world/system_groups.h"
#include "core/entities/system.h"
#include "modes/layer.h"

namespace modes {

/// Destroys the frame's events, and wipes what has happened to each mob in it.
class CleanUpSystem final : public QuarnComponentSystem {
public:
    using Group = LoopEndGroup;
    static constexpr auto Feature = ECS_SystemFeatures::Battle;

protected:
    void OnUpdateProfiled() override;
};

/// Forgets the orders that hold for one tick.
class CleanUpInputSystem final : public QuarnComponentSystem {
public:
    using Group = LoopEndGroup;
    static constexpr auto Feature = ECS_SystemFeatures::Battle;

protected:
    void OnUpdateProfiled() override;
};

}  // namespace modes
