#pragma once

#include "gamedata/layer.h"

/// The game object, the state manager, player settings and content bundles.
namespace core {
using namespace gamedata;
}  // namespace core
