#pragma once

#include "battle/players/player_data.h"
#include "modes/layer.h"

namespace modes {

/// How many of one kind of consumable the player has used up in the battle.
inline int UsedConsumables(const PlayerData& player, uint16_t Consumables::* kind) {
    return player.StartConsumables.*kind + player.BuyedConsumables.*kind - player.Consumables.*kind;
}

}  // namespace modes
