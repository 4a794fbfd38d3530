#pragma once

#include "scene/layer.h"

/// The lobby's screens.
namespace lobby_ui {
using namespace scene;
using net::Game;
}  // namespace lobby_ui
