#pragma once

#include "battle/world/game_world.h"

namespace battle {

/// Lets the world encode all that it would tell its clients, and drop it.
void SyncToNobody(GameWorld& world);

/// Starts a session of the match that no human joins, so that bots take every seat.
void StartBotBattle(GameWorld& world, uint16_t sessionId, EntityType matchId, uint8_t level);

}  // namespace battle
