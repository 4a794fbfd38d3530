#pragma once

#include "battle/layer.h"
#include "battle/world/system_groups.h"

namespace battle {

/// Plays the seats that have a bot, through the same input that a human's client fills.
class Bot_Logic final : public QuarnComponentSystem {
public:
    using Group = BehaviourGroup;
    static constexpr auto Feature = ECS_SystemFeatures::BattleServer;

protected:
    void OnUpdateProfiled() override;
};

}  // namespace battle
