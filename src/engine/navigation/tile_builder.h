#pragma once

#include "engine/navigation/nav_mesh.h"

namespace engine {

inline constexpr float kNavTileSize = 24;  // metres

/// Works out one tile from the scenery, in Detour's format. Empty where nothing is walkable.
Bytes BuildNavTile(Vec2i tile, const NavMesh::Settings& settings);

}  // namespace engine
