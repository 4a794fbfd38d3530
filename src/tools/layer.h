#pragma once

#include "scene/layer.h"

/// The scenario runner and the debug scenes.
namespace tools {
using namespace scene;
}  // namespace tools
