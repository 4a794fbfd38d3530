/*
 * Lets many tasks share one non-blocking Redis connection without waiting for each other's
 * replies. Send appends a command to hiredis's output buffer and a Pending to the queue, and the
 * task then waits on that Pending. Each frame Pump reads what has arrived and matches replies to
 * the queue's front, so the queue and the bytes sent must stay in the same order. Any connection
 * failure ends in Break, which fails the whole queue and drops the context; the next Send opens a
 * new one.
 */
#include "gamedata/storage/redis_pipeline.h"

#include <fcntl.h>
#include <hiredis/hiredis.h>
#include <hiredis/sds.h>
#include <poll.h>

#include "engine/frame/runtime.h"
#include "engine/frame/time.h"
#include "engine/text/format.h"

namespace gamedata {
namespace {

constexpr int kSteppedPatienceMs = 5000;  // for a reply, on a stepped clock

/// The pipelines of this run, which the host's wait watches together.
struct Pipelines {
    // Borrowed pointers: Send adds a context once it is ready, and Break removes it before freeing
    // it.
    std::vector<const redisContext*> Open;
};

bool IsNoScript(const std::exception_ptr& error) {
    try {
        // Rethrowing is how the stored exception's type and text can be examined.
        std::rethrow_exception(error);
    } catch (const RedisError& refusal) {
        return std::string_view(refusal.what()).find("NOSCRIPT") != std::string_view::npos;
    } catch (...) {
        return false;
    }
}

}  // namespace

// Shared by the queue and the waiting task, so it outlives whichever lets go first. Once Done is
// true, either Reply or Error is set.
struct RedisPipeline::Pending {
    std::string Command;            // its name, for an error
    RedisScript* Script = nullptr;  // that it runs by digest
    RedisScript* Loads = nullptr;   // whose digest it asks for
    std::optional<RedisReply> Reply;
    std::exception_ptr Error;
    bool Done = false;
};

RedisPipeline::RedisPipeline(RedisAddress address) : _address(std::move(address)) {
    // A connection that fails here ends a start; later ones fail their commands alone.
    Send(std::array<std::string_view, 1>{"PING"}, nullptr, nullptr);
    FrameLoop::At(EPhase::Events).Connect(this, &RedisPipeline::Pump);
}

RedisPipeline::~RedisPipeline() {
    // Wakes the tasks still waiting, with an error. They hold their own Pending and no longer need
    // the pipeline.
    Break("The connection to Redis was closed");
}

Task<RedisReply> RedisPipeline::Command(std::span<const std::string_view> arguments) {
    // Send runs at once, while the argument views are still alive; only the reply is awaited.
    return Await(Send(arguments, nullptr, nullptr));
}

Task<RedisReply> RedisPipeline::Command(std::initializer_list<std::string_view> arguments) {
    return Command(std::span(arguments.begin(), arguments.size()));
}

Task<RedisReply> RedisPipeline::Run(RedisScript& script, std::span<const std::string_view> keys,
                                    std::span<const std::string_view> arguments) {
    const std::string keyCount = std::to_string(keys.size());
    const bool isKnown = !script._digest.empty();
    // EVAL and EVALSHA take the same arguments after the script or its digest, so the rest of the
    // call is built alike.
    std::vector<std::string_view> call{isKnown ? "EVALSHA" : "EVAL", isKnown ? script._digest : script._text, keyCount};
    call.insert(call.end(), keys.begin(), keys.end());
    call.insert(call.end(), arguments.begin(), arguments.end());
    std::shared_ptr<Pending> pending = Send(call, isKnown ? &script : nullptr, nullptr);
    // Redis keeps what EVAL ran; the load only tells the digest, once.
    if (!isKnown && std::ranges::none_of(_pending, [&](const auto& each) { return each->Loads == &script; })) {
        Send(std::array<std::string_view, 3>{"SCRIPT", "LOAD", script._text}, nullptr, &script);
    }
    return Await(std::move(pending));
}

std::shared_ptr<RedisPipeline::Pending> RedisPipeline::Send(std::span<const std::string_view> arguments,
                                                            RedisScript* script, RedisScript* loads) {
    if (!_context) {
        _context = RedisClient::Open(_address);
        // From here on nothing waits on the socket but the poll.
        const int flags = fcntl(_context->fd, F_GETFL);
        if (flags < 0 || fcntl(_context->fd, F_SETFL, flags | O_NONBLOCK) < 0) {
            // The context is not yet registered in Pipelines, so dropping it here leaves no stale
            // pointer.
            _context.reset();
            throw RedisError("A connection to Redis could not be made non-blocking");
        }
        // Tells hiredis that the socket no longer blocks, so that a read or write which would have
        // to wait counts as nothing done instead of an error.
        _context->flags &= ~REDIS_BLOCK;
        Service<Pipelines>().Open.push_back(_context.get());
    }
    std::vector<const char*> starts;
    std::vector<size_t> lengths;
    starts.reserve(arguments.size());
    lengths.reserve(arguments.size());
    for (const std::string_view argument : arguments) {
        starts.push_back(argument.empty() ? "" : argument.data());
        lengths.push_back(argument.size());
    }
    // Copies the arguments into the output buffer, which is why they need to live only for the
    // call. The Pending is queued only after this succeeds, or later replies would be matched to
    // the wrong commands.
    if (redisAppendCommandArgv(_context.get(), static_cast<int>(starts.size()), starts.data(), lengths.data()) !=
        REDIS_OK) {
        throw std::bad_alloc();
    }
    auto pending =
        std::make_shared<Pending>(Pending{.Command = std::string(arguments.front()), .Script = script, .Loads = loads});
    // Queued before the write, so that a Break there fails this command along with the others.
    _pending.push_back(pending);
    int isWritten = 0;
    // Bytes that the socket does not accept now stay in the buffer, and Exchange writes them
    // later.
    if (redisBufferWrite(_context.get(), &isWritten) != REDIS_OK) Break(_context->errstr);
    return pending;
}

Task<RedisReply> RedisPipeline::Await(std::shared_ptr<Pending> pending) {
    // The lambda refers to the parameter, which the coroutine keeps alive until it ends.
    co_await Wait([&] { return pending->Done; }, std::nullopt, {});
    if (pending->Error) std::rethrow_exception(pending->Error);
    // Moving is fine because each Pending is awaited by one task at most.
    co_return std::move(*pending->Reply);
}

void RedisPipeline::Pump() {
    Exchange();
    // Stepped frames take no time, so a test's frame waits for what it asked.
    while (Time::IsStepped() && _context && !_pending.empty()) {
        pollfd watch{.fd = _context->fd, .events = POLLIN, .revents = 0};
        // The limit applies to each wait and starts anew whenever something arrives.
        if (poll(&watch, 1, kSteppedPatienceMs) <= 0) return Break("Redis did not answer");
        Exchange();
    }
}

void RedisPipeline::Exchange() {
    if (!_context) return;
    int isWritten = 0;
    // Having nothing to read is no failure on this socket; a closed connection is.
    if (redisBufferWrite(_context.get(), &isWritten) != REDIS_OK || redisBufferRead(_context.get()) != REDIS_OK) {
        return Break(_context->errstr);
    }
    while (!_pending.empty()) {
        void* raw = nullptr;
        if (redisGetReplyFromReader(_context.get(), &raw) != REDIS_OK) return Break(_context->errstr);
        // No complete reply is left. A partial one stays in the reader until more bytes come.
        if (!raw) return;
        const std::unique_ptr<void, void (*)(void*)> owned(raw, freeReplyObject);
        const std::shared_ptr<Pending> pending = std::move(_pending.front());
        // Removed before the reply is read, so that a refusal, which throws, still uses up its
        // place in the queue.
        _pending.pop_front();
        try {
            pending->Reply = RedisReply::Read(*static_cast<const redisReply*>(raw), pending->Command);
            // A refused load throws above and leaves the digest empty, so a later Run asks again.
            if (pending->Loads) pending->Loads->_digest = pending->Reply->Text.value_or("");
        } catch (const std::exception&) {
            pending->Error = std::current_exception();
            // A server that restarted, or was emptied, has forgotten the script: the next call sends it whole.
            if (pending->Script && IsNoScript(pending->Error)) pending->Script->_digest.clear();
        }
        pending->Done = true;
    }
}

void RedisPipeline::Break(const std::string& reason) {
    const auto error =
        std::make_exception_ptr(RedisError(Format("Redis at {0}:{1}: {2}", _address.Host, _address.Port, reason)));
    // The queue is emptied first, then every command that was in it receives the same error.
    for (const std::shared_ptr<Pending>& pending : std::exchange(_pending, {})) {
        pending->Error = error;
        pending->Done = true;
    }
    // Must come before the reset, or WaitForReplies would follow a freed context.
    if (_context) std::erase(Service<Pipelines>().Open, _context.get());
    _context.reset();
}

void RedisPipeline::WaitForReplies(int other, std::chrono::milliseconds longest) {
    std::vector<pollfd> watches;
    for (const redisContext* context : Service<Pipelines>().Open) {
        // Writability is watched only while output is left over; an idle socket is nearly always
        // writable and would end the sleep at once.
        const bool isSending = sdslen(context->obuf) > 0;
        watches.push_back(
            {.fd = context->fd, .events = static_cast<short>(POLLIN | (isSending ? POLLOUT : 0)), .revents = 0});
    }
    if (other >= 0) watches.push_back({.fd = other, .events = POLLIN, .revents = 0});
    poll(watches.data(), watches.size(), static_cast<int>(longest.count()));
}

}  // namespace gamedata
