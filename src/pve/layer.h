#pragma once

#include "scene/layer.h"

/// Missions, their NPCs and the tutorial.
namespace pve {
using namespace scene;
/// Where tutorial overlays draw: the hint canvas and any widget lifted above a lesson's tint.
inline constexpr int kHintLayer = 18;
using net::Game;
}  // namespace pve
