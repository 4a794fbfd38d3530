#pragma once

#include "battle/ids/player_id.h"
#include "framework/containers/struct_buffers.h"
#include "framework/serialization/serializer_interface.h"
#include "gamedata/matches/game_mode.h"
#include "modes/layer.h"

namespace battle {
class PlayerData;
}

namespace modes {

/// What one seat has scored.
struct ScoreRecord {
    /// Below zero when this record has the higher score.
    int CompareTo(const ScoreRecord& other) const { return other.Score - Score; }

    uint16_t Score = 0;
    PlayerId Id;
    uint8_t Kills = 0;
    uint8_t HeadShots = 0;
    uint8_t Death = 0;
    uint8_t Unused = 0;  // always 0: it pads the record, and no message carries it
    float Time = 0;      // the play time of the last change
};

/// The scores of a session's sixteen seats.
class ScoreTable {
public:
    using PlayerFilter = std::function<bool(const PlayerData&)>;

    /// A player's score and place; 0 is the first place.
    struct Standing {
        uint16_t Score = 0;
        uint8_t Place = 0;
    };

    static constexpr int kAllTeams = -1;

    ScoreTable() = default;
    explicit ScoreTable(int sessionId);

    void AddScore(PlayerId id, uint16_t score, float time, uint8_t kills = 0, uint8_t headShots = 0,
                  uint8_t deaths = 0);
    /// Stops at the ends of the score's range.
    void ChangeScore(PlayerId id, int16_t change, float time);

    uint16_t GetMaxScore() const;
    /// An empty record for an id of another session.
    ScoreRecord GetPlayerScore(PlayerId id) const;
    /// The records of the seats that are taken, in seat order.
    std::vector<ScoreRecord> GetScores(int teamId = kAllTeams, const PlayerFilter& where = {}) const;
    /// The same, best first. Of two equal records, the one that got there earlier is the better.
    std::vector<ScoreRecord> GetSortedScores(ScoresSortingOrder sortingOrder, int teamId = kAllTeams,
                                             const PlayerFilter& where = {}) const;
    /// Within the player's team, unless there are none. Players whom `skip` names take no place.
    Standing GetScore(const PlayerData& player, bool isTeamLess, ScoresSortingOrder sortingOrder,
                      const std::function<bool(PlayerId)>& skip = {}) const;

    /// Of the first seats.
    void Save(ISerializer& out, uint8_t playersCount) const;
    void Load(ISerializer& in);

private:
    StructArray16<ScoreRecord> _scores;
    int _sessionId = 0;
};

/// A session's score table and the totals of its two teams.
class GameScore {
public:
    void Reset(int sessionId);
    /// Any team but 0 and 1 is ignored.
    void AddTeamScore(uint8_t teamId, uint16_t score);
    StructArray2<uint16_t> TeamScores() const { return _teamScores; }
    uint16_t GetMaxTeamScore() const { return std::max(_teamScores[0], _teamScores[1]); }

    void Save(ISerializer& out, uint8_t playersCount) const;
    void Load(ISerializer& in);

    ScoreTable Table;

private:
    StructArray2<uint16_t> _teamScores;
};

}  // namespace modes
