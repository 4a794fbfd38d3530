/*
 * Keeps the battle records in Redis: each match under its bare session number, each room or shared
 * record as text under its key, and all server statuses in one hash. Plain calls go through the
 * client and return once the reply is there; the `Later` calls go through a pipeline that is
 * created on demand. Both ways of swapping build their script call with `SwapCall`, so the
 * script's argument order is kept in one place. Match expiry follows the state of the match,
 * whichever path writes it.
 */
#include "gamedata/storage/battle_storage_redis.h"

#include "engine/log.h"
#include "engine/math/math.h"
#include "framework/log/debug.h"
#include "framework/serialization/json_serializer.h"
#include "gamedata/storage/redis_client.h"
#include "gamedata/storage/redis_pipeline.h"

namespace gamedata {

namespace {

// A single hash with a field for each "port:country". The writes here give it no expiry, so a
// status can outlast its server, and its time stamp has to tell whether it is current.
constexpr std::string_view kServersKey = "BattleServersStats";
// For a started match this is added to the time left: a match that ends in 5 minutes is kept for
// 7.
constexpr TimeSpan kKeepAfterMatchEnd = TimeSpan::FromMinutes(2);
constexpr TimeSpan kKeepUnstartedMatch = TimeSpan::FromMinutes(60);

// KEYS[1] the record; ARGV: '1' when one is expected, the expected text, '1' to write, the text, seconds to keep.
// With KEYS[2], a match record: ARGV[6] its text, ARGV[7] its seconds to keep.
constexpr std::string_view kSwap = R"(
local current = redis.call('GET', KEYS[1])
if ARGV[1] == '1' then
    if current ~= ARGV[2] then return 0 end
elseif current then
    return 0
end
if ARGV[3] == '1' then
    redis.call('SET', KEYS[1], ARGV[4], 'EX', ARGV[5])
else
    redis.call('DEL', KEYS[1])
end
if KEYS[2] then redis.call('SET', KEYS[2], ARGV[6], 'EX', ARGV[7]) end
return 1
)";

/// Redis refuses an expiry that is not positive.
std::string ExpirySeconds(TimeSpan span) {
    // Rounds up, so a record is not dropped early: 90.5 s becomes 91. The floor of 1 covers a
    // match that ended 3 minutes ago, whose span is -3 + 2 = -1 minute.
    return std::to_string(std::max(1, CeilToInt(span.TotalSeconds())));
}

std::shared_ptr<BattleServerStat> ParsedStat(const std::string& json) {
    return std::make_shared<BattleServerStat>(BattleServerStat::FromJson(json));
}

/// As long as the battle server may need it.
TimeSpan KeepOf(const BattleData& data) {
    // Worked out anew at each write, so storing a match again after its start replaces the hour of
    // an unstarted one.
    return data.IsMatchStarted() ? data.MatchEndTime() - DateTime::UtcNow() + kKeepAfterMatchEnd : kKeepUnstartedMatch;
}

}  // namespace

BattleStorageRedis::BattleStorageRedis() {
    const StorageSetting storage = GameStorageSettings::BattleStorage();
    Debug::Log("[BattleStorageRedis] - Create Redis Client: {0}", storage.Location());
    RedisAddress address = RedisAddress::Parse(storage.Location(), storage.DbIndex());
    address.Password = Environment::Current().BattleStoragePass;
    // Logs the host, port and database only; the password is already in `address` here and must
    // stay out of the log.
    Debug::Log("[BattleStorageRedis] - connection options: ip:{0} port:{1} db:{2}", address.Host, address.Port,
               address.Database);
    _settings.BattleDb = address.Database;
    // Copied before the move below, which gives the original to the client; the pipeline later
    // connects with this copy.
    _address = address;
    _redisClient = std::make_shared<RedisClient>(std::move(address));
    _swap = std::make_unique<RedisScript>(std::string(kSwap));
}

// Defined here, where `RedisPipeline` is a complete type: the header only declares it, and
// `unique_ptr` needs the whole type to delete it.
BattleStorageRedis::~BattleStorageRedis() = default;

