#pragma once

#include "tools/layer.h"

namespace scene {
class MobView;
class PlayerController;
}  // namespace scene

namespace tools {

/// The nearest living mob that a person on another team plays, as the player sees it; null while there is none.
const scene::MobView* NearestEnemyPlayer(const scene::PlayerController& player);
/// The same among bots and people alike: for a battle that no other person plays.
const scene::MobView* NearestEnemy(const scene::PlayerController& player);

/// Turns the pawn's sight towards the target's neck through its look input, as a drag on the look panel does. Returns
/// whether the sight lay on it already, so that a shot now would hit unless the spread or cover spoils it.
bool TurnTowards(const scene::PlayerController& player, const scene::MobView& target);

}  // namespace tools
