#pragma once

#include "ui/layer.h"

namespace pve {}
namespace hud {}
namespace lobby_ui {}

/// The battle as the player sees it.
namespace scene {
using namespace ui;
using namespace pve;
using namespace hud;
using namespace lobby_ui;
using net::Game;
}  // namespace scene
