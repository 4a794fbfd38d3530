#pragma once

#include "scene/layer.h"

/// The lobby's screens.
namespace lobby_ui {
using namespace scene;
}  // namespace lobby_ui
