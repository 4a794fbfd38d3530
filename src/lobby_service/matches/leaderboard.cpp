/*
 * Fills leaderboards with generated players, since no real scores are kept; AddScore just checks
 * the score type and logs. FakeLeaderboard merges live rows with bots, sorts and numbers them,
 * then cuts the list and finds the player's place. The bots come from a seed fixed by board and
 * start day, so a rebuilt list has the same players, with scores that rise as the period advances.
 * The list is cached in the object, and calls to it may replace that cache.
 */
#include "lobby_service/matches/leaderboard.h"

#include "engine/random.h"
#include "framework/log/debug.h"
#include "framework/util/math_utils.h"
#include "framework/util/random_manager.h"
#include "gamedata/design_data.h"
#include "gamedata/runtime/game_core.h"
#include "profile/player/player_profile.h"

namespace lobby_service {
namespace {

constexpr double kProgressStepMinutes = 5;
constexpr double kBotCacheMinutes = 15;
constexpr float kScorePerKill = 5;

// The shares of the top score between which a bot moves.
constexpr float kLowestShare = 0.01f;
constexpr float kHighestStartShare = 0.8f;
constexpr float kHighestShare = 0.99f;

int BoardScoreOf(EScoreType type, const BattleResults& results) {
    switch (type) {
        case EScoreType::Battle: return results.BattleScore;
        case EScoreType::Rank: return results.Reward.GloryPoints;
        case EScoreType::Rating: return 0;
        case EScoreType::Win: return results.WinState == EWinState::Win ? 1 : 0;
    }
    throw std::out_of_range("Unknown score type");
}

// A score of 500 gives about 95 to 105 kills. The draw does not come from the board's seeded
// stream, so these numbers can differ between rebuilds while names and scores repeat.
int PlausibleKills(int score) {
    constexpr float kSpread = 0.05f;
    return static_cast<int>(static_cast<float>(score) / kScorePerKill * RandomManager::Next(1 - kSpread, 1 + kSpread));
}

// Expects sorted rows. Places run from 1 without sharing, so equal scores still get different
// places.
void NumberPlaces(std::vector<ScoreItem>& rows) {
    int place = 0;
    for (ScoreItem& row : rows) row.Place = ++place;
}

/// Below the top, scores are taken to go on falling as they do within it. 0 when nothing can be said.
int PlaceAmong(const std::vector<ScoreItem>& top, const ScoreItem& me, int topCount) {
    if (const auto found = std::find(top.begin(), top.end(), me); found != top.end()) return found->Place;
    if (top.empty() || me.Place >= topCount || me.Score >= top.back().Score) return 0;
    const auto rows = static_cast<float>(top.size());
    const auto spread = static_cast<float>(top.front().Score - top.back().Score);
    // With 100 rows from 1000 down to 200 and a player at 100, behind is 100 / 800 = 0.125, and
    // the place is floor(112.5) + 1 = 113. If the rows all have one score, the player comes right
    // after them.
    const float behind = spread > 0 ? static_cast<float>(top.back().Score - me.Score) / spread : 0;
    return FloorToInt(rows + behind * rows) + 1;
}

}  // namespace

Task<> Leaderboard::AddScore(const LeaderboardReward& settings, const BattleResults& battleResults,
                             const PlayerProfile& profile, IProfileStorage& /*storage*/) {
    // Called for its check alone: an unknown score type throws here.
    static_cast<void>(BoardScoreOf(settings.ScoreType, battleResults));  // boards keep no scores yet
    Debug::Log("[Leaderboard]-[AddScore] added score for user {0} = score", profile.PublicId());
    co_return;
}

// The day fills the low 16 bits and the board id the bits above: day 10 of board 3 gives 10 |
// 196608 = 196618. Boards starting on the same day thus get different bots.
FakeLeaderboard::FakeLeaderboard(DateTime start, DateTime finish, EntityType leaderboardId)
    : _start(start), _finish(finish), _seed((start - GlobalStartDate).Days() | leaderboardId.RawUid() << 16) {}

ScoreResult FakeLeaderboard::GenerateFakeResult(const ScoreResult& livePlayersScore, int topCount, uint32_t topFaked,
                                                PublicId mePlayerUid) {
    ScoreResult result = livePlayersScore;
    auto& [top, me, totalScores] = result;
    me.PublicId = mePlayerUid;
    // Added before the bots, so that the player is sorted and numbered along with them.
    if (!me.IsEmpty() && std::find(top.begin(), top.end(), me) == top.end()) top.push_back(me);
    AddBots(top, topFaked);
    // The clamp keeps resize from growing the list with blank rows and turns a negative count into
    // 0.
    top.resize(std::clamp<ptrdiff_t>(topCount, 0, std::ssize(top)));
    totalScores += static_cast<int>(top.size());
    if (!me.IsEmpty()) {
        me.Place = PlaceAmong(top, me, topCount);
        // A player cut from the top is shown as an extra last row under the estimated place. A
        // place of 0, meaning unknown, adds no row.
        if (me.Place > topCount) top.push_back(me);
    }
    return result;
}

std::vector<ScoreItem> FakeLeaderboard::GenerateFakeList(std::span<const ScoreItem> sortedLivePlayersScore,
                                                         uint32_t topFaked) {
    std::vector<ScoreItem> rows(sortedLivePlayersScore.begin(), sortedLivePlayersScore.end());
    AddBots(rows, topFaked);
    return rows;
}

// Returns the cache itself, so the reference shows other rows after a rebuild. A change of `time`
// alone does not cause one; a new top score does at once.
const std::vector<ScoreItem>& FakeLeaderboard::GetBots(int topScore, float time) {
    const DateTime now = DateTime::UtcNow();
    if ((now - _botGenerateLastTime).TotalMinutes() < kBotCacheMinutes && topScore == _lastTopScore) return _botsCache;
    _botsCache.clear();
    // Restarting from the seed repeats the same draws, so their order in the loop is part of what
    // makes a bot the same bot.
    RandomStream random(static_cast<uint32_t>(_seed));
    NickNameGenerator::NameSet taken;
    for (int i = 0; i < BotsCount; ++i) {
        std::string nick = GameCore::Info().NickNameGenerator().GenerateRandomName(random, false, taken);
        const float first = random.Range(kLowestShare, kHighestStartShare);
        // Drawn from `first` upwards, so a bot's score never falls as time passes under the same
        // top score. Shares 0.2 and 0.6 at half time give 0.4, or 400 of 1000.
        const float last = random.Range(first, kHighestShare);
        const auto score =
            static_cast<int>(MathUtils::Lerp(first, last, MathUtils::Clamp01(time)) * static_cast<float>(topScore));
        // Times of a few ticks keep the bots distinct, and ahead of live players of the same score.
        _botsCache.push_back(
            {PublicId(), 0, score, PlausibleKills(score), PlausibleKills(score), DateTime(i), std::move(nick)});
    }
    _lastTopScore = topScore;
    _botGenerateLastTime = now;
    std::sort(_botsCache.begin(), _botsCache.end());
    return _botsCache;
}

float FakeLeaderboard::PeriodProgress() const {
    // Progress moves in whole steps: 12 minutes in counts as 10, which is 0.1 of a period of 100
    // minutes. The clamp covers times before the start and after the finish.
    const double steps = std::trunc((DateTime::UtcNow() - _start).TotalMinutes() / kProgressStepMinutes);
    return MathUtils::Clamp01(static_cast<float>(steps * kProgressStepMinutes / (_finish - _start).TotalMinutes()));
}

// Numbering comes after the sort and overwrites the places that live rows brought along.
void FakeLeaderboard::AddBots(std::vector<ScoreItem>& rows, uint32_t topFaked) {
    const std::vector<ScoreItem>& bots = GetBots(static_cast<int>(topFaked), PeriodProgress());
    rows.insert(rows.end(), bots.begin(), bots.end());
    std::sort(rows.begin(), rows.end());
    NumberPlaces(rows);
}

}  // namespace lobby_service
