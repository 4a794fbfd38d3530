#pragma once

#include "gamedata/storage/battle_storage.h"

namespace gamedata {

/// The storage of offline play. All instances of a process share their records.
// Rooms and records are kept here as well: a desktop plays with no database server, its match maker runs in this
// process on this storage, and refusing the room operations would fail every private room there.
class BattleStorageRam final : public IBattleStorage {
public:
    static void SetMatch(const BattleData& data);

    std::optional<BattleData> GetMatchData(uint32_t sessionId) override;
    void SetMatchData(const BattleData& data) override { SetMatch(data); }
    BattleServers GetAllBattleServers() override;
    std::shared_ptr<BattleServerStat> GetOneBattleServer(const std::string& portCountry) override;
    Task<bool> SetOneBattleServer(std::string portCountry, std::shared_ptr<BattleServerStat> info) override;
    void ClearRoomData(uint32_t id) override;
    bool Contains(uint32_t id) override;

    std::optional<std::string> ReadRecord(const std::string& key) override;
    std::vector<std::optional<std::string>> ReadRecords(std::span<const std::string> keys) override;
    bool SwapRecord(const std::string& key, const std::optional<std::string>& expected,
                    const std::optional<std::string>& value, TimeSpan keep) override;
    bool SwapRecordAndMatch(const std::string& key, const std::optional<std::string>& expected,
                            const std::optional<std::string>& value, TimeSpan keep, const BattleData& match) override;

private:
    bool LoadRoom(uint32_t id, const Transfer& load) override;
    void SaveRoom(uint32_t id, const Transfer& save) override;
};

}  // namespace gamedata
