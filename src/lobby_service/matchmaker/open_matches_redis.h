#pragma once

#include "gamedata/storage/redis_pipeline.h"
#include "lobby_service/matchmaker/open_matches.h"

namespace lobby_service {

/// The public matches of all hosts, in the Redis of the battle storage. Each operation is one script: a seat is taken,
/// a match run and its battle record written in the same step, and only what changed is written.
class OpenMatchesRedis final : public IOpenMatches {
public:
    explicit OpenMatchesRedis(RedisPipeline& redis);

    Task<std::optional<Seated>> TakeSeat(Seating seating) override;
    Task<> RunAfterCountdown(uint32_t sessionId) override;
    Task<std::vector<Match>> Listed(std::string listing) override;

private:
    static Task<std::optional<Seated>> ReadSeat(Task<RedisReply> pending);
    static Task<std::vector<Match>> ReadListing(Task<RedisReply> pending);

    RedisPipeline& _redis;
    RedisScript _takeSeat;
    RedisScript _run;
    RedisScript _list;
};

}  // namespace lobby_service
