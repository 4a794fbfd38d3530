#pragma once

#include "gamedata/storage/redis_client.h"
#include "lobby_service/matchmaker/open_matches.h"

namespace lobby_service {

/// The public matches of all hosts, in the Redis of the battle storage. Each operation is one script: a seat is taken,
/// a match run and its battle record written in the same step, and only what changed is written.
class OpenMatchesRedis final : public IOpenMatches {
public:
    explicit OpenMatchesRedis(RedisClient& redis);

    std::optional<Seated> TakeSeat(const Seating& seating) override;
    void RunAfterCountdown(uint32_t sessionId) override;
    std::vector<Match> Listed(const std::string& listing) override;

private:
    RedisClient& _redis;
    RedisScript _takeSeat;
    RedisScript _run;
    RedisScript _list;
};

}  // namespace lobby_service
