/*
 * Describes the body of every battle message once, so that writing and reading cannot drift apart.
 * Each entry holds a lambda that takes an `io` and the arguments of the call; `io` either saves
 * them or loads them, and `kLoading` picks the branch where the two differ. Requests turn seats
 * into the server's ids while writing, whereas replies turn them into the client's ids while
 * reading, so the server handles only its own ids. The transcoders write through single entries,
 * and a client finds the entry for a received id in the tuple at the end. The small field helpers
 * in between hold the rules for ids, snapshots and lists.
 */
#pragma once

#include "battle_protocol/messages/battle_client_api.h"
#include "framework/messages/message_table.h"
#include "framework/serialization/store_ptr.h"
#include "gamedata/records/record_fields.h"

// A battle message is one entry of a table here: its id, the call that it stands for, its fields for both directions,
// and its channel. Peers rely on the keys and the order of the fields as they stand. A client names seats by its own
// ids and the server by its own, so a field of an id turns it into the reader's form.

/// From a client to its battle server.
namespace battle_protocol::battle_requests {

using enum EBattleApiMessage;

/// A seat, as the raw id that the server gives it.
template <class Io>
void HostSeatField(const Io& io, std::string_view key, PlayerId& seat) {
    // The loading side. The sender has already translated the seat, so the raw number is taken as
    // it is.
    uint16_t raw = 0;
    io.Field(key, raw);
    seat = PlayerId(raw);
}
// The saving side, preferred for a saving `io` because it is no template and takes the seat by
// value, so that a const argument fits too. It translates a client's id into the server's before
// writing it.
inline void HostSeatField(const Saving<ISerializer>& io, std::string_view key, PlayerId seat) {
    io.Field(key, PlayerId::GetHostId(seat).Raw());
}

// The whole body of the six requests that name only a seat.
inline constexpr auto kSeat = [](auto io, auto& player) { HostSeatField(io, "roomId", player); };

// The join key follows the public id: without it anyone who knew a player's public id could take that player's seat.
inline constexpr Message kStartPlay{StartPlay, &IBattleApi::StartPlay,
                                    [](auto io, auto& publicId, auto& matchSession, auto& joinKey, auto& testPlayer) {
                                        // The parameters of a lambda follow the call, but the
                                        // `Field` lines set the order on the wire. Here the
                                        // session, second in the call, travels first.
                                        io.Field("MatchSession", matchSession);
                                        io.Field("TestPlayer", testPlayer);
                                        io.Field("PublicId", publicId);
                                        io.Field("JoinKey", joinKey);
                                    }};
// Unreliable, but for an input that fires: see `BattleApiTranscoder::SendInput`.
inline constexpr Message kInput{Input, &IBattleApi::SendInput,
                                [](auto io, auto& input) {
                                    if constexpr (decltype(io)::kLoading) {
                                        // `Load` builds the whole record, and its seat is already
                                        // the server's.
                                        input = NetInputData::Load(io.Serializer());
                                    } else {
                                        // The input is the caller's and stays under the client's
                                        // id; only this copy gets the server's id before it is
                                        // saved.
                                        NetInputData sent = input;
                                        sent.PlayerRoomId = PlayerId::GetHostId(input.PlayerRoomId);
                                        sent.Save(io.Serializer());
                                    }
                                },
                                EChannel::Unreliable};
inline constexpr Message kRequestBattleEnd{RequestBattleEnd, &IBattleApi::RequestBattleExit, kSeat};
inline constexpr Message kForceRespawn{ForceRespawn, &IBattleApi::ForceRespawn, kSeat};
inline constexpr Message kReadyRespawn{ReadyRespawn, &IBattleApi::ReadyRespawn, kSeat};
inline constexpr Message kBuyMedkit{BuyMedkit, &IBattleApi::BuyMedKit, kSeat};
inline constexpr Message kBuyAmmo{BuyAmmo, &IBattleApi::BuyAmmo, kSeat};
inline constexpr Message kBuyDrones{BuyDrones, &IBattleApi::BuyDrones, kSeat};
// `NoBody` makes `kHasBody` false, so the transcoder sends the header alone and writes no fields.
inline constexpr Message kResultsReceived{ResultsReceived, &IBattleApi::ResultsReceived, NoBody()};
inline constexpr Message kRunCheat{RunCheat, &IBattleApi::RunCheat,
                                   [](auto io, auto& player, auto& name, auto& val1, auto& val2) {
                                       // The seat has the key "pid" here and stands between other
                                       // fields, so `kSeat` does not fit.
                                       io.Field("val1", val1);
                                       io.Field("val2", val2);
                                       HostSeatField(io, "pid", player);
                                       io.Field("name", name);
                                   }};

inline constexpr std::tuple kAll{kStartPlay, kInput,   kRequestBattleEnd, kForceRespawn,    kReadyRespawn,
                                 kBuyMedkit, kBuyAmmo, kBuyDrones,        kResultsReceived, kRunCheat};

}  // namespace battle_protocol::battle_requests

