#pragma once

#include <span>
#include <vector>

#include "engine/tasks/task.h"
#include "gamedata/records/battle_results.h"
#include "gamedata/rewards/activity_rewards.h"
#include "gamedata/runtime/game_core.h"
#include "lobby_service/matches/score_item.h"

namespace profile {
class IProfileStorage;
class PlayerProfile;
}  // namespace profile

namespace lobby_service {

/// Takes the scores of one board.
class Leaderboard {
public:
    explicit Leaderboard(const LeaderboardReward& settings) : Settings(settings) {}

    /// There is no score store: the score is worked out and logged, and the storage is left alone.
    static Task<> AddScore(const LeaderboardReward& settings, const BattleResults& battleResults,
                           const PlayerProfile& profile, IProfileStorage& storage);

    const LeaderboardReward& Settings;
};

/// Fills a board with generated players, the same for one board and period, whose scores grow as the period runs.
class FakeLeaderboard {
public:
    static constexpr int BotsCount = 100;
    static constexpr DateTime GlobalStartDate = GameCore::UtcRefPoint;  // 2020-01-01 00:00

    FakeLeaderboard(DateTime start, DateTime finish, EntityType leaderboardId);

    ScoreResult GenerateFakeResult(const ScoreResult& livePlayersScore, int topCount, uint32_t topFaked,
                                   PublicId mePlayerUid);
    std::vector<ScoreItem> GenerateFakeList(std::span<const ScoreItem> sortedLivePlayersScore, uint32_t topFaked);
    /// `time` is the share of the period that has passed. The list is kept for a quarter of an hour.
    const std::vector<ScoreItem>& GetBots(int topScore, float time);

private:
    float PeriodProgress() const;
    void AddBots(std::vector<ScoreItem>& rows, uint32_t topFaked);

    DateTime _start;
    DateTime _finish;
    int32_t _seed;
    int32_t _lastTopScore = 0;
    DateTime _botGenerateLastTime;
    std::vector<ScoreItem> _botsCache;
};

}  // namespace lobby_service
