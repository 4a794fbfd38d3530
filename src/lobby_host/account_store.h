#pragma once

#include "gamedata/storage/redis_client.h"
#include "lobby_host/layer.h"
#include "profile/storage/profile_storage.h"

namespace lobby_host {

/// Accounts, sessions, profiles and recent answers, all in Redis, so that a restarted host carries on where the last
/// one stopped. Login keys and sessions are kept only as digests. Every call throws RedisError when Redis is away.
class AccountStore final : public IProfileStorage {
public:
    /// An answer that is kept under `Key` for a while, for when its request comes again.
    struct Receipt {
        std::string Key;
        std::string Answer;
    };

    explicit AccountStore(RedisAddress address) : _redis(std::move(address)) {}

    /// The player who signs in with that id; a new one at the first time.
    PublicId FindOrCreate(const ConnectionId& id);
    /// The same, once `admit` has allowed the sign-in of the player found, or of a new one (nothing); nothing when it
    /// has not.
    std::optional<PublicId> FindOrCreate(const ConnectionId& id,
                                         const std::function<bool(std::optional<PublicId>)>& admit);
    std::string OpenSession(PublicId player);
    std::optional<PublicId> PlayerOf(const std::string& session);
    /// Notes that the player is here now, and returns how many players were here in the last few minutes.
    int CountOnline(PublicId player);

    std::optional<PlayerProfile> Find(PublicId player);
    std::optional<std::string> EarlierAnswer(const std::string& key);
    void Keep(const Receipt& receipt);
    /// Stores both or neither.
    void Commit(PublicId player, const PlayerProfile& profile, const Receipt& receipt);

    Task<> Load(PlayerProfile& profile, PublicId pid) override;
    /// Does nothing: the host commits the whole profile once its request has run.
    Task<> SaveStore(EStore, const PlayerProfile&) override { co_return; }

private:
    std::string Digest(std::string_view credential);
    std::optional<PublicId> ReadPlayer(const std::string& key);
    PublicId CreateProfile();

    RedisClient _redis;
};

}  // namespace lobby_host
