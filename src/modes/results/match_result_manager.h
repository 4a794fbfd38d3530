#pragma once

#include <memory>
#include <unordered_map>

#include "battle/players/player_data.h"
#include "core/entities/safe_entity_manager.h"
#include "engine/lifetime/handle.h"
#include "engine/tasks/task.h"
#include "gamedata/records/battle_results.h"
#include "modes/layer.h"
#include "services/analytics/model/common.h"

namespace gamedata {
class MatchInfo;
struct ProbableBot;
}  // namespace gamedata
namespace battle_protocol {
class IBattleClientApi;
}

namespace modes {

class GameModeData;

/// Turns each player's match into a results record, has the profile service apply it, and tells the clients.
class MatchResultManager final : public Trackable {
public:
    using ClientApi = std::shared_ptr<IBattleClientApi>;

    /// The match that a new player begins with; analytics follows it step by step.
    static constexpr EntityType kOnboardingMatch = EntityType::GetMatchType(EMatchGroup::Onboarding, 1);

    struct MatchResult {
        BattleResults Score;
        PlayerData Player;                  // as at the moment of storing
        CompletionSource<Bytes> StoreTask;  // gives the encoded rewards
    };

    /// The results of one session.
    class MatchResults : public Trackable {
    public:
        /// In the order of storing.
        const std::vector<MatchResult>& Results() const { return _results; }
        /// Starts applying the record, and gives the rewards. A seat's second record is ignored.
        Task<Bytes> AddResult(const BattleResults& battleResult, const PlayerData& player);
        /// True from a second after every store has ended, well or badly.
        bool IsAllStoreCompleted();

        Int16Flags PlayedToTheEnd;  // by seat

    private:
        MatchResult StoreFinishedPlayer(const PlayerData& player, const BattleResults& result);
        static Task<Bytes> ApplyBattleResults(uint64_t playerUid, BattleResults result);

        std::vector<MatchResult> _results;
        std::optional<DateTime> _completeDelay;
    };

    // Both mark the player and store the record at once; the task ends when the clients have been told. A player is
    // stored only once. Let the task run on with `Spawn`.
    Task<> StoreFinishedPlayer(const SafeEntityManager& manager, Entity playerEntity, Entity sessionEntity,
                               GameModeData& session, ClientApi clientApi);
    Task<> StoreLeaverPlayer(const SafeEntityManager& manager, Entity playerEntity, Entity sessionEntity,
                             GameModeData& session, ClientApi clientApi);

    /// Also counts the battle's end towards the player's goals.
    BattleResults GetBattleResults(const SafeEntityManager& manager, Entity sessionEntity, const GameModeData& session,
                                   PlayerData& player);
    static BattleResults GetLeaverResults(const GameModeData& session, const PlayerData& player);
    /// What the records of finishers and leavers have in common: who, in which battle, and what they spent.
    static BattleResults NewRecord(const GameModeData& session, const PlayerData& player);

    Task<Bytes> AddResult(const GameModeData& session, const BattleResults& battleResult, const PlayerData& player);
    MatchResults& GetMatchResultsStorage(const GameModeData& session);
    const std::vector<MatchResult>& GetMatchResults(const GameModeData& session);
    bool IsAllStoreCompleted(const GameModeData& session);
    void ClearMatchResults(const GameModeData& session);

    /// Turns the record's table score into its final score, experience and glory.
    static void CalculateMatchRewards(BattleResults& match, EntityType matchId, uint8_t level, uint8_t rank,
                                      EShootingLine line1, EShootingLine line2);
    static uint16_t CalculateFinalBattleScore(const MatchInfo& matchInfo, EShootingLine line, EWinState winState,
                                              uint16_t battleScore, uint8_t place, uint8_t level);

    // Analytics
    static void AnalyticsBattleFinish(uint64_t uid, const GameModeData& session, const PlayerData& player,
                                      const BattleResults& results, EWinState winState,
                                      const std::string& finishStatus);
    static void AnalyticsBattleStats(const GameModeData& session, const std::vector<MatchResult>& allPlayers);
    static report::Common::GameModeStruct AnalyticsGetGameMode(const GameModeData& session,
                                                               const std::vector<ProbableBot>& botTypes,
                                                               const PlayerData* player = nullptr);
    static void AnalyticsGetRewards(const BattleResults& matchData, std::vector<report::Lootbox::Reward>& rewards,
                                    Guid eventKey, Guid battleKey, const PlayerData& player);
    static report::Common::ApplicationSection GetApplicationSection(const std::string& appVersion);

private:
    Task<> StoreAndNotify(SafeEntityManager manager, Entity sessionEntity, PlayerData player, BattleResults results,
                          ClientApi clientApi);

    std::unordered_map<uint16_t, MatchResults> _matchResultStoreTask;  // by session
};

}  // namespace modes
