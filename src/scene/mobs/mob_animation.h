#pragma once

#include "engine/animation/animator_controller.h"
#include "scene/layer.h"

/// What a character's view expects of its animator controller and its rigs. Each parameter's id is worked out once,
/// when the game is built, so the view keeps no id fields of its own.
namespace scene::mob_animation {

// Whole numbers
inline constexpr AnimatorId kMoveState = "MoveState";
inline constexpr AnimatorId kTorsoState = "TorsoState";
inline constexpr AnimatorId kCurrentPointType = "CurrentPointType";
inline constexpr AnimatorId kNextPointType = "NextPointType";
inline constexpr AnimatorId kWeaponType = "WeaponType";
inline constexpr AnimatorId kCoverExitDirection = "CoverExitDirection";

// Speeds
inline constexpr AnimatorId kReloadMultiplier = "ReloadMultiplier";
inline constexpr AnimatorId kBoltMultiplier = "BoltMultiplier";
inline constexpr AnimatorId kDeathMultiplier = "DeathMultiplier";

// Flags
inline constexpr AnimatorId kAim = "Aim";
inline constexpr AnimatorId kWasInCover = "WasInCover";
inline constexpr AnimatorId kIsInCover = "IsInCover";
inline constexpr AnimatorId kIsSeekCover = "IsSeekCover";
inline constexpr AnimatorId kLowRun = "LowRun";
inline constexpr AnimatorId kDeathDirection = "DeathDirection";  // backwards
inline constexpr AnimatorId kDeathByHeadshot = "DeathByHeadshot";
inline constexpr AnimatorId kSkinGloves = "SkinGloves";

// Triggers
inline constexpr AnimatorId kTorsoStateRepeat = "TorsoStateRepeat";
inline constexpr AnimatorId kAimTrigger = "AimTrigger";
inline constexpr AnimatorId kHitted = "Hitted";
inline constexpr AnimatorId kFire = "Fire";
inline constexpr AnimatorId kDeathOnRun = "DeathOnRun";

inline constexpr AnimatorId kAimStateTag = "AimState";
inline constexpr int kDeathLayer = 2;

inline constexpr int kRecoilRig = 0;
inline constexpr int kTriggerFingerRig = 2;

}  // namespace scene::mob_animation
