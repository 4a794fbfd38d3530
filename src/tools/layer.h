#pragma once

#include "scene/layer.h"

/// The scenario runner and the debug scenes.
namespace tools {
using namespace scene;
using net::Game;
}  // namespace tools
