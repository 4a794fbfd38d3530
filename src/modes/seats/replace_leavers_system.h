#pragma once

#include "battle/players/player_data.h"
#include "battle/world/system_groups.h"
#include "core/entities/system.h"
#include "modes/layer.h"

namespace modes {

/// Gives a bot the seat of a player who has left or fallen silent, so that the teams stay full.
class ReplaceLeaversSystem final : public QuarnComponentSystem {
public:
    using Group = GameModeGroup;
    static constexpr auto Feature = ECS_SystemFeatures::BattleServer;
    static constexpr float ReplaceByBotTimeout = 40;  // seconds without input

protected:
    void OnUpdateProfiled() override;

private:
    void CheckPlayer(PlayerData& player);
};

}  // namespace modes
