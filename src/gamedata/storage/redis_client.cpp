/*
 * Talks to Redis over one blocking hiredis connection that threads share under a mutex. A command
 * is packed into pointer and length arrays, sent, and its raw reply copied into a RedisReply
 * before hiredis frees it. Two kinds of failure are kept apart: a broken connection yields no
 * reply and leads to one reconnect, while a refusal by the server throws and is not sent again.
 * Scripts run on top of this by digest.
 */
#include "gamedata/storage/redis_client.h"

#include <csignal>

#include <hiredis/hiredis.h>

#include "engine/text/format.h"
#include "engine/text/parse.h"
#include "engine/text/strings.h"

namespace gamedata {

namespace {

// Bounds the connecting, and afterwards each wait on the socket.
constexpr timeval kRedisTimeout{.tv_sec = 5, .tv_usec = 0};

std::string TextOf(const redisReply& reply) {
    // Built from the length, so zero bytes inside a value survive. Nil and integer replies carry
    // no string and give an empty one.
    return reply.str ? std::string(reply.str, reply.len) : std::string();
}

/// None when the connection broke.
std::optional<RedisReply> Exchange(redisContext& context, std::span<const std::string_view> arguments) {
    std::vector<const char*> starts;
    std::vector<size_t> lengths;
    for (const std::string_view argument : arguments) {
        // An empty view may hold a null pointer, so it is replaced by a valid one with length 0.
        starts.push_back(argument.empty() ? "" : argument.data());
        lengths.push_back(argument.size());
    }
    // The owner frees the reply even when Read throws.
    const std::unique_ptr<void, void (*)(void*)> answer(
        redisCommandArgv(&context, static_cast<int>(starts.size()), starts.data(), lengths.data()), freeReplyObject);
    if (!answer) return std::nullopt;

    return RedisReply::Read(*static_cast<const redisReply*>(answer.get()), arguments.front());
}

}  // namespace

RedisReply RedisReply::Read(const redisReply& raw, std::string_view command) {
    if (raw.type == REDIS_REPLY_ERROR) throw RedisError(Format("Redis refused {0}: {1}", command, TextOf(raw)));
    RedisReply reply{.Integer = raw.integer};
    if (raw.type == REDIS_REPLY_STRING || raw.type == REDIS_REPLY_STATUS) reply.Text = TextOf(raw);
    // An array of "a", nil and 7 gives Elements "a", "", "" and Values "a", none, "7": only Values
    // tells nil from an empty string and carries integers.
    for (const redisReply* element : std::span(raw.element, raw.elements)) {
        reply.Elements.push_back(TextOf(*element));
        if (element->type == REDIS_REPLY_NIL) {
            reply.Values.emplace_back();
        } else if (element->type == REDIS_REPLY_INTEGER) {
            reply.Values.emplace_back(std::to_string(element->integer));
        } else {
            reply.Values.emplace_back(reply.Elements.back());
        }
    }
    return reply;
}

RedisAddress RedisAddress::Parse(std::string_view location, int defaultDatabase) {
    // "localhost:6379:2" gives port 6379 and database 2; without the third piece the default
    // database is used. Empty pieces are dropped, so ":6379" leaves one piece and is refused.
    const std::vector<std::string> pieces = Split(location, ':', ESplit::SkipEmpty);
    if (pieces.size() < 2) throw std::invalid_argument(Format("\"{0}\" is not host:port", location));
    return {.Host = pieces[0],
            .Port = engine::Parse<uint16_t>(pieces[1]),
            .Database = pieces.size() > 2 ? engine::Parse<int>(pieces[2]) : defaultDatabase};
}

// Open reads the member, because the parameter has been moved from by then; this needs _address to
// stay declared before _context.
RedisClient::RedisClient(RedisAddress address) : _address(std::move(address)), _context(Open(_address)) {
    std::signal(SIGPIPE, SIG_IGN);  // hiredis writes without MSG_NOSIGNAL, and a lost server must not end the process
}

RedisReply RedisClient::Command(std::initializer_list<std::string_view> arguments) {
    return Command(std::span(arguments.begin(), arguments.size()));
}

RedisReply RedisClient::Run(RedisScript& script, std::span<const std::string_view> keys,
                            std::span<const std::string_view> arguments) {
    const std::string keyCount = std::to_string(keys.size());
    // The views point into keyCount and the script, so both must outlive the call. The count tells
    // Redis where the keys end and the arguments begin.
    std::vector<std::string_view> call{"EVALSHA", "", keyCount};
    call.insert(call.end(), keys.begin(), keys.end());
    call.insert(call.end(), arguments.begin(), arguments.end());
    // A server that restarted, or was emptied, has forgotten the script.
    for (int attempt = 0;; ++attempt) {
        if (script._digest.empty()) script._digest = Command({"SCRIPT", "LOAD", script._text}).Text.value_or("");
        // Set on each pass, because a reload replaces the string that the view pointed into.
        call[1] = script._digest;
        try {
            return Command(call);
        } catch (const RedisError& error) {
            // Only a first NOSCRIPT leads to a reload; a second one, or another refusal, goes to
            // the caller.
            if (attempt > 0 || std::string_view(error.what()).find("NOSCRIPT") == std::string_view::npos) throw;
            script._digest.clear();
        }
    }
}

RedisReply RedisClient::Command(std::span<const std::string_view> arguments) {
    // Held across sending, reading and reconnecting, so that no thread can take the reply meant
    // for another.
    const std::scoped_lock lock(_mutex);
    if (_context->err == 0) {
        if (std::optional<RedisReply> reply = Exchange(*_context, arguments)) return std::move(*reply);
    }
    // A connection that the server has closed shows only when it is used, so the command gets one fresh try.
    _context = Open(_address);
    if (std::optional<RedisReply> reply = Exchange(*_context, arguments)) return std::move(*reply);
    throw RedisError(Format("Redis at {0}:{1}: {2}", _address.Host, _address.Port, _context->errstr));
}

RedisClient::Context RedisClient::Open(const RedisAddress& address) {
    Context context(redisConnectWithTimeout(address.Host.c_str(), address.Port, kRedisTimeout), redisFree);
    // hiredis returns null only when memory runs out; a failed connection comes back as a context
    // with err set.
    if (!context) throw std::bad_alloc();
    // The steps stop at the first failure. AUTH goes before SELECT, which a server with a password
    // refuses until the client has signed in.
    const bool ready =
        context->err == 0 && redisSetTimeout(context.get(), kRedisTimeout) == REDIS_OK &&
        (address.Password.empty() || Exchange(*context, std::array<std::string_view, 2>{"AUTH", address.Password})) &&
        Exchange(*context, std::array<std::string_view, 2>{"SELECT", std::to_string(address.Database)});
    if (!ready) throw RedisError(Format("Redis at {0}:{1}: {2}", address.Host, address.Port, context->errstr));
    return context;
}

}  // namespace gamedata
