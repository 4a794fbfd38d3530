/*
 * Turns each call of the client interface into one message on the server, and declares the reading
 * that does the reverse on a client. A call hands its arguments to `Post`, which lets the
 * message's table entry write them, closes the body under the addressed session and passes the
 * header to `Sent`. PingInfo goes round this path, as it has no body. The latency measured by a
 * ping is kept in static fields that all transcoders share.
 */
#pragma once

#include "battle_protocol/messages/battle_messages.h"
#include "framework/messages/transcoder.h"
#include "framework/serialization/binary_serializer.h"

namespace battle_protocol {

/// The latency that the last ping told, in seconds of game time; one for the whole program.
struct BattlePing {
    // `Receive` subtracts this from `Time::Now()`, so it must be set from the same clock when a
    // ping starts.
    static inline float PingStartTime = 0;
    // Keeps its initial 250 until the first PingInfo arrives, and is then overwritten by each
    // further one.
    static inline float Ping = 250;
};

/// Writes the server's messages, and reads them on a client. Welcome and rewards have no JSON form.
template <class TSerializer = BinarySerializer>
class BattleClientApiTranscoder final : public AApiTranscoder<TSerializer, IBattleClientApi> {
public:
    using AApiTranscoder<TSerializer, IBattleClientApi>::AApiTranscoder;

    // The first argument of `Post` is the session whose clients get the message.
    void StatusMessage(EBattleApiMessage msg, EMessageStatus status) override {
        // A status names no session in its call, so the constant stands in for one.
        Post(kWhoeverAsked, battle_replies::kStatusMessage, msg, status);
    }
    void Welcome(uint32_t matchSession, uint16_t serverSession, uint8_t myId, Guid battleKey, uint8_t level,
                 uint8_t tier, const BattleMatchSetting& matchSetting, Vec3 wind,
                 std::span<const NetPlayerData> allPlayers) override {
        // The session appears twice: first as the address, then as the field "BattleSession".
        Post(serverSession, battle_replies::kWelcome, matchSession, serverSession, myId, battleKey, level, tier,
             matchSetting, wind, allPlayers);
    }
    void MobDeathEvent(const battle::MobDeathEvent& deathEvent, uint16_t sender) override {
        // As in most calls below, `sender` is given twice. The first addresses the message; the
        // second goes to the table entry, which decides whether it is written at all.
        Post(sender, battle_replies::kMobDeath, deathEvent, sender);
    }
    void TakeRewards(const Bytes& serializedRewards, uint16_t playerId, uint16_t sender) override {
        // With the JSON serializer this throws while the body is being written, so nothing is
        // sent.
        Post(sender, battle_replies::kTakeRewards, serializedRewards, playerId, sender);
    }
    void TakeResults(const gamedata::BattleResults& stats, uint16_t sender, const std::string& battleKey) override {
        // Arguments after the entry follow the order of the interface call, here with `sender`
        // before the key. The order on the wire is set by the entry alone.
        Post(sender, battle_replies::kTakeResults, stats, sender, battleKey);
    }
    void TakeKillStreaks(PlayerId player, Int16Flags killStreaks, uint16_t bodyScore, uint8_t killSeries,
                         uint16_t sender) override {
        Post(sender, battle_replies::kTakeKillStreaks, player, killStreaks, bodyScore, killSeries, sender);
    }
    void TakeContractCounters(PlayerId player, const StructArray18<uint16_t>& counters, uint16_t sender) override {
        Post(sender, battle_replies::kTakeContractCounters, player, counters, sender);
    }
    void TakeEventCounters(PlayerId player, const StructArray16<uint16_t>& counters, uint16_t sender) override {
        Post(sender, battle_replies::kTakeEventCounters, player, counters, sender);
    }
    void SyncPlayer(const NetPlayerData& player, uint16_t sender) override {
        Post(sender, battle_replies::kSyncPlayer, player, sender);
    }
    void PingInfo() override {
        // Goes past `Post` and `Sent`, so it names no session and is not counted in the
        // "SendMsgSize" metric.
        static_cast<void>(this->SendEmptyMessage(battle_replies::kPingInfo.Id, EChannel::Reliable));
    }
    void SyncMobs(std::span<const NetMobData> mobs, float time, uint16_t sender) override {
        // Snapshots are written without their sender, though the entry still takes it, so that one
        // field list fits both directions.
        Post(sender, battle_replies::kSyncMobs, mobs, time, sender);
    }
    void SyncNpcs(std::span<const NetNpcData> targets, float time, uint16_t sender) override {
        Post(sender, battle_replies::kSyncNpcs, targets, time, sender);
    }
    void SyncGameMode(const NetGameModeData& mode, uint16_t sender) override {
        Post(sender, battle_replies::kSyncGameMode, mode, sender);
    }
    void SyncShot(const NetShotData& shot, float time, uint16_t sender) override {
        Post(sender, battle_replies::kSyncShots, shot, time, sender);
    }
    void InputNetLatencySync(PlayerId playerId, float realTimeOfInput, uint16_t sender) override {
        Post(sender, battle_replies::kInputNetLatencySync, playerId, realTimeOfInput, sender);
    }
    void Log(const NString64& name, uint8_t level, uint8_t totalKills, uint8_t totalDeaths, uint16_t totalShoots,
             uint16_t totalHits, uint16_t totalHeadShots, std::span<const BotLog> logs, uint16_t sender) override {
        Post(sender, battle_replies::kLog, name, level, totalKills, totalDeaths, totalShoots, totalHits, totalHeadShots,
             logs, sender);
    }

    /// Throws for a message that it cannot read, before the receiver hears of it.
    void Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) override;

private:
    static constexpr uint16_t kWhoeverAsked = 0;  // as the session of a message

    // The order matters: `StartBody` gives the serializer to fill, and `EndBody` makes the header
    // from what was written. If `Write` throws, neither `EndBody` nor `Sent` runs.
    void Post(uint16_t sessionId, const auto& message, const auto&... args) {
        message.Write(this->StartBody(), args...);
        Sent(message.Id, message.Channel, this->EndBody(message.Id, sessionId));
    }
    // Defined in the .cpp file, which instantiates it for the binary and the JSON serializer only.
    void Sent(EBattleClientApiMessage message, EChannel channel, MessageHeader header);
};

}  // namespace battle_protocol
