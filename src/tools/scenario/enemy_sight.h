#pragma once

#include "tools/layer.h"

namespace scene {
class MobView;
class PlayerController;
}  // namespace scene

namespace tools {

/// The nearest living mob that a person on another team plays, as the player sees it, of those that the pawn's post
/// lets it turn to when there are any; null while there is none.
const scene::MobView* NearestEnemyPlayer(const scene::PlayerController& player);
/// The same among bots and people alike: for a battle that no other person plays.
const scene::MobView* NearestEnemy(const scene::PlayerController& player);

/// How far the target's neck lies beyond the turn and tilt that the pawn's post allows, in degrees: 0 within them.
float DegreesBeyondTheTurn(const scene::PlayerController& player, const scene::MobView& target);

/// Turns the pawn's sight towards the target's neck through its look input, as a drag on the look panel does. Returns
/// whether the sight lay on it already, so that a shot now would hit unless the spread or cover spoils it.
bool TurnTowards(const scene::PlayerController& player, const scene::MobView& target);

}  // namespace tools
