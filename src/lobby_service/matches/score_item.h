#pragma once

#include <string>
#include <vector>

#include "engine/calendar/date_time.h"
#include "gamedata/ids/public_id.h"
#include "lobby_service/layer.h"

namespace lobby_service {

/// One row of a leaderboard.
struct ScoreItem {
    ScoreItem() = default;
    ScoreItem(gamedata::PublicId publicId, int place, int score, int kills, int deaths, DateTime time, std::string nick)
        : PublicId(publicId),
          Nick(std::move(nick)),
          Time(time),
          Place(place),
          Score(score),
          Kills(kills),
          Deaths(deaths) {}

    bool IsEmpty() const { return Score == 0 && Time == DateTime(); }
    float KD() const { return static_cast<float>(Kills) / static_cast<float>(Deaths == 0 ? 1 : Deaths); }
    /// The higher score comes first, and of equal scores the earlier.
    int CompareTo(const ScoreItem& other) const;
    bool operator<(const ScoreItem& other) const { return CompareTo(other) < 0; }
    /// Only the score and its time count.
    bool operator==(const ScoreItem& other) const { return CompareTo(other) == 0; }
    int GetHashCode() const { return Score ^ static_cast<int>(Time.Ticks() ^ (Time.Ticks() >> 32)); }
    std::string ToString() const;

    gamedata::PublicId PublicId;
    std::string Nick;
    DateTime Time;
    int32_t Place = 0;
    int32_t Score = 0;
    int32_t Kills = 0;
    int32_t Deaths = 0;
};

/// A leaderboard as one player sees it.
struct ScoreResult {
    std::vector<ScoreItem> Top;
    ScoreItem Me;
    int32_t TotalScores = 0;
};

}  // namespace lobby_service
