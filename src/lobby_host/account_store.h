#pragma once

#include "gamedata/storage/redis_client.h"
#include "gamedata/storage/redis_pipeline.h"
#include "lobby_host/decoded_profiles.h"
#include "lobby_host/layer.h"
#include "profile/storage/profile_storage.h"

namespace lobby_host {

/// Accounts, sessions, profiles and recent answers, all in Redis, so that any host may answer any request and a host
/// that dies loses nothing it acknowledged. Login keys and sessions are kept only as digests. A request reads what it
/// needs in one call and writes, if at all, in one more; a write that finds the profile changed since its read is
/// refused, and the request runs again on the newer profile. The calls of a request's own turn go on a pipeline, so
/// that many requests wait for Redis at once; the rarer ones, such as a sign-in, wait alone. Every call throws
/// RedisError when Redis is away.
class AccountStore final : public IProfileStorage {
public:
    /// An answer that is kept under `Key` for a while, for when its request comes again.
    struct Receipt {
        std::string Key;
        std::string Answer;
    };

    /// A player's profile as one request found it.
    struct Snapshot {
        std::optional<std::string> Stored;  // none for a player without a profile
        std::string Version;                // changes with each write of the profile
    };

    /// What a request of a signed-in player needs before it runs.
    struct Turn {
        PublicId Player;
        int Online = 0;  // players who asked within the last few minutes
        std::optional<std::string> EarlierAnswer;
        Snapshot Profile;  // not read when there is an earlier answer, or when it was not asked for
    };

    enum class ECommit : uint8_t { Done, Stale };

    /// The player of an id that signs in for the first time.
    struct NewAccount {
        PublicId Player;
        /// The profile that this call stored for the player, as a read would find it; none when another host made the
        /// account meanwhile.
        std::optional<PlayerProfile> Profile;
    };

    explicit AccountStore(RedisAddress address);

    /// The player who signs in with that id; none before the first time.
    std::optional<PublicId> FindAccount(const ConnectionId& id);
    /// The player who signs in with that id from now on: a new one, or the one that another host made meanwhile.
    NewAccount CreateAccount(const ConnectionId& id);
    std::string OpenSession(PublicId player);
    /// The player whose session it is; none for an unknown or expired one.
    Task<std::optional<PublicId>> PlayerOf(std::string session);
    /// Notes that the player is here now, and returns how many players were here in the last few minutes.
    int CountOnline(PublicId player);

    /// None for an unknown session. The receipt key is `prefix:player:suffix`.
    Task<std::optional<Turn>> Begin(const std::string& session, std::string_view receiptPrefix,
                                    std::string_view receiptSuffix, bool readProfile);
    /// The same for a player named by the battle server, whose receipt key is given whole.
    Task<Turn> BeginFor(PublicId player, const std::string& receiptKey);

    /// A stored profile as a request reads it: its own copy, and the profile as it was stored.
    struct Opened {
        PlayerProfile Profile;
        std::shared_ptr<const DecodedProfile> Before;
    };

    std::optional<PlayerProfile> Find(PublicId player);
    static PlayerProfile Decode(const std::string& stored);
    /// The player's profile in `stored`, decoded again only when this host has not lately decoded that same form.
    Opened Open(PublicId player, const std::string& stored);
    static std::string Encode(const PlayerProfile& profile);
    /// The stored form of a profile that was opened as `before`; none when it is the same, as after a request that
    /// changed nothing. (The stored forms themselves would differ, by the key of their container.)
    static std::optional<std::string> EncodeChanged(const PlayerProfile& profile, const DecodedProfile& before);
    /// Keeps the answer, and the profile where it differs from the snapshot; `Stale`, with nothing written, when the
    /// profile has been written since the snapshot was taken. A commit whose receipt is already there is `Done`, so
    /// that a commit repeated after a lost connection is not taken for a clash.
    Task<ECommit> Commit(PublicId player, const Snapshot& read, const std::string& profile, const Receipt& receipt);
    Task<> Keep(const Receipt& receipt);

    /// The next `Load` of that player takes this stored profile instead of reading it again.
    void Preload(PublicId player, std::optional<std::string> stored);
    Task<> Load(PlayerProfile& profile, PublicId pid) override;
    /// Does nothing: the host commits the whole profile once its request has run.
    Task<> SaveStore(EStore, const PlayerProfile&) override { co_return; }

    static std::string Digest(std::string_view credential);

private:
    std::optional<PublicId> ReadPlayer(const std::string& key);
    NewAccount CreateProfile();
    static Turn TurnOf(PublicId player, const RedisReply& reply, size_t first);
    static Task<std::optional<Turn>> ReadTurn(Task<RedisReply> reply);
    static Task<Turn> ReadTurnFor(PublicId player, Task<RedisReply> reply);
    static Task<ECommit> ReadCommit(Task<RedisReply> reply);

    RedisClient _redis;
    RedisPipeline _pipeline;
    std::optional<std::pair<PublicId, std::string>> _preloaded;
    DecodedProfiles _decoded;
    RedisScript _begin;
    RedisScript _beginFor;
    RedisScript _commit;
    RedisScript _online;
};

}  // namespace lobby_host
