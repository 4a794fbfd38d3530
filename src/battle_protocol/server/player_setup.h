#pragma once

#include "battle_protocol/layer.h"
#include "core/entities/safe_entity_manager.h"
#include "gamedata/records/battle_data.h"

namespace battle_protocol {

/// Gives the seat to that player, in place of its bot and the bot's mob. When it throws, nothing has changed.
void SeatHuman(const SafeEntityManager& manager, Entity seat, BattlePlayerData entry,
               const BattleMatchSetting& setting);

}  // namespace battle_protocol
