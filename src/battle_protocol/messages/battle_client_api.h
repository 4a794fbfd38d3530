/*
 * Numbers the messages that a battle server sends to its clients and declares the calls that they
 * stand for. The same interface serves both ends: on the server a transcoder implements it and
 * turns a call into bytes, and on a client the receiver implements it and is called with what was
 * read. The enum value in the header ties the two together.
 */
#pragma once

#include <span>

#include "battle/shooting/hit_events.h"
#include "battle_protocol/messages/battle_api.h"
#include "battle_protocol/messages/bot_log.h"
#include "framework/messages/api_response.h"
#include "gamedata/records/battle_results.h"

namespace battle_protocol {

// The number is what travels, so changing one breaks peers that still use the old one. Ping and
// MobSpawn have no call below: a client drops a Ping, and a MobSpawn makes its `Receive` throw.
enum class EBattleClientApiMessage : uint8_t {
    Ping = 0,
    StatusMessage = 1,
    PingInfo = 102,
    MobDeath = 110,
    TakeKillStreaks = 111,
    TakeContractCounters = 112,
    TakeEventCounters = 113,
    MobSpawn = 114,  // never sent
    Welcome = 116,
    SyncMobs = 201,
    SyncGameMode = 202,
    SyncNpcs = 203,
    SyncPlayer = 204,
    InputNetLatencySync = 205,
    SyncShots = 206,
    TakeResults = 240,
    Log = 241,
    TakeRewards = 242,
};

/// What a battle server tells its clients. `sender` is the session whose clients get the message; a status and a
/// welcome go to the one who asked. The server passes its own ids; they arrive as the client's.
class IBattleClientApi {
public:
    virtual ~IBattleClientApi() = default;

    virtual void StatusMessage(EBattleApiMessage msg, EMessageStatus status) = 0;
    // `serverSession` is both the address of the message and a part of it. Only the x and z of
    // `wind` travel.
    virtual void Welcome(uint32_t matchSession, uint16_t serverSession, uint8_t myId, Guid battleKey, uint8_t level,
                         uint8_t tier, const BattleMatchSetting& matchSetting, Vec3 wind,
                         std::span<const NetPlayerData> allPlayers) = 0;
    virtual void MobDeathEvent(const battle::MobDeathEvent& deathEvent, uint16_t sender) = 0;
    virtual void TakeRewards(const Bytes& serializedRewards, uint16_t playerId, uint16_t sender) = 0;
    virtual void TakeResults(const gamedata::BattleResults& stats, uint16_t sender, const std::string& battleKey) = 0;
    virtual void TakeKillStreaks(PlayerId player, Int16Flags killStreaks, uint16_t bodyScore, uint8_t killSeries,
                                 uint16_t sender) = 0;
    virtual void TakeContractCounters(PlayerId player, const StructArray18<uint16_t>& counters, uint16_t sender) = 0;
    virtual void TakeEventCounters(PlayerId player, const StructArray16<uint16_t>& counters, uint16_t sender) = 0;
    virtual void SyncPlayer(const NetPlayerData& player, uint16_t sender) = 0;
    virtual void PingInfo() = 0;
    // For the snapshots of mobs, NPCs, mode and shots, and for the log, `sender` only addresses
    // the message; the reader gets the client session id in its place.
    virtual void SyncMobs(std::span<const NetMobData> mobs, float time, uint16_t sender) = 0;
    virtual void SyncNpcs(std::span<const NetNpcData> targets, float time, uint16_t sender) = 0;
    virtual void SyncGameMode(const NetGameModeData& mode, uint16_t sender) = 0;
    virtual void SyncShot(const NetShotData& shot, float time, uint16_t sender) = 0;
    virtual void InputNetLatencySync(PlayerId playerId, float realTimeOfInput, uint16_t sender) = 0;
    virtual void Log(const NString64& name, uint8_t level, uint8_t totalKills, uint8_t totalDeaths,
                     uint16_t totalShoots, uint16_t totalHits, uint16_t totalHeadShots, std::span<const BotLog> logs,
                     uint16_t sender) = 0;
};

}  // namespace battle_protocol
