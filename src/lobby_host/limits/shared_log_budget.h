#pragma once

#include <functional>
#include <mutex>

#include "engine/log_budget.h"
#include "gamedata/storage/redis_client.h"
#include "lobby_host/layer.h"

namespace lobby_host {

/// The one log budget of every worker of every lobby host on the limits' Redis: so many lines a minute for the whole
/// deployment, however many clients send garbage, and a count of the rest that one of them writes at the next
/// minute's first line. A worker that has been refused asks again only in the next minute; while Redis cannot be
/// reached, each worker keeps to the same number of lines on its own.
class SharedLogBudget final : public ILogBudget, Pinned {
public:
    using Clock = std::function<int64_t()>;  // UTC seconds

    /// The deployment settings' name and default are in config/defaults.env.
    static int LinesPerMinuteFromDeployment();

    SharedLogBudget(RedisAddress redis, int linesPerMinute, Clock clock = {});

    Answer Spend(int64_t heldBackHere) override;

private:
    Answer SpendLocally(int64_t minute, int64_t heldBackHere);

    RedisAddress _address;
    int _linesPerMinute;
    Clock _clock;
    std::mutex _mutex;
    std::unique_ptr<RedisClient> _redis;  // opened at the first line
    RedisScript _spend;
    int64_t _refusedMinute = -1;  // in which the deployment's lines are spent, as far as this worker knows
    int64_t _localMinute = -1;
    int _localLines = 0;
    int64_t _heldBackLocally = 0;  // while Redis could not be reached
};

}  // namespace lobby_host
