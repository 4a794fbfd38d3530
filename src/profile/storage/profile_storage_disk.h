#pragma once

#include "profile/storage/profile_storage.h"

namespace lobby_service {
struct ScoreResult;
}

namespace profile {

/// One profile in one file of the save folder: configuration text, compressed and scrambled.
/// The file is read or replaced within the call; only the end of a task that writes comes later.
class ProfileStorageDisk final : public IProfileStorage {
public:
    static std::string GetUserFilePath();
    /// The file's content for a profile. Throws when it would not fit the format's 64 KiB.
    static Bytes Encode(const PlayerProfile& profile);
    /// The profile in a file's content, whatever its version. Throws when it is damaged.
    static PlayerProfile Decode(Bytes file);
    /// The configuration text that Encode puts in the container. Two encodings of one profile differ in the
    /// container's key, but their texts are equal.
    static Bytes Text(const PlayerProfile& profile);
    /// The text in a file's content. Throws when it is damaged.
    static Bytes TextOf(Bytes file);
    /// The profile in a text, as Decode reads it.
    static PlayerProfile FromText(Bytes text);
    /// -1 when the text names none.
    static int GetVersion(ISerializer& serializer);

    /// Writes the given profile if there is no file yet (a failure to is logged, not thrown), and replaces a file of an
    /// older version by a fresh profile. A damaged file fails the task and leaves the profile as it was.
    Task<> Load(PlayerProfile& profile, PublicId pid = {}) override;
    /// Replaces the file in one step. A save that fails leaves the old file.
    Task<> Save(const PlayerProfile& profile);
    Task<> SaveAll(const PlayerProfile& profile) { return Save(profile); }
    Task<> SaveTutorial(const PlayerProfile& profile) { return Save(profile); }
    /// The save that follows each change, which nobody awaits: a failure is logged, once until a save succeeds.
    Task<> SaveStore(EStore store, const PlayerProfile& profile) override;
    static Task<> WriteToFile(std::string path, std::span<const uint8_t> text);

    // The file is the only user, and it holds no scores.
    Task<bool> IsUserExist(uint64_t uid);
    Task<bool> TryCreateUser(uint64_t /*uid*/, ConnectionId) { co_return true; }
    Task<ScoreResult> LoadScore(const PlayerProfile& profile, EntityType match);
    Task<> SaveScore(const PlayerProfile&, EntityType /*match*/, int /*score*/, int /*kills*/, int /*deaths*/) {
        co_return;
    }
    Task<bool> IsLeaderboardPresent(EntityType /*match*/) { co_return false; }
    [[noreturn]] void LoadLeaderboard(EntityType match);
    [[noreturn]] void RemoveLeaderboard(EntityType match);
};

}  // namespace profile
