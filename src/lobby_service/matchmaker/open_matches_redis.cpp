#include "lobby_service/matchmaker/open_matches_redis.h"

#include <nlohmann/json.hpp>

#include "engine/math/math.h"
#include "framework/serialization/json_serializer.h"
#include "framework/util/unix_time.h"
#include "gamedata/runtime/game_core.h"

namespace lobby_service {
namespace {

// A public match is the hash "OpenMatch_{id}": what taking a seat decides on (State; Start, Close and End in Unix
// seconds, 0 until set; Seats; Duration in seconds; Pool; Players, their ids in order of arrival), the texts that the
// match maker made of it when it was opened (Record, the match with no players; Battle, its battle record with no
// players and no end time), and for each player its seat (Seat_{id}, a battle player record) and, once it was told
// where to connect, Sent_{id}. The battle record under the session id is written whole, as the battle server reads
// it. A pool holds the id of its current match, a listing the region's pools in the order they first appeared. The
// pools are the store's `_publicMatches`, the match hashes its `_publicMatchesById`, which a new id must not be found
// in. The match keys are found in the pool, so Redis must not be a cluster.
//
// ARGV of every script: the time now in Unix seconds, the game's epoch in Unix seconds, the entry time-out in seconds.
constexpr std::string_view kLibrary = R"(
local now = tonumber(ARGV[1])

local function match_key(id)
    return 'OpenMatch_' .. id
end

local function load(id)
    local f = redis.call('HMGET', match_key(id), 'State', 'Start', 'Close', 'End', 'Seats', 'Duration', 'Pool',
        'Players')
    if not f[1] then return nil end
    local m = {id = id, state = tonumber(f[1]), start = tonumber(f[2]), close = tonumber(f[3]),
        finish = tonumber(f[4]), seats = tonumber(f[5]), duration = tonumber(f[6]), pool = f[7], players = {}}
    for each in string.gmatch(f[8], '[^,]+') do m.players[#m.players + 1] = each end
    return m
end

local function has(m, player)
    for _, each in ipairs(m.players) do
        if each == player then return true end
    end
    return false
end

-- Entry closes a while after the start, and a started match ends.
local function may_enter(m)
    return (m.state == 0 or m.close > now) and not (m.state >= 2 and now > m.finish)
end

local function countdown_over(m)
    return m.state ~= 1 or m.start - now < 1
end

local function store_battle(m)
    local key = match_key(m.id)
    local entries = {'"Count":' .. #m.players}
    for i, player in ipairs(m.players) do
        entries[#entries + 1] = string.format('"player_%02d":', i - 1) .. redis.call('HGET', key, 'Seat_' .. player)
    end
    local battle = redis.call('HGET', key, 'Battle')
    local text = string.sub(battle, 1, -2) .. ',"MatchEndTime":' .. string.format('%d', m.finish - tonumber(ARGV[2]))
        .. ',"Players":{' .. table.concat(entries, ',') .. '}}'
    redis.call('SET', m.id, text, 'EX', math.max(1, math.ceil(m.finish - now) + 120))
end

local function run(m)
    m.state = 2
    m.start = math.floor(now)
    m.close = m.start + tonumber(ARGV[3])
    m.finish = m.start + m.duration
    redis.call('HSET', match_key(m.id), 'State', m.state, 'Start', m.start, 'Close', m.close, 'End', m.finish)
    store_battle(m)
end
)";

// KEYS: the player's seat, the pool, the region's listing. ARGV from 4: the player, its seat, '1' when it may be sent
// to a battle, then the opening: id, record, battle record, seats, duration, state, start, close, end; then the
// seconds to keep a match, the seconds to keep a listing, the most listed, the players that launch a match, and the
// request, which a match keeps for each player (Request_{id}) where it took or changed the player's seat.
// Returns nothing when the opening's id is taken, else {id, record, state, start, close, end, the player's seat,
// '1' when it was sent, '1' when the opening was opened}.
constexpr std::string_view kTakeSeat = R"(
local player, pool, keep, request = ARGV[4], KEYS[2], ARGV[16], ARGV[20]
local function is_open(m)
    return m and m.pool == pool and may_enter(m)
end

local chosen, is_new_seat, opened = nil, true, false
-- A player's own seat is kept even in a full match: asking again must not seat it a second time elsewhere.
local own = redis.call('GET', KEYS[1])
if own then
    local m = load(own)
    -- Who was sent to its battle and asks again has left it, and the battle server would turn it away; but the
    -- request that sent it may come again, when its answer was lost.
    if is_open(m) and has(m, player) then
        local f = redis.call('HMGET', match_key(own), 'Sent_' .. player, 'Request_' .. player)
        if not f[1] or (request ~= '' and f[2] == request) then chosen, is_new_seat = m, false end
    end
end
if not chosen then
    for _, id in ipairs(redis.call('LRANGE', pool, 0, -1)) do
        local m = load(id)
        if not is_open(m) or #m.players >= m.seats then
            redis.call('LREM', pool, 0, id)
        elseif not chosen and not has(m, player) then
            chosen = m
        end
    end
end
if not chosen then
    local id = ARGV[7]
    if redis.call('EXISTS', match_key(id)) == 1 or redis.call('EXISTS', id) == 1 then return false end
    chosen = {id = id, seats = tonumber(ARGV[10]), duration = tonumber(ARGV[11]), state = tonumber(ARGV[12]),
        start = tonumber(ARGV[13]), close = tonumber(ARGV[14]), finish = tonumber(ARGV[15]), pool = pool,
        players = {}}
    redis.call('HSET', match_key(id), 'Record', ARGV[8], 'Battle', ARGV[9], 'Seats', ARGV[10], 'Duration', ARGV[11],
        'State', ARGV[12], 'Start', ARGV[13], 'Close', ARGV[14], 'End', ARGV[15], 'Pool', pool, 'Players', '')
    redis.call('DEL', pool)
    redis.call('RPUSH', pool, id)
    if not redis.call('LPOS', KEYS[3], pool) then
        redis.call('RPUSH', KEYS[3], pool)
        redis.call('LTRIM', KEYS[3], -tonumber(ARGV[18]), -1)
    end
    redis.call('EXPIRE', KEYS[3], ARGV[17])
    opened = true
end

local key = match_key(chosen.id)
local changed = is_new_seat
if is_new_seat then
    chosen.players[#chosen.players + 1] = player
    redis.call('HSET', key, 'Players', table.concat(chosen.players, ','), 'Seat_' .. player, ARGV[5],
        'Request_' .. player, request)
    redis.call('SET', KEYS[1], chosen.id, 'EX', keep)
end
-- A player seated in a running match goes into its battle record: the server admits only the players it names.
if chosen.state >= 2 then
    if is_new_seat then store_battle(chosen) end
elseif countdown_over(chosen) or #chosen.players >= tonumber(ARGV[19]) then
    run(chosen)
    changed = true
end
local sent = redis.call('HEXISTS', key, 'Sent_' .. player) == 1
if not sent and ARGV[6] == '1' and countdown_over(chosen) then
    sent = true
    redis.call('HSET', key, 'Sent_' .. player, '1', 'Request_' .. player, request)
    changed = true
end
if changed then
    redis.call('EXPIRE', key, keep)
    redis.call('EXPIRE', pool, keep)
end
return {chosen.id, redis.call('HGET', key, 'Record'), tostring(chosen.state), tostring(chosen.start),
    tostring(chosen.close), tostring(chosen.finish), redis.call('HGET', key, 'Seat_' .. player), sent and '1' or '0',
    opened and '1' or '0'}
)";

// ARGV from 4: the match's id, the seconds to keep it.
constexpr std::string_view kRun = R"(
local m = load(ARGV[4])
if m and m.state < 2 then
    run(m)
    redis.call('EXPIRE', match_key(m.id), ARGV[5])
end
return 1
)";

// KEYS: the listing. Returns for each listed match that may be entered: id, record, state, start, close, end, the
// number of its players, and their seats.
constexpr std::string_view kList = R"(
local out = {}
for _, pool in ipairs(redis.call('LRANGE', KEYS[1], 0, -1)) do
    local id = redis.call('LINDEX', pool, 0)
    local m = id and load(id)
    if m and may_enter(m) then
        local f = redis.call('HMGET', match_key(id), 'Record')
        for _, each in ipairs({id, f[1], m.state, m.start, m.close, m.finish, #m.players}) do
            out[#out + 1] = tostring(each)
        end
        for _, player in ipairs(m.players) do
            out[#out + 1] = redis.call('HGET', match_key(id), 'Seat_' .. player)
        end
    end
end
return out
)";

std::string Script(std::string_view entry) {
    return std::string(kLibrary) + std::string(entry);
}

std::string SecondsOf(TimeSpan span) {
    return std::to_string(std::max(1, CeilToInt(span.TotalSeconds())));
}

std::string UnixSecondsOf(DateTime time) {
    return std::to_string(UnixDateTimeUtc(time).UnixSeconds);
}

DateTime TimeOf(const std::string& unixSeconds) {
    return DateTime::FromUnixSeconds(static_cast<double>(std::stoll(unixSeconds)));
}

/// What every script is given first.
std::vector<std::string> Clock() {
    const double now = (DateTime::UtcNow() - DateTime::UnixEpoch()).TotalSeconds();
    return {std::to_string(now), std::to_string(GameCore::UtcRefPoint.ToUnixSeconds()),
            std::to_string(GameCore::Info().Matches().EnterMatchTimeOut())};
}

std::vector<std::string_view> Views(const std::vector<std::string>& texts) {
    return {texts.begin(), texts.end()};
}

template <class Record>
Record Parsed(const std::string& text) {
    JsonSerializer in;
    in.Read(text);
    Record record;
    record.Load(in);
    return record;
}

/// The battle record without what changes once the match runs, which the scripts add.
std::string BattleWithoutPlayers(const BattleData& battle) {
    JsonSerializer out;
    battle.Save(out);
    nlohmann::ordered_json root = out.Root();
    root.erase("MatchEndTime");
    root.erase("Players");
    return root.dump();
}

/// The match from its record and the state and times kept beside it; the players are added by the caller.
Match Restored(std::span<const std::optional<std::string>> fields) {
    const auto text = [&](size_t index) { return fields[index].value_or("0"); };
    auto match = Parsed<Match>(fields[1].value_or("{}"));
    match.Restore(static_cast<EMatchState>(std::stoi(text(2))), TimeOf(text(3)), TimeOf(text(4)), TimeOf(text(5)));
    return match;
}

}  // namespace

OpenMatchesRedis::OpenMatchesRedis(RedisPipeline& redis)
    : _redis(redis), _takeSeat(Script(kTakeSeat)), _run(Script(kRun)), _list(Script(kList)) {}

Task<std::optional<IOpenMatches::Seated>> OpenMatchesRedis::TakeSeat(Seating seating) {
    const Match& opening = seating.Opening;
    const std::string seatKey = Format("PublicSeat_{0}", seating.Player.Raw());
    const std::array<std::string_view, 3> keys{seatKey, seating.Pool, seating.Listing};
    std::vector<std::string> arguments = Clock();
    arguments.insert(arguments.end(),
                     {std::to_string(seating.Player.Raw()), QuarnSerializableJsonExtensions::ToJson(seating.Seat),
                      seating.MaySend ? "1" : "0", std::to_string(opening.SessionId),
                      QuarnSerializableJsonExtensions::ToJson(opening), BattleWithoutPlayers(opening.GetBattleData()),
                      std::to_string(opening.TotalPlayersCount),
                      std::to_string(static_cast<int64_t>(opening.Duration.TotalSeconds())),
                      std::to_string(static_cast<int>(opening.State)), UnixSecondsOf(opening.SessionStartTime),
                      UnixSecondsOf(opening.SessionCloseTime), UnixSecondsOf(opening.SessionEndTime),
                      SecondsOf(kKeepMatch), SecondsOf(kKeepListing), std::to_string(kMostListed),
                      std::to_string(kPlayersToLaunch), std::string(seating.Request)});
    // What the seating names is read here, before the wait.
    return ReadSeat(_redis.Run(_takeSeat, keys, Views(arguments)));
}

Task<std::optional<IOpenMatches::Seated>> OpenMatchesRedis::ReadSeat(Task<RedisReply> pending) {
    const RedisReply reply = co_await pending;
    constexpr size_t kFields = 9;
    if (reply.Values.empty()) co_return std::nullopt;
    if (reply.Values.size() != kFields || !reply.Values[6])
        throw RedisError("Redis answered a seat in a shape of its own");
    Seated seated{Restored(reply.Values), reply.Values[8] == "1"};
    seated.Seen.AddPlayer(Parsed<BattlePlayerData>(*reply.Values[6]));
    co_return seated;
}

Task<> OpenMatchesRedis::RunAfterCountdown(uint32_t sessionId) {
    std::vector<std::string> arguments = Clock();
    arguments.insert(arguments.end(), {std::to_string(sessionId), SecondsOf(kKeepMatch)});
    static_cast<void>(co_await _redis.Run(_run, {}, Views(arguments)));
}

Task<std::vector<Match>> OpenMatchesRedis::Listed(std::string listing) {
    const std::array<std::string_view, 1> keys{listing};
    const std::vector<std::string> arguments = Clock();
    return ReadListing(_redis.Run(_list, keys, Views(arguments)));
}

Task<std::vector<Match>> OpenMatchesRedis::ReadListing(Task<RedisReply> pending) {
    const std::vector<std::optional<std::string>> values = (co_await pending).Values;
    constexpr size_t kFields = 7;
    std::vector<Match> matches;
    for (size_t first = 0; first + kFields <= values.size();) {
        const auto fields = std::span(values).subspan(first, kFields);
        Match match = Restored(fields);
        const size_t players = std::stoul(fields[kFields - 1].value_or("0"));
        if (first + kFields + players > values.size())
            throw RedisError("Redis answered a listing in a shape of its own");
        for (size_t i = 0; i < players; ++i)
            match.AddPlayer(Parsed<BattlePlayerData>(values[first + kFields + i].value_or("{}")));
        matches.push_back(std::move(match));
        first += kFields + players;
    }
    co_return matches;
}

}  // namespace lobby_service
