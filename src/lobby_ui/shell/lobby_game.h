#pragma once

// The game object with all that the lobby's screens reach through it, and the questions that many of them ask.

#include "lobby_ui/layer.h"
#include "net/manager/network_manager.h"
#include "scene/game/game_view.h"

namespace lobby_ui {

/// False when a scene was started by itself, without the boot.
bool IsGameReady();

uint8_t PlayerLevel();
PublicId PlayerPublicId();
WeaponItem EquippedWeapon();
/// What the player fights that match with: the rifle that it hands to everybody, or the equipped one.
WeaponItem RifleFor(const MatchInfo& match);
/// Whether that match hands everybody the same rifle, whatever they own.
bool HandsOutARifle(const MatchInfo& match);
/// Of all that the player wears.
int PlayerArmor();

bool IsOffline();

/// "26:00:00": the hours run on past a day. A clock of the hours within a day showed an offer with a day and two hours
/// left as ending in two. Like the clock pattern, it has no sign: a moment that has passed reads as how long ago.
std::string ClockText(TimeSpan span);

}  // namespace lobby_ui
