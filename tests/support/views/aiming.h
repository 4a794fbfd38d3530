#pragma once

#include "scene/camera/player_controller.h"

namespace scene {

/// Turns the player's view by the mouse, a step a frame, towards the point. True when the reticle is on it, to that
/// many degrees.
bool TurnTowards(PlayerController& player, Vec3 point, float within = 0.2f);

}  // namespace scene
