/*
 * Keeps matches, server statuses and text records in three maps of one service object, so a record
 * set through one instance is read through any other. Rooms have no map of their own: they are
 * JSON texts among the general records, under their room key. Matches and texts are handed out as
 * copies, while a server status is handed out as the stored object itself. Nothing here expires.
 */
#include "gamedata/storage/battle_storage_ram.h"

#include "engine/frame/runtime.h"
#include "framework/log/debug.h"
#include "framework/serialization/json_serializer.h"

namespace gamedata {

namespace {

/// Shared by every storage of the run, as a service: process-wide state lives there.
struct RamRecords {
    std::map<uint32_t, BattleData> _matchDataStore;
    IBattleStorage::BattleServers _registeredBattles;
    std::map<std::string, std::string> Records;  // rooms among them, as JSON, so that a reader gets a copy
};

// Returns a copy, so a caller can keep or change the result without touching the map. For the
// server map the copy is of the pointer, and the status behind it stays shared.
template <class Map>
std::optional<typename Map::mapped_type> CopyOf(const Map& records, const typename Map::key_type& key) {
    const auto found = records.find(key);
    return found == records.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace

// Static, so a match can be stored without a storage instance; a second record for the same
// session replaces the first.
void BattleStorageRam::SetMatch(const BattleData& data) {
    Debug::Log("[BattleStorageRam] - SetMatch: session {0}, match {1}", data.SessionId, data.MatchId());
    Service<RamRecords>()._matchDataStore[data.SessionId] = data;
}

std::optional<BattleData> BattleStorageRam::GetMatchData(uint32_t sessionId) {
    Debug::Log("[BattleStorageRam] - GetMatchData: {0}", sessionId);
    return CopyOf(Service<RamRecords>()._matchDataStore, sessionId);
}

IBattleStorage::BattleServers BattleStorageRam::GetAllBattleServers() {
    return Service<RamRecords>()._registeredBattles;
}

std::shared_ptr<BattleServerStat> BattleStorageRam::GetOneBattleServer(const std::string& portCountry) {
    return CopyOf(Service<RamRecords>()._registeredBattles, portCountry).value_or(nullptr);
}

// Answers true for a replaced record as well as for a new one, and finishes without waiting.
Task<bool> BattleStorageRam::SetOneBattleServer(std::string portCountry, std::shared_ptr<BattleServerStat> info) {
    Service<RamRecords>()._registeredBattles[portCountry] = std::move(info);
    co_return true;
}

void BattleStorageRam::ClearRoomData(uint32_t id) {
    Service<RamRecords>().Records.erase(RoomKey(id));
}

bool BattleStorageRam::Contains(uint32_t id) {
    return Service<RamRecords>().Records.contains(RoomKey(id));
}

std::optional<std::string> BattleStorageRam::ReadRecord(const std::string& key) {
    return CopyOf(Service<RamRecords>().Records, key);
}

std::vector<std::optional<std::string>> BattleStorageRam::ReadRecords(std::span<const std::string> keys) {
    std::vector<std::optional<std::string>> records;
    for (const std::string& key : keys) records.push_back(ReadRecord(key));
    return records;
}

// None equals only none, so an expected none succeeds just where the key is missing, and an empty
// text still counts as a record. Texts are compared exactly: a writer must pass back what it read,
// not the same JSON formatted anew. `keep` has no effect here.
bool BattleStorageRam::SwapRecord(const std::string& key, const std::optional<std::string>& expected,
                                  const std::optional<std::string>& value, TimeSpan /*keep*/) {
    auto& records = Service<RamRecords>().Records;
    if (ReadRecord(key) != expected) return false;
    value ? void(records[key] = *value) : void(records.erase(key));
    return true;
}

// The swap goes first because it may refuse; the match is stored only once the record has changed.
bool BattleStorageRam::SwapRecordAndMatch(const std::string& key, const std::optional<std::string>& expected,
                                          const std::optional<std::string>& value, TimeSpan keep,
                                          const BattleData& match) {
    if (!SwapRecord(key, expected, value, keep)) return false;
    SetMatch(match);
    return true;
}

// `load` runs only when the room exists, so the caller's object is left untouched on false.
bool BattleStorageRam::LoadRoom(uint32_t id, const Transfer& load) {
    const std::optional<std::string> json = ReadRecord(RoomKey(id));
    if (!json) return false;
    JsonSerializer in;
    in.Read(*json);
    load(in);
    return true;
}

// Overwrites whatever the room held, without the comparison that `SwapRecord` makes.
void BattleStorageRam::SaveRoom(uint32_t id, const Transfer& save) {
    JsonSerializer out;
    save(out);
    Service<RamRecords>().Records[RoomKey(id)] = out.ToString(true);
}

}  // namespace gamedata
