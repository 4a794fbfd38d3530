/*
 * Answers common lobby questions straight from the game object's profile cache, network and view,
 * keeping no state of its own, so each call reflects the current values.
 */
#include "lobby_ui/shell/lobby_game.h"

#include "engine/text/format.h"
#include "gamedata/design_data.h"
#include "gamedata/records/battle_character_data.h"

namespace lobby_ui {

bool IsGameReady() {
    return Game::IsAlive() && GameView::Ref();
}

uint8_t PlayerLevel() {
    return Game::ProfileCache().Stats().Level();
}

PublicId PlayerPublicId() {
    return PublicId::Parse(Game::ProfileCache().PublicId());
}

WeaponItem EquippedWeapon() {
    const PlayerProfile& player = Game::ProfileCache();
    return player.Arsenal().GetWeaponItem(player.Characters().EquippedWeaponIndex);
}

// The flag alone is not enough: a match whose predefined weapon has no type counts as handing out
// none, and RifleFor then returns the equipped one.
bool HandsOutARifle(const MatchInfo& match) {
    return match.PredefinedWeaponForPlayers() && !match.PredefinedWeapon().Type().IsNone();
}

WeaponItem RifleFor(const MatchInfo& match) {
    return HandsOutARifle(match) ? match.PredefinedWeapon() : EquippedWeapon();
}

int PlayerArmor() {
    return Game::ProfileCache().ConstructBattleCharacterData().TotalArmorValue();
}

bool IsOffline() {
    return !Game::Network().IsOnline();
}

std::string ClockText(TimeSpan span) {
    const TimeSpan length = span < TimeSpan() ? -span : span;
    // The hours are the whole span cut to an integer, the rest comes from the minutes and seconds
    // parts: 25.5 hours reads "25:30:00".
    return Format("{0:00}:{1:00}:{2:00}", Truncate(length.TotalHours()), length.Minutes(), length.Seconds());
}

}  // namespace lobby_ui
