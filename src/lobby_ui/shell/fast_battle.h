#pragma once

#include "gamedata/ids/entity_type.h"
#include "gamedata/matches/game_mode.h"
#include "lobby_ui/layer.h"

namespace lobby_ui {

/// The assets that a battle on the map needs.
std::vector<std::string> MapAssetNames(EntityType map, EMapAppearance appearance);

/// Draws a match by weight. The drawn one then drops to its least weight and recovers with each later draw, also
/// across runs. `None` when the design data lists no matches.
EntityType DrawFastBattle(uint8_t level, EMapAppearance appearance);

}  // namespace lobby_ui
