/*
 * Declares the reports on a player's battle: a class for the finished one, built around its
 * context and results, and a free function for the start.
 */
#pragma once

#include "gamedata/records/battle_data.h"
#include "gamedata/records/battle_results.h"
#include "lobby_service/messages/match_maker_api.h"
#include "profile/player/player_profile.h"
#include "profile/requests/request_context.h"
#include "services/analytics/analytics.h"

namespace lobby_service {

/// The events of one player's finished battle. None of them throws.
class MatchAnalytics {
public:
    // Copies neither argument, so both must outlive the object; later changes to the results show
    // up in later reports.
    MatchAnalytics(const RequestContext& context, const BattleResults& results)
        : _context(context), _results(results) {}

    // The meaning of `progress` follows the type: the level reached or the xp gained.
    void AnalyticsUserProgress(report::UserProgressType progressType, uint32_t progress,
                               const LootReward& reward) const;
    // Takes the contracts as they were before the battle's scores were collected.
    void AnalyticsContractsConditionCompleted(const QuestsStore::ContractsPackData& oldContracts) const;
    void AnalyticsBattleAchievements(const LootReward& rewards) const;

private:
    report::Common::UserSection GetUser() const;
    /// The player's program as major.minor.build.
    std::string AppVersion() const;

    const RequestContext& _context;
    const BattleResults& _results;
};

void AnalyticsBattleStart(const BattleData& battle, const PlayerProfile& profile, const ClientIdentity& identity,
                          uint32_t battleNumber, const std::string& map, uint64_t gameUserId);

}  // namespace lobby_service
