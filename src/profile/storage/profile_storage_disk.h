#pragma once

#include "framework/config/config_serializer.h"
#include "profile/storage/profile_storage.h"

namespace lobby_service {
struct ScoreResult;
}

namespace profile {

/// One profile in one file of the save folder: the text that `TSerializer` writes, compressed and scrambled. The
/// client keeps its profile as configuration text. The file is read or replaced within the call; only the end of a
/// task that writes comes later.
template <class TSerializer = ConfigSerializer>
class ProfileStorageDisk final : public IProfileStorage {
public:
    /// The room for the profile's text; the file stores its length in 16 bits.
    static constexpr size_t kBufferSize = 65'536;

    static std::string GetUserFilePath();
    /// -1 when the text names none.
    static int GetVersion(ISerializer& serializer);

    /// Writes the given profile if there is no file yet (a failure to is logged, not thrown), and replaces a file of an
    /// older version by a fresh profile. A damaged file fails the task and leaves the profile as it was.
    Task<> Load(PlayerProfile& profile, PublicId pid = {}) override;
    /// Replaces the file in one step. A save that fails leaves the old file. The text is taken before the first wait.
    Task<> Save(const PlayerProfile& profile);
    Task<> SaveAll(const PlayerProfile& profile) { return Save(profile); }
    Task<> SaveTutorial(const PlayerProfile& profile) { return Save(profile); }
    /// The save that follows each change, which nobody awaits: a failure is logged, once until a save succeeds.
    Task<> SaveStore(EStore store, const PlayerProfile& profile) override;
    /// Writes the first `dataSize` bytes of `buffer` as a profile file; they are copied before the first wait.
    static Task<> WriteToFile(std::string path, std::span<const uint8_t> buffer, size_t dataSize);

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

private:
    /// Lets the serializer read a file's text.
    void ReadFile(const std::string& path);
    /// Works on a copy, so that a failure halfway changes nothing: a profile made of some stores from the file and the
    /// rest from before would be saved back as one that never was.
    PlayerProfile LoadOver(PlayerProfile profile);

    Bytes _buffer = Bytes(kBufferSize);
    TSerializer _serializer;
};

extern template class ProfileStorageDisk<ConfigSerializer>;

}  // namespace profile
