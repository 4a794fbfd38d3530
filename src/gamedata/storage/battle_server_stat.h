#pragma once

#include "gamedata/layer.h"

namespace gamedata {

/// What a battle server publishes about itself, so that the match maker can pick one.
struct BattleServerStat {
    static constexpr std::string_view StatusActive = "active";
    static constexpr std::string_view StatusOut = "out";
    static constexpr std::string_view StatusStopped = "stopped";
    // Seconds.
    static constexpr int BattleInfoUpdatePeriod = 5;
    static constexpr int NotWorkTimeout = 5;
    static constexpr int VacantSlotTimeout = 25;

    static BattleServerStat FromJson(std::string_view json);
    std::string ToJson(bool prettyPrint = false) const;

    /// Active, and updated on time.
    bool IsAlive() const;
    bool operator==(const BattleServerStat&) const = default;

    int64_t LastUpdateUTCTicks = 0;  // Unix milliseconds, despite the name
    uint16_t Port = 0;
    uint16_t ExternalPort = 0;  // the one that clients connect to
    uint16_t PlayingSessions = 0;
    uint32_t PlayingUsers = 0;
    uint16_t MapId = 0;
    std::string BattleHost;
    std::string HostName;
    std::string HostType;
    std::string Status;
    std::string LocalIp;
    std::string ServiceCountries = "default";
};

}  // namespace gamedata
