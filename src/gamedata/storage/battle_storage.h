#pragma once

#include "engine/tasks/task.h"
#include "framework/serialization/serializer_interface.h"
#include "gamedata/records/battle_data.h"
#include "gamedata/storage/battle_server_stat.h"

namespace gamedata {

/// Keeps the private rooms by their ids.
class IPrivateMatches {
public:
    virtual ~IPrivateMatches() = default;

    /// Loads the stored room into `match`; false when there is none.
    bool TryGetRoomData(uint32_t id, IQuarnSerializable auto& match) {
        return LoadRoom(id, [&](ISerializer& in) { match.Load(in); });
    }
    void SetRoomData(uint32_t id, const IQuarnSerializable auto& match) {
        SaveRoom(id, [&](ISerializer& out) { match.Save(out); });
    }
    virtual void ClearRoomData(uint32_t id) = 0;
    virtual bool Contains(uint32_t id) = 0;

protected:
    using Transfer = std::function<void(ISerializer&)>;

    virtual bool LoadRoom(uint32_t id, const Transfer& load) = 0;
    virtual void SaveRoom(uint32_t id, const Transfer& save) = 0;
};

/// Where the match maker and the battle servers meet: match records by session, and the servers' status records by
/// "port:country".
class IBattleStorage : public IPrivateMatches {
public:
    using BattleServers = std::map<std::string, BattleServerStat>;

    /// Redis when the storage settings name the database, else memory.
    static std::unique_ptr<IBattleStorage> Create();

    virtual std::optional<BattleData> GetMatchData(uint32_t sessionId) = 0;
    virtual void SetMatchData(const BattleData& data) = 0;
    virtual BattleServers GetAllBattleServers() = 0;
    virtual std::optional<BattleServerStat> GetOneBattleServer(const std::string& portCountry) = 0;
    virtual Task<bool> SetOneBattleServer(std::string portCountry, BattleServerStat info) = 0;
};

}  // namespace gamedata
