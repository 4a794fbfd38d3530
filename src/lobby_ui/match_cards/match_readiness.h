#pragma once

// How the player's armour and rifle compare with what a match recommends.

#include "engine/tasks/task.h"
#include "gamedata/matches/match_info.h"
#include "lobby_ui/layer.h"

namespace lobby_ui {

class CommonUIManager;

enum class EShortfall : int32_t { Enough, Somewhat, Far };

/// One of the player's figures beside the recommended one.
struct LoadoutFigure {
    EShortfall ColorState() const;

    int Value = 0;
    int Recommended = 0;
};

struct LoadoutFigures {
    /// By the match's own values, where it has them.
    static LoadoutFigures For(const MatchInfo& match);
    /// With armour and damage against the best that the player's level allows.
    static LoadoutFigures ForLevel(const MatchInfo& match);

    /// The damage per second does not count.
    EShortfall WeaponState() const { return std::max({Damage.ColorState(), Zoom.ColorState(), Range.ColorState()}); }
    EShortfall AnyState() const { return std::max(WeaponState(), Armor.ColorState()); }

    LoadoutFigure Armor, Damage, DamagePerSecond, Zoom, Range;
};

/// The rifle that opened last for the player's level, bought or not; of those, with `byDamage`, the one that hits
/// hardest, and then the last in arsenal order.
std::optional<WeaponItem> GetMaxAvailableWeapon(bool byDamage = true);

/// Per second, of the rifle as it is sold, before any upgrade.
int DamagePerSecondAsSold(WeaponItem weapon);

/// Proposes upgrades to a player who is far short. True means that the match should start.
Task<bool> IsReadyPlayByParameters(const MatchInfo& matchInfo, Handle<CommonUIManager> manager);

}  // namespace lobby_ui
