#pragma once

#include "scene/layer.h"

/// The client's start-up.
namespace boot {
using namespace scene;
using net::Game;
}  // namespace boot
