#pragma once

#include <mutex>

#include "gamedata/layer.h"

struct redisContext;
struct redisReply;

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
    /// Throws RedisError for an error reply, naming the command.
    static RedisReply Read(const redisReply& raw, std::string_view command);

    std::optional<std::string> Text;  // none for nil
    int64_t Integer = 0;
    std::vector<std::string> Elements;               // nil reads as empty
    std::vector<std::optional<std::string>> Values;  // the same elements, none for nil
};

/// A Lua script that the server keeps by its digest, so that a call sends only that.
class RedisScript {
public:
    explicit RedisScript(std::string text) : _text(std::move(text)) {}

    const std::string& Text() const { return _text; }

private:
    friend class RedisClient;
    friend class RedisPipeline;

    std::string _text;
    std::string _digest;  // as the server named it when it was loaded; empty before
};

/// A blocking connection to one Redis database, for any thread. When the connection is lost, the command is
/// sent once more on a new one.
class RedisClient : Pinned {
public:
    using Context = std::unique_ptr<redisContext, void (*)(redisContext*)>;

    /// A blocking connection, signed in and on its database. Throws RedisError.
    static Context Open(const RedisAddress& address);

    /// Connects at once.
    explicit RedisClient(RedisAddress address);

    /// `Command({"SET", key, value})`. The arguments may hold any bytes.
    RedisReply Command(std::initializer_list<std::string_view> arguments);
    RedisReply Command(std::span<const std::string_view> arguments);
    /// Runs the script on those keys and arguments, and loads it first where the server does not know it yet.
    RedisReply Run(RedisScript& script, std::span<const std::string_view> keys,
                   std::span<const std::string_view> arguments);

private:
    RedisAddress _address;
    std::mutex _mutex;
    Context _context;
};

}  // namespace gamedata
