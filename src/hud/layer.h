#pragma once

#include "scene/layer.h"

/// The HUD and the end-of-match screens.
namespace hud {
using namespace scene;
using net::Game;
}  // namespace hud
