#pragma once

#include <chrono>
#include <deque>

#include "engine/tasks/task.h"
#include "gamedata/storage/redis_client.h"

namespace gamedata {

/// A connection to one Redis database on which the tasks of the game's thread keep any number of commands in flight,
/// each task waiting for its own reply while the others go on. A command leaves at once; Redis answers in the order
/// of the calls, and the replies are read at the start of each frame (on a stepped clock the frame waits for them).
/// When the connection breaks, the commands in flight fail with RedisError and the next one connects again. A script
/// goes whole until Redis has named its digest, and by the digest after that.
class RedisPipeline final : public Trackable, Pinned {
public:
    /// Connects at once. Throws RedisError.
    explicit RedisPipeline(RedisAddress address);
    ~RedisPipeline() override;

    /// The arguments may hold any bytes, and need to live only for the call. What a command throws, RedisError when
    /// Redis is away or refuses it, comes from the wait.
    Task<RedisReply> Command(std::span<const std::string_view> arguments);
    Task<RedisReply> Command(std::initializer_list<std::string_view> arguments);
    Task<RedisReply> Run(RedisScript& script, std::span<const std::string_view> keys,
                         std::span<const std::string_view> arguments);

    /// Sleeps until a reply has come to any pipeline of this run, `other` (a descriptor, or -1) can be read, or
    /// `longest` has passed.
    static void WaitForReplies(int other, std::chrono::milliseconds longest);

private:
    struct Pending;

    std::shared_ptr<Pending> Send(std::span<const std::string_view> arguments, RedisScript* script, RedisScript* loads);
    static Task<RedisReply> Await(std::shared_ptr<Pending> pending);
    /// Sends what waits to be sent and completes the commands whose replies are in.
    void Pump();
    void Exchange();
    void Break(const std::string& reason);

    RedisAddress _address;
    RedisClient::Context _context{nullptr, nullptr};
    std::deque<std::shared_ptr<Pending>> _pending;  // in the order that they were sent
};

}  // namespace gamedata
