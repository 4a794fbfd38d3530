/*
 * Ranks rarity in one byte, from Common (0) to Relic (5).
 */
#pragma once

#include "gamedata/layer.h"

namespace gamedata {

enum class ERarity : uint8_t { Common, Uncommon, Rare, Epic, Legendary, Relic };

}  // namespace gamedata
