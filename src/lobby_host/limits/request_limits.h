#pragma once

#include "gamedata/ids/public_id.h"
#include "gamedata/storage/redis_pipeline.h"
#include "lobby_host/layer.h"

namespace lobby_host {

/// How many requests an address and an account may send in a short window, and how many accounts an address may
/// open in an hour. The counts live in Redis, so that every host counts the same, and each check is one round trip,
/// on a pipeline that the checks of many requests share.
/// They are worth nothing after a crash, so they may live in a Redis of their own that keeps nothing on disk: a
/// count there never waits for the main Redis's disk.
/// A request that is turned away is not counted: a client that keeps asking while over its limit gets in as soon as
/// the window has passed, and does not push its neighbours behind the same address over theirs.
class RequestLimits : Pinned {
public:
    /// The deployment settings' names and defaults are in config/defaults.env. A limit of 0 is none.
    struct Settings {
        int RequestsPerAddress = 0;
        int RequestsPerAccount = 0;
        int NewAccountsPerAddress = 0;
        int WindowSeconds = 10;  // for the requests; new accounts are counted by the hour

        static Settings FromDeployment();
    };

    /// The Redis named by LOBBY_LIMITS_LOCATION, with the main Redis's password; the main one when that is empty.
    static RedisAddress LocationFromDeployment(const RedisAddress& main);

    RequestLimits(RedisAddress redis, Settings settings);

    /// Counts a request from that address, and of that player once the session has named one. False when either
    /// is over its limit.
    Task<bool> Admit(std::string_view address, std::optional<PublicId> player);
    /// The same for an account that the address is about to open.
    Task<bool> AdmitNewAccount(std::string_view address);

    /// The part of an address that one client holds: all of an IPv4 address, the first 64 bits of an IPv6 one, as
    /// a home is given a whole such network.
    static std::string ClientPart(std::string_view address);

private:
    static Task<bool> IsAdmitted(Task<RedisReply> reply);

    RedisPipeline _redis;
    RedisScript _count;
    Settings _settings;
};

}  // namespace lobby_host