/// From a battle server to its clients. What a client reads is in its own ids, and a snapshot comes from its own
/// session.
namespace battle_protocol::battle_replies {

using enum EBattleClientApiMessage;

// The session that ids get when a client reads them, whatever number the session has on the
// server.
constexpr uint16_t kClient = PlayerId::ClientSessionId;
// Each component of a vector is a field of its own under one of these keys.
constexpr VectorKeys kHitPointKeys{"hitPoint_x", "hitPoint_y", "hitPoint_z"};
constexpr VectorKeys kHitDirectionKeys{"hitDir_x", "hitDir_y", "hitDir_z"};

/// What a reader takes for the session that sent a snapshot, which does not travel.
void FromOwnSession(auto io, auto& sender) {
    // Does nothing when saving, so the field takes no bytes. A loader must still call it, or
    // `sender` would stay as it was before reading.
    if constexpr (decltype(io)::kLoading) sender = kClient;
}

/// A seat as its index among all sessions' seats. The server numbers its sessions from 1, so index 0 names no seat.
void SeatIndexField(auto io, std::string_view key, auto& seat) {
    // The two directions differ: the writer gives the index, and the reader turns the number into
    // a client id at once, so that the receiver never sees the server's form.
    if constexpr (decltype(io)::kLoading) {
        uint16_t raw = 0;
        io.Field(key, raw);
        seat = PlayerId::GetClientId(PlayerId(raw));
    } else {
        io.Field(key, seat.RawIndex());
    }
}

/// A seat or a mob as its number within its session.
template <class Id>
void NumberField(auto io, std::string_view key, Id& id, uint8_t (std::remove_const_t<Id>::*number)() const) {
    // Only the number travels, in one byte. Number 7 of server session 3 is written as 7 and read
    // as number 7 of `kClient`. The session is lost, so this fits only ids that belong to the
    // reader's own session.
    if constexpr (decltype(io)::kLoading) {
        uint8_t raw = 0;
        io.Field(key, raw);
        id = Id(kClient, raw);
    } else {
        io.Field(key, (id.*number)());
    }
}

void SeatNumberField(auto io, std::string_view key, auto& seat) {
    // `PlayerId::Player` is the getter that `NumberField` calls when saving; when loading it goes
    // unused.
    NumberField(io, key, seat, &PlayerId::Player);
}

void MobNumberField(auto io, std::string_view key, auto& mob) {
    NumberField(io, key, mob, &MobId::Mob);
}

/// A player, who arrives under the reader's id.
void PlayerFields(auto io, auto& player) {
    io.Field("", player);
    // Has to follow the field above, which fills in the id as the server wrote it.
    if constexpr (decltype(io)::kLoading) player.Id = PlayerId::GetClientId(player.Id);
}

/// A record whose reader is a factory, `Load(in, args...)`.
template <class Record>
void LoadedField(auto io, Record& record, const auto&... loadArgs) {
    // A factory returns a new record instead of filling one, so the loaded value replaces the old
    // one whole. The extra arguments matter only for loading; `Save` gets none of them.
    if constexpr (decltype(io)::kLoading) {
        record = std::remove_const_t<Record>::Load(io.Serializer(), loadArgs...);
    } else {
        record.Save(io.Serializer());
    }
}

/// A list of at most 255 records.
void RecordList(auto io, std::string_view name, auto& records, const auto& each) {
    // The count travels as one byte. `each` is run for a record in both directions, so it must
    // handle loading and saving alike.
    io.List("length", As<uint8_t>, name, records, each);
}

/// Snapshots at a moment of the session's play, whose ids are those of the reader's session.
void SnapshotFields(auto io, std::string_view timeKey, std::string_view name, auto& records, auto& time, auto& sender) {
    io.Field(timeKey, time);
    // `kClient` goes to each record's `Load`, which is how the ids inside it get the reader's
    // session.
    RecordList(io, name, records, [&](auto& record) { LoadedField(io, record, kClient); });
    FromOwnSession(io, sender);
}

/// A fixed array of counters, whose slots travel as "name0", "name1" and so on.
template <const char* kName>
inline constexpr auto kCounters = [](auto io, auto& player, auto& counters, auto& sender) {
    // Here the sender does travel, so the reader gets the server's session number and not
    // `kClient`.
    io.Field("sender", sender);
    // With the name "condition" the slots are "condition0", "condition1" and onwards, each as 16
    // bits.
    NumberedFields(io, kName, counters, As<uint16_t>);
    SeatIndexField(io, "playerId", player);
};
// Named arrays, because a string literal cannot be a template argument for a `const char*`.
inline constexpr char kContractCounter[] = "condition";
inline constexpr char kEventCounter[] = "eventCounter";

/// Rewards travel as the bytes that the lobby made of them, which only the binary form can carry.
StorePtr& RawBytesOf(ISerializer& serializer);

inline constexpr Message kStatusMessage{StatusMessage, &IBattleClientApi::StatusMessage,
                                        [](auto io, auto& msg, auto& status) {
                                            // `msg` is the id of the request that the status
                                            // answers.
                                            io.Field("msg", msg);
                                            io.Field("status", status);
                                        }};
inline constexpr Message kWelcome{Welcome, &IBattleClientApi::Welcome,
                                  [](auto io, auto& matchSession, auto& serverSession, auto& myId, auto& battleKey,
                                     auto& level, auto& tier, auto& matchSetting, auto& wind, auto& allPlayers) {
                                      io.Field("MatchSession", matchSession);
                                      // The key goes before the session here, although the call
                                      // has them the other way round.
                                      io.Field("BattleKey", battleKey);
                                      io.Field("BattleSession", serverSession);
                                      io.Field("RoomId", myId);
                                      io.Field("Level", level);
                                      // The y component is left out: a wind of (3, 1, -2) reaches
                                      // the client as x 3 and z -2, without the 1.
                                      io.Field("wind_x", wind.x);
                                      io.Field("wind_z", wind.z);
                                      io.Field("Tier", tier);
                                      io.Field("", matchSetting);
                                      // Each player passes through `PlayerFields`, so the whole
                                      // list arrives under client ids.
                                      RecordList(io, "players", allPlayers,
                                                 [&](auto& player) { PlayerFields(io, player); });
                                  }};
inline constexpr Message kMobDeath{MobDeath, &IBattleClientApi::MobDeathEvent, [](auto io, auto& death, auto& sender) {
                                       VectorFields(io, kHitPointKeys, death.HitPoint);
                                       VectorFields(io, kHitDirectionKeys, death.HitDirection);
                                       io.Field("sender", sender);
                                       // Killer and victim travel as bare numbers, and both are
                                       // read as mobs of the client session.
                                       MobNumberField(io, "killerRoomId", death.Killer);
                                       // The hit part is converted to a byte for the wire and back
                                       // again on reading.
                                       io.Field("killedIn", death.HitPart, As<uint8_t>);
                                       MobNumberField(io, "victimRoomId", death.Victim);
                                       // The key says "flags", but the value is `FakeDeath` alone.
                                       // Peers look for the key, so it stays.
                                       io.Field("flags", death.FakeDeath);
                                   }};
inline constexpr Message kTakeRewards{TakeRewards, &IBattleClientApi::TakeRewards,
                                      [](auto io, auto& rewards, auto& playerId, auto& sender) {
                                          io.Field("sender", sender);
                                          io.Field("playerId", playerId);
                                          // Sixteen bits hold the size, so rewards must not exceed
                                          // 65535 bytes. When loading, `rewards` is only about to
                                          // be filled, and the field below replaces this first
                                          // value.
                                          uint16_t size = rewards.size();
                                          io.Field("size", size);
                                          if constexpr (decltype(io)::kLoading) {
                                              // The size has to be read first, as it says how many
                                              // bytes to take. The cursor then stands at the first
                                              // of them.
                                              const auto bytes = RawBytesOf(io.Serializer()).ReadBytes(size);
                                              rewards.assign(bytes.begin(), bytes.end());
                                          } else {
                                              RawBytesOf(io.Serializer()).WriteBytes(rewards);
                                          }
                                      }};
inline constexpr Message kTakeResults{TakeResults, &IBattleClientApi::TakeResults,
                                      [](auto io, auto& stats, auto& sender, auto& battleKey) {
                                          io.Field("sender", sender);
                                          io.Field("BattleKey", battleKey);
                                          io.Field("", stats);
                                          // The record keeps its id as a plain integer, so it is
                                          // wrapped, translated and unwrapped again. This must
                                          // come after the field that loads `stats`.
                                          if constexpr (decltype(io)::kLoading)
                                              stats.PlayerId = PlayerId::GetClientId(PlayerId(stats.PlayerId)).Raw();
                                      }};
inline constexpr Message kTakeKillStreaks{
    TakeKillStreaks, &IBattleClientApi::TakeKillStreaks,
    [](auto io, auto& player, auto& killStreaks, auto& bodyScore, auto& killSeries, auto& sender) {
        io.Field("sender", sender);
        // The flags travel as their underlying integer.
        io.Field("killStreaks", killStreaks.Value);
        io.Field("bodyScore", bodyScore);
        // The number within the session, in one byte, unlike the counters, which send the 16-bit
        // index among all seats.
        SeatNumberField(io, "playerId", player);
        io.Field("killSeries", killSeries);
    }};
// Differs from the event counters only in the key prefix and in the array that the call takes.
inline constexpr Message kTakeContractCounters{TakeContractCounters, &IBattleClientApi::TakeContractCounters,
                                               kCounters<kContractCounter>};
inline constexpr Message kTakeEventCounters{TakeEventCounters, &IBattleClientApi::TakeEventCounters,
                                            kCounters<kEventCounter>};
inline constexpr Message kSyncPlayer{SyncPlayer, &IBattleClientApi::SyncPlayer,
                                     [](auto io, auto& player, auto& sender) {
                                         io.Field("sender", sender);
                                         // Loads the player and moves its id to the client's form,
                                         // as for the players of a welcome.
                                         PlayerFields(io, player);
                                     }};
// Receiving this is handled by `Receive` itself, before the table is searched, because the latency
// must be set first. Sending takes just the id from here.
inline constexpr Message kPingInfo{PingInfo, &IBattleClientApi::PingInfo, NoBody()};
// `args` are the records, the time and the sender, in the order of the call, as `SnapshotFields`
// expects them. A lost snapshot is not sent again, as the channel is unreliable.
inline constexpr Message kSyncMobs{SyncMobs, &IBattleClientApi::SyncMobs,
                                   [](auto io, auto&... args) { SnapshotFields(io, "ModePlayTime", "mobs", args...); },
                                   EChannel::Unreliable};
// The same layout as for mobs, but the time has another key. The two keys are not interchangeable.
inline constexpr Message kSyncNpcs{SyncNpcs, &IBattleClientApi::SyncNpcs,
                                   [](auto io, auto&... args) { SnapshotFields(io, "time", "targets", args...); },
                                   EChannel::Unreliable};
inline constexpr Message kSyncGameMode{SyncGameMode, &IBattleClientApi::SyncGameMode,
                                       [](auto io, auto& mode, auto& sender) {
                                           // Loaded without a session, unlike mobs, NPCs and
                                           // shots.
                                           LoadedField(io, mode);
                                           FromOwnSession(io, sender);
                                       },
                                       EChannel::Unreliable};
// Carries one shot and its time; there is no list and no count, whatever the plural in the id
// suggests.
inline constexpr Message kSyncShots{SyncShots, &IBattleClientApi::SyncShot,
                                    [](auto io, auto& shot, auto& time, auto& sender) {
                                        io.Field("time", time);
                                        // The time stands before the shot, so it must be read
                                        // before `Load` takes over the serializer.
                                        LoadedField(io, shot, kClient);
                                        FromOwnSession(io, sender);
                                    },
                                    EChannel::Unreliable};
inline constexpr Message kInputNetLatencySync{InputNetLatencySync, &IBattleClientApi::InputNetLatencySync,
                                              [](auto io, auto& player, auto& realTimeOfInput, auto& sender) {
                                                  // The time is passed on as it was given; only the
                                                  // player's id changes form on the way.
                                                  io.Field("timeOfInput", realTimeOfInput);
                                                  SeatIndexField(io, "playerId", player);
                                                  io.Field("sender", sender);
                                              },
                                              EChannel::Unreliable};
inline constexpr Message kLog{Log, &IBattleClientApi::Log,
                              [](auto io, auto& name, auto& level, auto& totalKills, auto& totalDeaths,
                                 auto& totalShoots, auto& totalHits, auto& totalHeadShots, auto& logs, auto& sender) {
                                  // Taken from the first entry, or 0 for an empty log. When
                                  // loading, the local is filled by the field below and then
                                  // dropped, as the call has no argument for it; the read is still
                                  // needed to get past the field.
                                  float timeStart = logs.empty() ? 0 : logs[0].Data;  // which the reader has in logs
                                  io.Field("timeStart", timeStart);
                                  // The totals travel in another order than in the call: shots,
                                  // hits and head shots go before kills and deaths, and the name
                                  // comes last.
                                  io.Field("totalShots", totalShoots);
                                  io.Field("totalHits", totalHits);
                                  io.Field("totalHeadShots", totalHeadShots);
                                  io.Field("totalKills", totalKills);
                                  io.Field("totalDeaths", totalDeaths);
                                  io.Field("level", level);
                                  io.Field("name", name);
                                  if constexpr (decltype(io)::kLoading) {
                                      // The entries close the body, in the packed form that
                                      // `BotLog` alone knows. The loaded list replaces `logs`.
                                      logs = BotLog::LoadAll(io.Serializer());
                                  } else {
                                      BotLog::SaveAll(io.Serializer(), logs);
                                  }
                                  FromOwnSession(io, sender);
                              },
                              EChannel::Unreliable};

// `Receive` searches this tuple by id. An entry that is defined above but not listed here can be
// sent, yet a client would throw on it, unless `Receive` has a case for it. The entries are of
// different types, which is why this is a tuple and not an array.
inline constexpr std::tuple kAll{
    kStatusMessage,       kWelcome,    kMobDeath, kTakeRewards, kTakeResults, kTakeKillStreaks, kTakeContractCounters,
    kTakeEventCounters,   kSyncPlayer, kPingInfo, kSyncMobs,    kSyncNpcs,    kSyncGameMode,    kSyncShots,
    kInputNetLatencySync, kLog};

}  // namespace battle_protocol::battle_replies
