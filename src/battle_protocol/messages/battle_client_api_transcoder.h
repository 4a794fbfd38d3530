#pragma once

#include "battle_protocol/messages/battle_client_api.h"
#include "framework/messages/transcoder.h"
#include "framework/serialization/binary_serializer.h"

namespace battle_protocol {

/// Writes the server's messages, and reads them on a client. Welcome and rewards have no JSON form.
template <class TSerializer = BinarySerializer>
class BattleClientApiTranscoder final : public ATranscoder<TSerializer, IBattleClientApi>, public IBattleClientApi {
public:
    explicit BattleClientApiTranscoder(IBattleClientApi* receiver) : BattleClientApiTranscoder(nullptr, receiver) {}
    BattleClientApiTranscoder(ISender* sender, IBattleClientApi* receiver)
        : ATranscoder<TSerializer, IBattleClientApi>(sender, receiver) {}

    void StatusMessage(EBattleApiMessage msg, EMessageStatus status) override;
    void Welcome(uint32_t matchSession, uint16_t serverSession, uint8_t myId, Guid battleKey, uint8_t level,
                 uint8_t tier, const BattleMatchSetting& matchSetting, Vec3 wind,
                 std::span<const NetPlayerData> allPlayers) override;
    void MobDeathEvent(const battle::MobDeathEvent& deathEvent, uint16_t sender) override;
    void TakeRewards(const Bytes& serializedRewards, uint16_t playerId, uint16_t sender) override;
    void TakeResults(const gamedata::BattleResults& stats, uint16_t sender, const std::string& battleKey) override;
    void TakeKillStreaks(PlayerId player, Int16Flags killStreaks, uint16_t bodyScore, uint8_t killSeries,
                         uint16_t sender) override;
    void TakeContractCounters(PlayerId player, const StructArray18<uint16_t>& counters, uint16_t sender) override;
    void TakeEventCounters(PlayerId player, const StructArray16<uint16_t>& counters, uint16_t sender) override;
    void SyncPlayer(const NetPlayerData& player, uint16_t sender) override;
    void PingInfo() override;
    void SyncMobs(std::span<const NetMobData> mobs, float time, uint16_t sender) override;
    void SyncNpcs(std::span<const NetNpcData> targets, float time, uint16_t sender) override;
    void SyncGameMode(const NetGameModeData& mode, uint16_t sender) override;
    void SyncShot(const NetShotData& shot, float time, uint16_t sender) override;
    void InputNetLatencySync(PlayerId playerId, float realTimeOfInput, uint16_t sender) override;
    void Log(const NString64& name, uint8_t level, uint8_t totalKills, uint8_t totalDeaths, uint16_t totalShoots,
             uint16_t totalHits, uint16_t totalHeadShots, std::span<const BotLog> logs, uint16_t sender) override;

    /// Throws for a message that it cannot read, before the receiver hears of it.
    void Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) override;

    // Set by a ping exchange, which nothing starts at present.
    static inline float PingStartTime = 0;
    static inline float Ping = 250;

private:
    void Post(EBattleClientApiMessage message, EChannel channel, uint16_t sessionId);
};

}  // namespace battle_protocol
