#include "gamedata/storage/battle_storage_ram.h"

#include "engine/frame/runtime.h"
#include "framework/log/debug.h"

namespace gamedata {

namespace {

struct RamRecords {
    std::map<uint32_t, BattleData> Matches;
    IBattleStorage::BattleServers Servers;
};

template <class Map>
std::optional<typename Map::mapped_type> CopyOf(const Map& records, const typename Map::key_type& key) {
    const auto found = records.find(key);
    return found == records.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace

void BattleStorageRam::SetMatch(const BattleData& data) {
    Debug::Log("[BattleStorageRam] - SetMatch: session {0}, match {1}", data.SessionId, data.MatchId());
    Service<RamRecords>().Matches[data.SessionId] = data;
}

std::optional<BattleData> BattleStorageRam::GetMatchData(uint32_t sessionId) {
    Debug::Log("[BattleStorageRam] - GetMatchData: {0}", sessionId);
    return CopyOf(Service<RamRecords>().Matches, sessionId);
}

IBattleStorage::BattleServers BattleStorageRam::GetAllBattleServers() {
    return Service<RamRecords>().Servers;
}

std::optional<BattleServerStat> BattleStorageRam::GetOneBattleServer(const std::string& portCountry) {
    return CopyOf(Service<RamRecords>().Servers, portCountry);
}

Task<bool> BattleStorageRam::SetOneBattleServer(std::string portCountry, BattleServerStat info) {
    Service<RamRecords>().Servers[portCountry] = std::move(info);
    co_return true;
}

void BattleStorageRam::ThrowNoRooms() {
    throw std::logic_error("Private rooms are not implemented in the memory storage");
}

}  // namespace gamedata
