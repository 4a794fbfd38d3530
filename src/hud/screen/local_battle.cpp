/*
 * Looks up the current world at each call and reads the session's record from it, falling back to
 * a static empty record when there is no world.
 */
#include "hud/screen/local_battle.h"

#include "gamedata/matches/match_info.h"

namespace hud {

GameWorldView& LocalWorld() {
    return *Handle<GameWorldView>(GameWorldView::Current());
}

const GameModeData& LocalGame() {
    static const GameModeData none;
    const GameWorldView* world = GameWorldView::Current();
    return world ? world->LocalGame() : none;
}

const MatchInfo& LocalMatch() {
    return LocalGame().MatchId().RequiredInfo<MatchInfo>();
}

// Sorting and team-less ranking both follow the game's mode, so the place does too.
ScoreTable::Standing StandingOf(const PlayerData& player) {
    const GameModeData& game = LocalGame();
    return game.Score.Table.GetScore(player, IsTeamLess(game.Mode()), GetScoresSorting(game.Mode()));
}

int TeamScore(const GameModeData& game, int team) {
    return team == 0 || team == 1 ? game.Score.TeamScores()[team] : 0;
}

}  // namespace hud
