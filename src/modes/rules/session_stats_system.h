/*
 * Keeps the latest census in _serverStats and _sessionsFinished, which the public getters read
 * without counting again. Between two counts they return the same figures.
 */
#pragma once

#include "battle/world/system_groups.h"
#include "core/entities/system.h"
#include "modes/layer.h"

namespace modes {

class GameModeData;

/// Counts the server's sessions and players once a second, and reports them as metrics.
class SessionStatsSystem final : public QuarnComponentSystem {
public:
    using Group = GameModeGroup;
    static constexpr auto Feature = ECS_SystemFeatures::BattleServer;

    // Each field starts at 0, so assigning an empty value clears the whole record before a new
    // count.
    struct ServerStats {
        int32_t SessionsCount = 0;
        int32_t TrainingsCount = 0, DmCount = 0, TdmCount = 0, ScoredDmCount = 0, DmLastStandCount = 0;
        int32_t TdmLastStandCount = 0, ScoredTdmCount = 0, DuelCount = 0;
        int32_t LiveplayersCount = 0, BotsCount = 0;
        int32_t EasyDifficultyCount = 0, MediumDifficultyCount = 0, HardDifficultyCount = 0;
        int32_t PoligonsCount = 0, CubaCount = 0, HotelCount = 0;
    };

    // As of the last count.
    uint16_t SessionsCount() const { return _serverStats.SessionsCount; }
    uint16_t PlayersCount() const { return _serverStats.LiveplayersCount; }
    uint32_t SessionsFinished() const { return _sessionsFinished; }

protected:
    void OnUpdateProfiled() override;

private:
    void Loop(const GameModeData& session);
    void SendServerStats() const;

    // Starting at 0, it holds the first count back until the unscaled clock has passed one second.
    float _lastUpdateTime = 0;  // unscaled
    ServerStats _serverStats;
    uint32_t _sessionsFinished = 0;
};

}  // namespace modes
