/*
 * Keeps one record per seat, ranks the records and carries them through messages. Changes reach a
 * record by its seat number, while the rankings ask EntitiesWorld for each seat's player and leave
 * out a seat that has none. GameScore puts the two team totals ahead of the table, and Load must
 * read in the order in which Save writes.
 */
#include "modes/session/score_table.h"

#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "framework/serialization/serializer.h"
#include "framework/util/math_utils.h"

namespace modes {
namespace {

// Saving and loading share this one list of fields, so the two cannot drift apart. The seat's id
// is not among them; Load builds it anew.
void ScoreFields(auto io, auto scores) {
    io.Array("scores", scores, [&](auto& record) {
        io.Align4();
        io.Field("time", record.Time);
        io.Field("score", record.Score);
        io.Field("kills", record.Kills);
        io.Field("headShots", record.HeadShots);
        io.Field("death", record.Death);
    });
}

void TeamScoreFields(auto io, auto& teamScores) {
    io.Align2();
    io.Array("teamScores", teamScores,
             [&](auto& score) { io.Field(&score == teamScores.begin() ? "_0" : "_1", score); });
}

// Must run before a span of that length is laid over the sixteen records, or the span would reach
// past their end.
void RequireSeatCount(uint8_t count) {
    if (count > PlayerId::PlayersCapacity) throw SerializationError("More scores than a session has seats");
}

}  // namespace

ScoreTable::ScoreTable(int sessionId) : _sessionId(sessionId) {
    for (int seat = 0; seat < _scores.Length(); ++seat) _scores[seat].Id = PlayerId(_sessionId, seat);
}

void ScoreTable::AddScore(PlayerId id, uint16_t score, float time, uint8_t kills, uint8_t headShots, uint8_t deaths) {
    ScoreRecord& record = _scores[id.Player()];
    record.Score += score;
    record.Kills += kills;
    record.HeadShots += headShots;
    record.Death += deaths;
    record.Time = time;
}

void ScoreTable::ChangeScore(PlayerId id, int16_t change, float time) {
    ScoreRecord& record = _scores[id.Player()];
    // The sum is an int, so 10 with a change of -30 reaches the clamp as -20 and becomes 0 instead
    // of wrapping round.
    record.Score = MathUtils::ClampUInt16(record.Score + change);
    record.Time = time;
}

uint16_t ScoreTable::GetMaxScore() const {
    return std::ranges::max(_scores, {}, &ScoreRecord::Score).Score;
}

ScoreRecord ScoreTable::GetPlayerScore(PlayerId id) const {
    // Comparing whole ids, not just seat numbers, is what makes an id of another session miss.
    const auto found = std::ranges::find(_scores, id, &ScoreRecord::Id);
    return found == _scores.end() ? ScoreRecord{} : *found;
}

std::vector<ScoreRecord> ScoreTable::GetScores(int teamId, const PlayerFilter& where) const {
    std::vector<ScoreRecord> records;
    for (const ScoreRecord& record : _scores) {
        const PlayerData* player = EntitiesWorld::TryGetPlayerData(record.Id);
        if (!player || (teamId != kAllTeams && player->TeamId != teamId)) continue;
        if (!where || where(*player)) records.push_back(record);
    }
    return records;
}

std::vector<ScoreRecord> ScoreTable::GetSortedScores(ScoresSortingOrder sortingOrder, int teamId,
                                                     const PlayerFilter& where) const {
    auto records = GetScores(teamId, where);
    // Scores are negated so that an ascending sort puts the highest first: 300 points with 2
    // deaths come before 300 with 4, and both before 200. Records equal in all three keys stay in
    // seat order.
    std::ranges::stable_sort(records, {}, [sortingOrder](const ScoreRecord& record) -> std::tuple<int, int, float> {
        if (sortingOrder == ScoresSortingOrder::Deaths_Scores_Time) return {record.Death, -record.Score, record.Time};
        return {-record.Score, record.Death, record.Time};
    });
    return records;
}

ScoreTable::Standing ScoreTable::GetScore(const PlayerData& player, bool isTeamLess, ScoresSortingOrder sortingOrder,
                                          const std::function<bool(PlayerId)>& skip) const {
    uint8_t place = 0;
    for (const ScoreRecord& record : GetSortedScores(sortingOrder, isTeamLess ? kAllTeams : player.TeamId)) {
        // The player is looked for before the skip test, so one whom `skip` names still gets a
        // standing. With three records ahead, one of them skipped, the place is 2.
        if (record.Id == player.Id) return {record.Score, place};
        if (!skip || !skip(record.Id)) ++place;
    }
    return {0, place};
}

void ScoreTable::Save(ISerializer& out, uint8_t playersCount) const {
    RequireSeatCount(playersCount);
    out.SetByte("score_size", playersCount);
    ScoreFields(Saving(out), std::span(_scores.begin(), playersCount));
}

void ScoreTable::Load(ISerializer& in) {
    const uint8_t count = in.GetByte("score_size");
    RequireSeatCount(count);
    ScoreFields(Loading(in), std::span(_scores.begin(), count));
    // Seats from the count upwards keep the records they had before the load.
    for (int seat = 0; seat < count; ++seat) _scores[seat].Id = PlayerId(_sessionId, seat);
}

void GameScore::Save(ISerializer& out, uint8_t playersCount) const {
    TeamScoreFields(Saving(out), _teamScores);
    Table.Save(out, playersCount);
}

void GameScore::Load(ISerializer& in) {
    TeamScoreFields(Loading(in), _teamScores);
    Table.Load(in);
}

void GameScore::Reset(int sessionId) {
    _teamScores = {};
    // The new table gives each seat an id of this session, which the lookups by id depend on.
    Table = ScoreTable(sessionId);
}

void GameScore::AddTeamScore(uint8_t teamId, uint16_t score) {
    if (teamId < _teamScores.Length()) _teamScores[teamId] += score;
}

}  // namespace modes
