/*
 * Decides whether one more log line may be written, by counting the lines of the current UTC
 * minute in Redis. A script counts the line, refuses it beyond the limit, and hands the total held
 * back to the minute's first line. When the call to Redis throws, counters in memory decide
 * instead. One mutex covers all of this, the round trip included, so threads take turns.
 */
#include "lobby_host/limits/shared_log_budget.h"

#include "engine/frame/time.h"
#include "engine/platform/deployment.h"

namespace lobby_host {
namespace {

constexpr int kSecondsPerMinute = 60;
// Longer than the minute counted, so a counter cannot expire and start again within it.
constexpr int kKeptSeconds = 2 * kSecondsPerMinute;

/// KEYS[1] counts the lines of one minute and KEYS[2] those held back since the last count; ARGV[1] is the lines of a
/// minute and ARGV[2] what the caller held back. Answers whether the line may be written and, for the minute's
/// first line, the count that it is to write.
constexpr std::string_view kSpendScript = R"(
local heldBack = tonumber(ARGV[2])
if heldBack > 0 then redis.call('INCRBY', KEYS[2], heldBack) end
local used = redis.call('INCR', KEYS[1])
if used == 1 then redis.call('EXPIRE', KEYS[1], ARGV[3]) end
if used > tonumber(ARGV[1]) then
  redis.call('INCR', KEYS[2])
  return {0, 0}
end
local count = 0
if used == 1 then
  count = tonumber(redis.call('GET', KEYS[2]) or '0')
  redis.call('DEL', KEYS[2])
end
return {1, count})";

}  // namespace

int SharedLogBudget::LinesPerMinuteFromDeployment() {
    return Deployment::GetInt("LOBBY_LOG_LINES_PER_MINUTE");
}

SharedLogBudget::SharedLogBudget(RedisAddress redis, int linesPerMinute, Clock clock)
    : _address(std::move(redis)),
      _linesPerMinute(linesPerMinute),
      _clock(clock ? std::move(clock) : Clock([] { return Time::UtcMilliseconds() / 1000; })),
      _spend(std::string(kSpendScript)) {}

ILogBudget::Answer SharedLogBudget::Spend(int64_t heldBackHere) {
    const std::lock_guard lock(_mutex);
    const int64_t minute = _clock() / kSecondsPerMinute;
    if (minute == _refusedMinute) return {.MayWrite = false, .HeldBackToReport = 0};
    try {
        if (!_redis) _redis = std::make_unique<RedisClient>(_address);
        const std::string lines = std::to_string(_linesPerMinute);
        const std::string heldBack = std::to_string(heldBackHere + std::exchange(_heldBackLocally, 0));
        const std::string kept = std::to_string(kKeptSeconds);
        const std::string minuteKey = "log:lines:" + std::to_string(minute);
        // The second key belongs to no minute and gets no expiry, so its total lasts until some
        // later minute's first line takes it.
        const std::array<std::string_view, 2> keys{minuteKey, "log:held-back"};
        const std::array<std::string_view, 3> arguments{lines, heldBack, kept};
        const RedisReply reply = _redis->Run(_spend, keys, arguments);
        // A reply of any other shape counts as a refusal.
        const bool mayWrite = reply.Values.size() == 2 && reply.Values[0] == "1";
        if (!mayWrite) _refusedMinute = minute;
        return {.MayWrite = mayWrite, .HeldBackToReport = mayWrite ? std::stoll(reply.Values[1].value_or("0")) : 0};
    } catch (const std::exception&) {
        // Without a client, the next call opens a new connection, which is how the shared count is
        // taken up again.
        _redis.reset();
        return SpendLocally(minute, heldBackHere);
    }
}

// With a limit of 2, a minute's third line is refused and raises the held-back count to 1, which
// the next minute's first line reports and clears. A refusal here leaves _refusedMinute alone, so
// the next line still tries Redis.
ILogBudget::Answer SharedLogBudget::SpendLocally(int64_t minute, int64_t heldBackHere) {
    _heldBackLocally += heldBackHere;
    if (minute != _localMinute) _localMinute = minute, _localLines = 0;
    if (++_localLines > _linesPerMinute) {
        ++_heldBackLocally;
        return {.MayWrite = false, .HeldBackToReport = 0};
    }
    return {.MayWrite = true, .HeldBackToReport = _localLines == 1 ? std::exchange(_heldBackLocally, 0) : 0};
}

}  // namespace lobby_host