RedisPipeline& BattleStorageRedis::Pipeline() {
    if (!_pipeline) _pipeline = std::make_unique<RedisPipeline>(_address);
    return *_pipeline;
}

std::optional<BattleData> BattleStorageRedis::GetMatchData(uint32_t sessionId) {
    Debug::Log("[BattleStorageRedis] - GetMatchData: Try to get session {0}", sessionId);
    const std::optional<std::string> json = _redisClient->Command({"GET", std::to_string(sessionId)}).Text;
    if (!json) return std::nullopt;
    // The record holds each player's keys, which no log holds.
    if (Debug::IsOn(Modules::Undefined, LogType::Trace)) {
        // The mask is applied only when tracing is on, which spares other runs the work on the
        // whole text.
        Debug::Log("[BattleStorageRedis] - GetMatchData: {0} \n[Json]\n{1}", sessionId,
                   JsonSerializer::MaskSecrets(*json));
    }
    JsonSerializer in;
    in.Read(*json);
    BattleData data;
    data.Load(in);
    return data;
}

void BattleStorageRedis::SetMatchData(const BattleData& data) {
    const std::string json = QuarnSerializableJsonExtensions::ToJson(data);
    // SET with EX replaces text and expiry together, so the record never stands without a time
    // limit.
    _redisClient->Command({"SET", std::to_string(data.SessionId), json, "EX", ExpirySeconds(KeepOf(data))});
    if (Debug::IsOn(Modules::Undefined, LogType::Trace)) {
        Debug::Log("[BattleStorageRedis] - SetMatchData: {0} \n[Json]\n{1}", data.SessionId,
                   JsonSerializer::MaskSecrets(json));
    }
}

IBattleStorage::BattleServers BattleStorageRedis::GetAllBattleServers() {
    const std::vector<std::string> pairs = _redisClient->Command({"HGETALL", kServersKey}).Elements;
    BattleServers servers;
    // The reply alternates field and value, as in "a", its JSON, "b", its JSON, hence the step of
    // 2. The bound `i + 1` keeps a field without a value from being read past the end.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) servers[pairs[i]] = ParsedStat(pairs[i + 1]);
    return servers;
}

std::shared_ptr<BattleServerStat> BattleStorageRedis::GetOneBattleServer(const std::string& portCountry) {
    // A missing field and an empty text both end as null, so the parser never gets an empty text.
    const std::string json = _redisClient->Command({"HGET", kServersKey, portCountry}).Text.value_or("");
    return json.empty() ? nullptr : ParsedStat(json);
}

Task<bool> BattleStorageRedis::SetOneBattleServer(std::string portCountry, std::shared_ptr<BattleServerStat> info) {
    bool isNew = false;
    // The JSON is made before the work is handed over, so the worker never reads the shared status
    // object. The lambda holds its own pointer to the client, while `isNew` and `portCountry` stay
    // in this coroutine's frame during the wait.
    co_await RunOnWorker([&, client = _redisClient, json = info->ToJson()] {
        // HSET answers with the number of fields it added: 1 for a new server, 0 where an old
        // status was overwritten.
        isNew = client->Command({"HSET", kServersKey, portCountry, json}).Integer != 0;
    });
    co_return isNew;
}

void BattleStorageRedis::ClearRoomData(uint32_t id) {
    _redisClient->Command({"DEL", RoomKey(id)});
}

bool BattleStorageRedis::Contains(uint32_t id) {
    return _redisClient->Command({"EXISTS", RoomKey(id)}).Integer != 0;
}

std::optional<std::string> BattleStorageRedis::ReadRecord(const std::string& key) {
    return _redisClient->Command({"GET", key}).Text;
}

std::vector<std::optional<std::string>> BattleStorageRedis::ReadRecords(std::span<const std::string> keys) {
    // Redis rejects MGET without keys, so an empty request is answered here.
    if (keys.empty()) return {};
    std::vector<std::string_view> command{"MGET"};
    // The command holds views of the caller's strings, not copies; they need to last only until
    // the call below returns.
    command.insert(command.end(), keys.begin(), keys.end());
    return _redisClient->Command(command).Values;
}

