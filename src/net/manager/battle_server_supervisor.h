#pragma once

#include <optional>

#include "engine/calendar/date_time.h"
#include "engine/lifetime/handle.h"
#include "engine/tasks/task.h"
#include "gamedata/storage/battle_server_stat.h"
#include "net/layer.h"

namespace net {

/// A battle server's port and limits.
struct BattleServerLimits {
    static constexpr uint16_t kDefaultPort = 9004;

    static BattleServerLimits& Current();

    uint16_t BattlePort = kDefaultPort;
    uint16_t ExternalBattlePort = kDefaultPort;
    uint32_t BattleSessionsLimit = 10;
    uint32_t BattleMinutesLimit = 15;
};

/// Keeps a battle server's status record fresh, speaks with the outside supervisor on the standard streams, and
/// retires the server when its time is up.
class BattleServerSupervisor : public Trackable, Pinned {
public:
    static constexpr int ActiveBattleFrameRate = 15;

    BattleServerSupervisor();

    /// A server with no host name stands alone; any other must serve the countries of its region.
    static bool IsConfigCorrect(const BattleServerStat& stat);

    /// Throws when the storage cannot be reached.
    Task<> Register();
    void WriteLastRecord();

private:
    Task<> CheckBattleServerLifeTime();
    Task<> CheckOnce();
    void Retire(DateTime lastSessionEnd);
    Task<> ReadStdInCommandAsync();
    void RunCommand(const std::string& line);
    std::string Key() const;
    Task<bool> WriteRecord();

    BattleServerStat _battleServerStat;
    std::optional<float> _battleServerRunStartTime;
    std::optional<float> _outStartTime;
    bool _outRequested = false;
};

}  // namespace net
