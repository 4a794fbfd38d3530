#pragma once

#include "gamedata/storage/battle_storage.h"
#include "gamedata/storage/game_storage_settings.h"
#include "gamedata/storage/redis_client.h"

namespace gamedata {

class RedisPipeline;

/// The storage that a lobby host and its battle servers share. Match and room records expire; failures throw.
class BattleStorageRedis final : public IBattleStorage {
public:
    /// Connects to the location of the storage settings, with the environment's password.
    BattleStorageRedis();
    ~BattleStorageRedis() override;

    const RedisDbSettings& Settings() const { return _settings; }
    /// For the records of the match maker that it changes in scripts of its own.
    RedisClient& Client() const { return *_redisClient; }
    /// The same, for the tasks of the game's thread, which wait for their replies side by side. Connects at its first
    /// use.
    RedisPipeline& Pipeline();

    std::optional<BattleData> GetMatchData(uint32_t sessionId) override;
    void SetMatchData(const BattleData& data) override;
    BattleServers GetAllBattleServers() override;
    std::shared_ptr<BattleServerStat> GetOneBattleServer(const std::string& portCountry) override;
    /// Writes on a worker, and answers whether the server is new to the storage.
    Task<bool> SetOneBattleServer(std::string portCountry, std::shared_ptr<BattleServerStat> info) override;
    void ClearRoomData(uint32_t id) override;
    bool Contains(uint32_t id) override;

    std::optional<std::string> ReadRecord(const std::string& key) override;
    std::vector<std::optional<std::string>> ReadRecords(std::span<const std::string> keys) override;
    bool SwapRecord(const std::string& key, const std::optional<std::string>& expected,
                    const std::optional<std::string>& value, TimeSpan keep) override;
    bool SwapRecordAndMatch(const std::string& key, const std::optional<std::string>& expected,
                            const std::optional<std::string>& value, TimeSpan keep, const BattleData& match) override;
    /// On the pipeline.
    Task<std::optional<std::string>> ReadRecordLater(std::string key) override;
    Task<bool> SwapRecordLater(std::string key, std::optional<std::string> expected, std::optional<std::string> value,
                               TimeSpan keep, std::optional<BattleData> match) override;

private:
    /// The keys and arguments of the swap script; the texts that they name must outlive it.
    class SwapCall;
    static Task<bool> IsSwapped(Task<RedisReply> pending);

    bool LoadRoom(uint32_t id, const Transfer& load) override;
    void SaveRoom(uint32_t id, const Transfer& save) override;

    std::shared_ptr<RedisClient> _redisClient;  // a write in flight keeps it alive
    std::unique_ptr<RedisScript> _swap;
    RedisDbSettings _settings;
    RedisAddress _address;
    std::unique_ptr<RedisPipeline> _pipeline;
};

}  // namespace gamedata
