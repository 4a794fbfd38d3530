/*
 * Orders leaderboard rows by score and then by time, and prints one row as text.
 */
#include "lobby_service/matches/score_item.h"

#include "engine/text/format.h"
#include "gamedata/runtime/game_core.h"

namespace lobby_service {

int ScoreItem::CompareTo(const ScoreItem& other) const {
    if (Score != other.Score) return Score > other.Score ? -1 : 1;
    if (Time != other.Time) return Time < other.Time ? -1 : 1;
    return 0;
}

std::string ScoreItem::ToString() const {
    const std::string row = Format("[{0}] {1} = '{2}'", Place, Score, Nick);
    // A time before the reference point is left out of the text.
    return Time < GameCore::UtcRefPoint ? row : Format("{0} ({1})", row, Time.ToString("MM/dd/yyyy HH:mm"));
}

}  // namespace lobby_service
