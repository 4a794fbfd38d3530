#include "profile/storage/profile_storage_disk.h"

#include <mutex>

#include "engine/frame/runtime.h"
#include "engine/platform/files.h"
#include "framework/log/debug.h"
#include "gamedata/runtime/game_core.h"
#include "gamedata/storage/security.h"
#include "lobby_service/matches/score_item.h"
#include "profile/storage/updater.h"

namespace profile {
namespace {

struct ProfileFileWrites : WriteFailures {};

}  // namespace

template <class TSerializer>
std::string ProfileStorageDisk<TSerializer>::GetUserFilePath() {
    return Files::Combine(GameCore::SaveDir(), "cache.cfg");
}

template <class TSerializer>
int ProfileStorageDisk<TSerializer>::GetVersion(ISerializer& serializer) {
    serializer.StartObject("Info");
    const int version = serializer.Has("Version") ? serializer.GetUInt16("Version") : -1;
    serializer.EndObject();
    return version;
}

template <class TSerializer>
void ProfileStorageDisk<TSerializer>::ReadFile(const std::string& path) {
    _serializer.Read(Security::Unsecure(Files::Read(path)));
}

template <class TSerializer>
PlayerProfile ProfileStorageDisk<TSerializer>::LoadOver(PlayerProfile profile) {
    for (const EStore store : PlayerProfile::kFileOrder) profile.LoadSection(store, _serializer);
    return profile;
}

template <class TSerializer>
Task<> ProfileStorageDisk<TSerializer>::Load(PlayerProfile& profile, PublicId) {
    const std::string path = GetUserFilePath();
    if (!Files::Exists(path)) {
        Debug::Log("[ProfileStorageDisk] - Load: Storing new Profile");
        // A failed first write is reported once and the load goes on: failing it left a new player on a save folder
        // that can't be written without any game at all.
        co_return co_await SaveStore(EStore::Info, profile);
    }

    ReadFile(path);
    const int version = GetVersion(_serializer);
    if (version < 1 || version > kProfileVersion)
        Debug::LogError("[ProfileStorageDisk] - Incorrect version readed {0}", version);
    if (version < 1 || version >= kProfileVersion) {
        profile = LoadOver(profile);
        co_return;
    }

    Task<> update = Updater<TSerializer>::Update(0, version);
    bool updated = false;
    try {
        co_await update;
        updated = true;
    } catch (const std::exception& failure) {
        Debug::LogError("[ProfileStorageDisk] - Updating profile failed: {0}", failure.what());
    }
    if (updated) {
        Debug::Log("[ProfileStorageDisk] - Profile updated succesfully");
        ReadFile(path);
    }
    profile = LoadOver(profile);
}

template <class TSerializer>
Task<> ProfileStorageDisk<TSerializer>::Save(const PlayerProfile& profile) {
    _serializer.StartMessage(_buffer);
    for (const EStore store : PlayerProfile::kFileOrder) profile.SaveSection(store, _serializer);
    const int size = _serializer.WriteEnd(_buffer, false);
    Task<> write = WriteToFile(GetUserFilePath(), _buffer, static_cast<size_t>(size));
    co_await write;
}

template <class TSerializer>
Task<> ProfileStorageDisk<TSerializer>::SaveStore(EStore, const PlayerProfile& profile) {
    // A failed save is told once until one succeeds: on a full disk every save would add its line to a log that
    // grows on the same disk. Of all the disk storages in the run, as they all write the one file.
    WriteFailures& failures = Service<ProfileFileWrites>();
    Task<> save = Save(profile);
    try {
        co_await save;
        failures.Succeeded();
    } catch (const FileError&) {
        failures.Failed("[ProfileStorageDisk] - Save");
    }
}

template <class TSerializer>
Task<> ProfileStorageDisk<TSerializer>::WriteToFile(std::string path, std::span<const uint8_t> buffer,
                                                    size_t dataSize) {
    const Bytes file = Security::Secure(buffer.first(dataSize));
    {
        // One lock for every disk storage of this serializer: the start-up load may write from a worker while the
        // main loop saves.
        static std::mutex lock;
        const std::scoped_lock held(lock);
        // Files::Write replaces the file in one step: a process ended halfway through would otherwise lose it.
        Files::Write(path, file);
    }
    co_await Pause();
}

template <class TSerializer>
Task<bool> ProfileStorageDisk<TSerializer>::IsUserExist(uint64_t) {
    co_return Files::Exists(GetUserFilePath());
}

template <class TSerializer>
Task<ScoreResult> ProfileStorageDisk<TSerializer>::LoadScore(const PlayerProfile&, EntityType) {
    co_return ScoreResult();
}

template <class TSerializer>
void ProfileStorageDisk<TSerializer>::LoadLeaderboard(EntityType) {
    throw std::logic_error("Loading a leaderboard is not implemented for the profile file");
}

template <class TSerializer>
void ProfileStorageDisk<TSerializer>::RemoveLeaderboard(EntityType) {
    throw std::logic_error("Removing a leaderboard is not implemented for the profile file");
}

template class ProfileStorageDisk<ConfigSerializer>;

}  // namespace profile