// Pinned because its views point into its own strings: a copied or moved object would still name
// the old ones.
class BattleStorageRedis::SwapCall : Pinned {
public:
    SwapCall(const std::string& key, const std::optional<std::string>& expected,
             const std::optional<std::string>& value, TimeSpan keep, const BattleData* match)
        : _seconds(ExpirySeconds(keep)) {
        Keys = {key};
        // The "1" and "0" flags tell an empty text from none. To create a record "x" for ten
        // minutes, the arguments are "0", "", "1", "x", "600". The order must match the ARGV
        // numbers in the script.
        Arguments = {expected ? "1" : "0", expected ? *expected : std::string_view(), value ? "1" : "0",
                     value ? *value : std::string_view(), _seconds};
        if (!match) return;
        _matchKey = std::to_string(match->SessionId);
        _matchText = QuarnSerializableJsonExtensions::ToJson(*match);
        _matchSeconds = ExpirySeconds(KeepOf(*match));
        // The strings must have their final text before views of them are taken; assigning to them
        // afterwards could leave the views dangling. The second key is what makes the script store
        // the match.
        Keys.push_back(_matchKey);
        Arguments.insert(Arguments.end(), {_matchText, _matchSeconds});
    }

    std::vector<std::string_view> Keys;
    std::vector<std::string_view> Arguments;

private:
    std::string _seconds;
    std::string _matchKey;
    std::string _matchText;
    std::string _matchSeconds;
};

// Redis runs a script as one atomic step, so no other client can write between the comparison and
// the change. The script answers 1 when it wrote and 0 when the record differed.
bool BattleStorageRedis::SwapRecord(const std::string& key, const std::optional<std::string>& expected,
                                    const std::optional<std::string>& value, TimeSpan keep) {
    const SwapCall call(key, expected, value, keep, nullptr);
    return _redisClient->Run(*_swap, call.Keys, call.Arguments).Integer == 1;
}

// Record and match are written by the same script run, so no reader sees the new record without
// its match.
bool BattleStorageRedis::SwapRecordAndMatch(const std::string& key, const std::optional<std::string>& expected,
                                            const std::optional<std::string>& value, TimeSpan keep,
                                            const BattleData& match) {
    const SwapCall call(key, expected, value, keep, &match);
    return _redisClient->Run(*_swap, call.Keys, call.Arguments).Integer == 1;
}

Task<std::optional<std::string>> BattleStorageRedis::ReadRecordLater(std::string key) {
    co_return (co_await Pipeline().Command({"GET", key})).Text;
}

Task<bool> BattleStorageRedis::SwapRecordLater(std::string key, std::optional<std::string> expected,
                                               std::optional<std::string> value, TimeSpan keep,
                                               std::optional<BattleData> match) {
    // The pointer aims at the match inside the parameter; without a match it is null and the call
    // becomes a plain swap.
    const SwapCall call(key, expected, value, keep, match ? &*match : nullptr);
    return IsSwapped(Pipeline().Run(*_swap, call.Keys, call.Arguments));
}

// The awaiting half of `SwapRecordLater`, which is itself no coroutine and hands over the reply
// still pending.
Task<bool> BattleStorageRedis::IsSwapped(Task<RedisReply> pending) {
    co_return (co_await pending).Integer == 1;
}

bool BattleStorageRedis::LoadRoom(uint32_t id, const Transfer& load) {
    const std::optional<std::string> json = _redisClient->Command({"GET", RoomKey(id)}).Text;
    if (!json) return false;
    JsonSerializer in;
    in.Read(*json);
    load(in);
    return true;
}

// Writes without comparing, so the last save wins. Each save starts the room's ten minutes afresh,
// while loading does not extend them.
void BattleStorageRedis::SaveRoom(uint32_t id, const Transfer& save) {
    JsonSerializer out;
    save(out);
    _redisClient->Command({"SET", RoomKey(id), out.ToString(true), "EX", ExpirySeconds(RoomKeep)});
}

}  // namespace gamedata
