#pragma once

#include "scene/layer.h"

/// Missions, their NPCs and the tutorial.
namespace pve {
using namespace scene;
using net::Game;
}  // namespace pve
