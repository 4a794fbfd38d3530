#include "battle_protocol/messages/battle_client_api_transcoder.h"

#include "battle_protocol/messages/message_metrics.h"
#include "engine/frame/time.h"
#include "framework/log/debug.h"
#include "framework/serialization/json_serializer.h"
#include "framework/serialization/serializer.h"
#include "gamedata/records/record_fields.h"

// Each message's writer, then its reader.

namespace battle_protocol {
namespace {

using EMessage = EBattleClientApiMessage;

constexpr uint16_t kClient = PlayerId::ClientSessionId;
constexpr uint16_t kWhoeverAsked = 0;  // as the session of a message
constexpr VectorKeys kHitPointKeys{"hitPoint_x", "hitPoint_y", "hitPoint_z"};
constexpr VectorKeys kHitDirectionKeys{"hitDir_x", "hitDir_y", "hitDir_z"};

PlayerId ClientSeatOf(uint16_t rawIndex) {
    return {kClient, rawIndex % PlayerId::PlayersCapacity};
}

NetPlayerData ReadPlayer(ISerializer& in) {
    NetPlayerData player = NetPlayerData::CreateAndLoad(in);
    player.Id = PlayerId::GetClientId(player.Id);
    return player;
}

template <class Record>
void WriteRecords(ISerializer& out, std::string_view name, std::span<const Record> records) {
    Saving(out).List("length", As<uint8_t>, name, records, [&](const Record& record) { record.Save(out); });
}

template <class Record>
std::vector<Record> ReadRecords(ISerializer& in, std::string_view name, const auto& read) {
    std::vector<Record> records;
    Loading(in).List("length", As<uint8_t>, name, records, [&](Record& record) { record = read(in); });
    return records;
}

template <class Record>
std::vector<Record> ReadSnapshots(ISerializer& in, std::string_view name) {
    return ReadRecords<Record>(in, name, [](ISerializer& from) { return Record::Load(from, kClient); });
}

void WriteCounters(ISerializer& out, std::string_view name, PlayerId player, const auto& counters, uint16_t sender) {
    out.SetUInt16("sender", sender);
    NumberedFields(Saving(out), name, counters, As<uint16_t>);
    out.SetUInt16("playerId", player.RawIndex());
}

template <class Counters>
void ReadCounters(ISerializer& in, std::string_view name, IBattleClientApi& client,
                  void (IBattleClientApi::*take)(PlayerId, const Counters&, uint16_t)) {
    const uint16_t sender = in.GetUInt16("sender");
    Counters counters;
    NumberedFields(Loading(in), name, counters, As<uint16_t>);
    (client.*take)(ClientSeatOf(in.GetUInt16("playerId")), counters, sender);
}

StorePtr& RawBytesOf(ISerializer& serializer) {
    auto* binary = dynamic_cast<BinarySerializer*>(&serializer);
    if (!binary) throw SerializationError("Rewards have only a binary form");
    return binary->Cursor();
}

}  // namespace

template <class S>
void BattleClientApiTranscoder<S>::StatusMessage(EBattleApiMessage msg, EMessageStatus status) {
    const Saving out(this->StartBody());
    out.Field("msg", msg);
    out.Field("status", status);
    Post(EMessage::StatusMessage, EChannel::Reliable, kWhoeverAsked);
}

static void ReadStatus(ISerializer& in, IBattleClientApi& client) {
    const auto msg = static_cast<EBattleApiMessage>(in.GetByte("msg"));
    client.StatusMessage(msg, static_cast<EMessageStatus>(in.GetByte("status")));
}

template <class S>
void BattleClientApiTranscoder<S>::Welcome(uint32_t matchSession, uint16_t serverSession, uint8_t myId, Guid battleKey,
                                           uint8_t level, uint8_t tier, const BattleMatchSetting& matchSetting,
                                           Vec3 wind, std::span<const NetPlayerData> allPlayers) {
    S& out = this->StartBody();
    out.SetUInt32("MatchSession", matchSession);
    out.SetGuid("BattleKey", battleKey);
    out.SetUInt16("BattleSession", serverSession);
    out.SetByte("RoomId", myId);
    out.SetByte("Level", level);
    out.SetSingle("wind_x", wind.x);
    out.SetSingle("wind_z", wind.z);
    out.SetByte("Tier", tier);
    matchSetting.Save(out);
    WriteRecords(out, "players", allPlayers);
    Post(EMessage::Welcome, EChannel::Reliable, serverSession);
}

static void ReadWelcome(ISerializer& in, IBattleClientApi& client) {
    const uint32_t matchSession = in.GetUInt32("MatchSession");
    const Guid battleKey = in.GetGuid("BattleKey");
    const uint16_t serverSession = in.GetUInt16("BattleSession");
    const uint8_t myId = in.GetByte("RoomId");
    const uint8_t level = in.GetByte("Level");
    const Vec3 wind{in.GetSingle("wind_x"), 0, in.GetSingle("wind_z")};  // braces evaluate in order
    const uint8_t tier = in.GetByte("Tier");
    const auto setting = BattleMatchSetting::CreateAndLoad(in);
    const auto players = ReadRecords<NetPlayerData>(in, "players", ReadPlayer);
    client.Welcome(matchSession, serverSession, myId, battleKey, level, tier, setting, wind, players);
}

template <class S>
void BattleClientApiTranscoder<S>::MobDeathEvent(const battle::MobDeathEvent& deathEvent, uint16_t sender) {
    S& out = this->StartBody();
    SaveVector(out, kHitPointKeys, deathEvent.HitPoint);
    SaveVector(out, kHitDirectionKeys, deathEvent.HitDirection);
    out.SetUInt16("sender", sender);
    out.SetByte("killerRoomId", deathEvent.Killer.Mob());
    out.SetByte("killedIn", static_cast<uint8_t>(deathEvent.HitPart));
    out.SetByte("victimRoomId", deathEvent.Victim.Mob());
    out.SetBoolean("flags", deathEvent.FakeDeath);
    Post(EMessage::MobDeath, EChannel::Reliable, sender);
}

static void ReadMobDeath(ISerializer& in, IBattleClientApi& client) {
    MobDeathEvent death;
    death.HitPoint = LoadVector(in, kHitPointKeys);
    death.HitDirection = LoadVector(in, kHitDirectionKeys);
    const uint16_t sender = in.GetUInt16("sender");
    death.Killer = MobId(kClient, in.GetByte("killerRoomId"));
    death.HitPart = static_cast<EBodyPart>(in.GetByte("killedIn"));
    death.Victim = MobId(kClient, in.GetByte("victimRoomId"));
    death.FakeDeath = in.GetBoolean("flags");
    Debug::Log("[{0}] - {1}: {2}", "BattleClientApiTranscoder", "R_MobDeath", death.Victim);
    client.MobDeathEvent(death, sender);
}

template <class S>
void BattleClientApiTranscoder<S>::TakeRewards(const Bytes& serializedRewards, uint16_t playerId, uint16_t sender) {
    S& out = this->StartBody();
    out.SetUInt16("sender", sender);
    out.SetUInt16("playerId", playerId);
    out.SetUInt16("size", serializedRewards.size());
    RawBytesOf(out).WriteBytes(serializedRewards);
    Post(EMessage::TakeRewards, EChannel::Reliable, sender);
}

static void ReadRewards(ISerializer& in, IBattleClientApi& client) {
    const uint16_t sender = in.GetUInt16("sender");
    const uint16_t playerId = in.GetUInt16("playerId");
    const uint16_t size = in.GetUInt16("size");
    const auto rewards = RawBytesOf(in).ReadBytes(size);
    client.TakeRewards(Bytes(rewards.begin(), rewards.end()), playerId, sender);
}

template <class S>
void BattleClientApiTranscoder<S>::TakeResults(const BattleResults& stats, uint16_t sender,
                                               const std::string& battleKey) {
    S& out = this->StartBody();
    out.SetUInt16("sender", sender);
    out.SetString("BattleKey", battleKey);
    stats.Save(out);
    Post(EMessage::TakeResults, EChannel::Reliable, sender);
}

static void ReadResults(ISerializer& in, IBattleClientApi& client) {
    const uint16_t sender = in.GetUInt16("sender");
    const std::string battleKey = in.GetText("BattleKey");
    auto results = BattleResults::CreateAndLoad(in);
    results.PlayerId = PlayerId::GetClientId(PlayerId(results.PlayerId)).Raw();
    client.TakeResults(results, sender, battleKey);
}

template <class S>
void BattleClientApiTranscoder<S>::TakeKillStreaks(PlayerId player, Int16Flags killStreaks, uint16_t bodyScore,
                                                   uint8_t killSeries, uint16_t sender) {
    S& out = this->StartBody();
    out.SetUInt16("sender", sender);
    out.SetUInt16("killStreaks", killStreaks.Value);
    out.SetUInt16("bodyScore", bodyScore);
    out.SetByte("playerId", player.Player());
    out.SetByte("killSeries", killSeries);
    Post(EMessage::TakeKillStreaks, EChannel::Reliable, sender);
}

static void ReadKillStreaks(ISerializer& in, IBattleClientApi& client) {
    const uint16_t sender = in.GetUInt16("sender");
    const Int16Flags streaks{in.GetUInt16("killStreaks")};
    const uint16_t bodyScore = in.GetUInt16("bodyScore");
    const PlayerId player(kClient, in.GetByte("playerId"));
    client.TakeKillStreaks(player, streaks, bodyScore, in.GetByte("killSeries"), sender);
}

template <class S>
void BattleClientApiTranscoder<S>::TakeContractCounters(PlayerId player, const StructArray18<uint16_t>& counters,
                                                        uint16_t sender) {
    WriteCounters(this->StartBody(), "condition", player, counters, sender);
    Post(EMessage::TakeContractCounters, EChannel::Reliable, sender);
}

template <class S>
void BattleClientApiTranscoder<S>::TakeEventCounters(PlayerId player, const StructArray16<uint16_t>& counters,
                                                     uint16_t sender) {
    WriteCounters(this->StartBody(), "eventCounter", player, counters, sender);
    Post(EMessage::TakeEventCounters, EChannel::Reliable, sender);
}

template <class S>
void BattleClientApiTranscoder<S>::SyncPlayer(const NetPlayerData& player, uint16_t sender) {
    S& out = this->StartBody();
    out.SetUInt16("sender", sender);
    player.Save(out);
    Post(EMessage::SyncPlayer, EChannel::Reliable, sender);
}

static void ReadSyncPlayer(ISerializer& in, IBattleClientApi& client) {
    const uint16_t sender = in.GetUInt16("sender");
    client.SyncPlayer(ReadPlayer(in), sender);
}

template <class S>
void BattleClientApiTranscoder<S>::PingInfo() {
    static_cast<void>(this->SendEmptyMessage(EMessage::PingInfo, EChannel::Reliable));
}

template <class S>
void BattleClientApiTranscoder<S>::SyncMobs(std::span<const NetMobData> mobs, float time, uint16_t sender) {
    S& out = this->StartBody();
    out.SetSingle("ModePlayTime", time);
    WriteRecords(out, "mobs", mobs);
    Post(EMessage::SyncMobs, EChannel::Unreliable, sender);
}

static void ReadMobs(ISerializer& in, IBattleClientApi& client) {
    const float time = in.GetSingle("ModePlayTime");
    client.SyncMobs(ReadSnapshots<NetMobData>(in, "mobs"), time, kClient);
}

template <class S>
void BattleClientApiTranscoder<S>::SyncNpcs(std::span<const NetNpcData> targets, float time, uint16_t sender) {
    S& out = this->StartBody();
    out.SetSingle("time", time);
    WriteRecords(out, "targets", targets);
    Post(EMessage::SyncNpcs, EChannel::Unreliable, sender);
}

static void ReadNpcs(ISerializer& in, IBattleClientApi& client) {
    const float time = in.GetSingle("time");
    const auto npcs = ReadSnapshots<NetNpcData>(in, "targets");
    if (!npcs.empty()) client.SyncNpcs(npcs, time, kClient);
}

template <class S>
void BattleClientApiTranscoder<S>::SyncGameMode(const NetGameModeData& mode, uint16_t sender) {
    mode.Save(this->StartBody());
    Post(EMessage::SyncGameMode, EChannel::Unreliable, sender);
}

template <class S>
void BattleClientApiTranscoder<S>::SyncShot(const NetShotData& shot, float time, uint16_t sender) {
    S& out = this->StartBody();
    out.SetSingle("time", time);
    shot.Save(out);
    Post(EMessage::SyncShots, EChannel::Unreliable, sender);
}

static void ReadShot(ISerializer& in, IBattleClientApi& client) {
    const float time = in.GetSingle("time");
    client.SyncShot(NetShotData::Load(in, kClient), time, kClient);
}

template <class S>
void BattleClientApiTranscoder<S>::InputNetLatencySync(PlayerId playerId, float realTimeOfInput, uint16_t sender) {
    S& out = this->StartBody();
    out.SetSingle("timeOfInput", realTimeOfInput);
    out.SetUInt16("playerId", playerId.RawIndex());
    out.SetUInt16("sender", sender);
    Post(EMessage::InputNetLatencySync, EChannel::Unreliable, sender);
}

static void ReadLatencyEcho(ISerializer& in, IBattleClientApi& client) {
    const float timeOfInput = in.GetSingle("timeOfInput");
    const PlayerId player = ClientSeatOf(in.GetUInt16("playerId"));
    client.InputNetLatencySync(player, timeOfInput, in.GetUInt16("sender"));
}

template <class S>
void BattleClientApiTranscoder<S>::Log(const NString64& name, uint8_t level, uint8_t totalKills, uint8_t totalDeaths,
                                       uint16_t totalShoots, uint16_t totalHits, uint16_t totalHeadShots,
                                       std::span<const BotLog> logs, uint16_t sender) {
    S& out = this->StartBody();
    out.SetSingle("timeStart", logs.empty() ? 0 : logs[0].Data);
    out.SetUInt16("totalShots", totalShoots);
    out.SetUInt16("totalHits", totalHits);
    out.SetUInt16("totalHeadShots", totalHeadShots);
    out.SetByte("totalKills", totalKills);
    out.SetByte("totalDeaths", totalDeaths);
    out.SetByte("level", level);
    out.SetNString("name", name);
    BotLog::SaveAll(out, logs);
    Post(EMessage::Log, EChannel::Unreliable, sender);
}

static void ReadBotLog(ISerializer& in, IBattleClientApi& client) {
    in.GetSingle("timeStart");
    const uint16_t shots = in.GetUInt16("totalShots");
    const uint16_t hits = in.GetUInt16("totalHits");
    const uint16_t headShots = in.GetUInt16("totalHeadShots");
    const uint8_t kills = in.GetByte("totalKills");
    const uint8_t deaths = in.GetByte("totalDeaths");
    const uint8_t level = in.GetByte("level");
    const NString64 name = in.GetNString("name");
    client.Log(name, level, kills, deaths, shots, hits, headShots, BotLog::LoadAll(in), kClient);
}

template <class S>
void BattleClientApiTranscoder<S>::Post(EMessage message, EChannel channel, uint16_t sessionId) {
    const MessageHeader header = this->EndBody(message, sessionId);
    static_cast<void>(this->Send(header, channel));
    if (message == EMessage::Log) {
        Debug::Log("[BattleClientApiTranscoder] - Send: {0} size: {1}", EnumName(message), header.SizeWithHeader());
    }
    CountMessageBytes("SendMsgSize", message, header.SizeWithHeader());
}

template <class S>
void BattleClientApiTranscoder<S>::Receive(MessageHeader header, std::span<const uint8_t> buffer, int offset) {
    if (!this->ReadBody(header, buffer, offset)) return;
    ISerializer& in = this->Serializer;
    IBattleClientApi& client = Linked(this->Receiver);
    switch (static_cast<EMessage>(header.MessageType)) {
        case EMessage::Ping: return;
        case EMessage::StatusMessage: return ReadStatus(in, client);
        case EMessage::Welcome: return ReadWelcome(in, client);
        case EMessage::MobDeath: return ReadMobDeath(in, client);
        case EMessage::TakeRewards: return ReadRewards(in, client);
        case EMessage::TakeResults: return ReadResults(in, client);
        case EMessage::TakeKillStreaks: return ReadKillStreaks(in, client);
        case EMessage::TakeContractCounters:
            return ReadCounters(in, "condition", client, &IBattleClientApi::TakeContractCounters);
        case EMessage::TakeEventCounters:
            return ReadCounters(in, "eventCounter", client, &IBattleClientApi::TakeEventCounters);
        case EMessage::SyncPlayer: return ReadSyncPlayer(in, client);
        case EMessage::SyncMobs: return ReadMobs(in, client);
        case EMessage::SyncNpcs: return ReadNpcs(in, client);
        case EMessage::SyncGameMode: return client.SyncGameMode(NetGameModeData::Load(in), kClient);
        case EMessage::SyncShots: return ReadShot(in, client);
        case EMessage::InputNetLatencySync: return ReadLatencyEcho(in, client);
        case EMessage::Log: return ReadBotLog(in, client);
        case EMessage::PingInfo: Ping = Time::Now() - PingStartTime; return client.PingInfo();
        case EMessage::MobSpawn: break;
    }
    throw std::out_of_range(Format("MessageId: {0}", header.MessageType));
}

template class BattleClientApiTranscoder<BinarySerializer>;
template class BattleClientApiTranscoder<JsonSerializer>;

}  // namespace battle_protocol
