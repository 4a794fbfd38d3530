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

    static constexpr TimeSpan RoomKeep = TimeSpan::FromMinutes(10);  // after the last change

    /// The key of the room's record among the shared records.
    static std::string RoomKey(uint32_t id);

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
    /// Status records are shared objects: in memory every reader gets the one that was stored.
    using BattleServers = std::map<std::string, std::shared_ptr<BattleServerStat>>;

    /// Redis when the storage settings name the database, else memory.
    static std::unique_ptr<IBattleStorage> Create();

    virtual std::optional<BattleData> GetMatchData(uint32_t sessionId) = 0;
    virtual void SetMatchData(const BattleData& data) = 0;
    virtual BattleServers GetAllBattleServers() = 0;
    /// Null when no server stored a record under that text.
    virtual std::shared_ptr<BattleServerStat> GetOneBattleServer(const std::string& portCountry) = 0;
    virtual Task<bool> SetOneBattleServer(std::string portCountry, std::shared_ptr<BattleServerStat> info) = 0;

    // Records that the match makers of several hosts share, such as rooms, public matches and their listings. A
    // record changes only where it still holds what its writer read, so that no host overwrites another's change.
    virtual std::optional<std::string> ReadRecord(const std::string& key) = 0;
    /// In the order of the keys; none for each that is missing.
    virtual std::vector<std::optional<std::string>> ReadRecords(std::span<const std::string> keys) = 0;
    /// Writes `value` for `keep`, or removes the record for none, where the record still holds `expected` (none:
    /// where there is no record). False, with nothing written, where it does not.
    virtual bool SwapRecord(const std::string& key, const std::optional<std::string>& expected,
                            const std::optional<std::string>& value, TimeSpan keep) = 0;
    /// The same, and where the swap lands, the match record is stored in the same step.
    virtual bool SwapRecordAndMatch(const std::string& key, const std::optional<std::string>& expected,
                                    const std::optional<std::string>& value, TimeSpan keep,
                                    const BattleData& match) = 0;

    /// The same two as tasks, which a remote storage lets wait beside the others; here they are done at once.
    virtual Task<std::optional<std::string>> ReadRecordLater(std::string key) { co_return ReadRecord(key); }
    /// `SwapRecordAndMatch` where a match is given, else `SwapRecord`.
    virtual Task<bool> SwapRecordLater(std::string key, std::optional<std::string> expected,
                                       std::optional<std::string> value, TimeSpan keep,
                                       std::optional<BattleData> match) {
        co_return match ? SwapRecordAndMatch(key, expected, value, keep, *match)
                        : SwapRecord(key, expected, value, keep);
    }
};

}  // namespace gamedata
