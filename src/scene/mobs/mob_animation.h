#pragma once

#include "engine/animation/animator_controller.h"
#include "scene/layer.h"

/// What a character's view expects of its animator controller and its rigs, beside the parameters that the view and
/// its skin name themselves.
namespace scene::mob_animation {

inline constexpr AnimatorId kAimStateTag = "AimState";
inline constexpr int kDeathLayer = 2;

inline constexpr int kRecoilRig = 0;
inline constexpr int kTriggerFingerRig = 2;

}  // namespace scene::mob_animation
