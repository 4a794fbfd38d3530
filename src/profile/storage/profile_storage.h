#pragma once

#include "engine/tasks/task.h"
#include "gamedata/ids/public_id.h"
#include "profile/player/player_profile.h"

namespace profile {

/// Where profiles are kept. A save must take what it needs of the profile before it first waits.
class IProfileStorage {
public:
    virtual ~IProfileStorage() = default;

    /// The profile must outlive the task.
    virtual Task<> Load(PlayerProfile& profile, PublicId pid) = 0;
    /// That store of the profile has changed.
    virtual Task<> SaveStore(EStore store, const PlayerProfile& profile) = 0;
    virtual Task<std::optional<PlayerProfile>> GetUserProfile(ConnectionId) { co_return std::nullopt; }
    virtual Task<> RemoveUser(uint64_t /*uid*/) { co_return; }

    Task<> SaveInfo(const PlayerProfile& profile) { return SaveStore(EStore::Info, profile); }
    Task<> SaveStats(const PlayerProfile& profile) { return SaveStore(EStore::Stats, profile); }
    Task<> SaveResources(const PlayerProfile& profile) { return SaveStore(EStore::Resources, profile); }
    Task<> SaveLoot(const PlayerProfile& profile) { return SaveStore(EStore::Loot, profile); }
    Task<> SaveSync(const PlayerProfile& profile) { return SaveStore(EStore::Sync, profile); }
    Task<> SaveArsenal(const PlayerProfile& profile) { return SaveStore(EStore::Arsenal, profile); }
    Task<> SaveCharacters(const PlayerProfile& profile) { return SaveStore(EStore::Characters, profile); }
    Task<> SaveQuests(const PlayerProfile& profile) { return SaveStore(EStore::Quests, profile); }
    Task<> SaveMatches(const PlayerProfile& profile) { return SaveStore(EStore::Matches, profile); }
    Task<> SaveFriends(const PlayerProfile& profile) { return SaveStore(EStore::Friends, profile); }

protected:
    /// Paces those who await their saves.
    static Task<> Pause() {
        constexpr float kSeconds = 0.1f;
        co_await DelayUnscaled(kSeconds);
    }
};

/// Keeps nothing. The local host uses it, since the client writes what is synced to it.
class ProfileStorageNull final : public IProfileStorage {
public:
    Task<> Load(PlayerProfile&, PublicId) override { return Pause(); }
    Task<> Load(PlayerProfile&, uint64_t /*uid*/) { return Pause(); }
    Task<> SaveStore(EStore, const PlayerProfile&) override { return Pause(); }
    Task<> SaveTutorial(const PlayerProfile&) { return Pause(); }
    Task<std::optional<uint64_t>> GetUserIdBySocialLink(ConnectionId) { co_return 0; }
};

/// For a host that keeps its profiles in a database shared with others.
struct MongoDbSettings {
    std::string Prefix;
};

}  // namespace profile
