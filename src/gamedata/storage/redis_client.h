#pragma once

#include <mutex>

#include "gamedata/layer.h"

struct redisContext;

namespace gamedata {

/// The server cannot be reached, or it refused a command.
class RedisError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RedisAddress {
    /// Reads "host:port" or "host:port:database". Throws std::invalid_argument.
    static RedisAddress Parse(std::string_view location, int defaultDatabase = 0);

    std::string Host;
    uint16_t Port = 0;
    int Database = 0;
    std::string Password;
};

struct RedisReply {
    std::optional<std::string> Text;  // none for nil
    int64_t Integer = 0;
    std::vector<std::string> Elements;
};

/// A blocking connection to one Redis database, for any thread. When the connection is lost, the command is
/// sent once more on a new one.
class RedisClient : Pinned {
public:
    /// Connects at once.
    explicit RedisClient(RedisAddress address);

    /// `Command({"SET", key, value})`. The arguments may hold any bytes.
    RedisReply Command(std::initializer_list<std::string_view> arguments);

private:
    using Context = std::unique_ptr<redisContext, void (*)(redisContext*)>;

    Context Connect() const;

    RedisAddress _address;
    std::mutex _mutex;
    Context _context;
};

}  // namespace gamedata
