#pragma once

#include "gamedata/ids/entity_type.h"
#include "gamedata/matches/game_mode.h"
#include "gamedata/matches/matches_section.h"
#include "lobby_ui/layer.h"

namespace lobby_ui {

/// The fast battle's weights as the player has them, kept between runs with the design version they were copied from.
struct RandomsStorage {
    /// None for a text that is damaged, or that was not made from the current design list.
    static std::optional<RandomsStorage> Read(const std::string& text);
    std::string Write() const;

    int32_t GdVersion = 0;
    std::vector<WeightedMatchInfo> Randoms;
};

/// The assets that a battle on the map needs.
std::vector<std::string> MapAssetNames(EntityType map, EMapAppearance appearance);

/// Draws a match by weight. The drawn one then drops to its least weight and recovers with each later draw, also
/// across runs. `None` when the design data lists no matches.
EntityType DrawFastBattle(uint8_t level, EMapAppearance appearance);

}  // namespace lobby_ui
