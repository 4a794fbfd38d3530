#pragma once

// What every battle screen asks of the client's world.

#include "hud/layer.h"
#include "modes/session/game_mode_data.h"
#include "scene/world/game_world_view.h"

namespace hud {

/// Throws outside a battle.
GameWorldView& LocalWorld();
/// An empty record while there is no session.
const GameModeData& LocalGame();
/// Throws while there is no session.
const MatchInfo& LocalMatch();

/// The player's score and place in the local game's table.
ScoreTable::Standing StandingOf(const PlayerData& player);
/// 0 for an index that is no team.
int TeamScore(const GameModeData& game, int team);

}  // namespace hud
