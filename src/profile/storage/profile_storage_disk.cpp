#include "profile/storage/profile_storage_disk.h"

#include <mutex>

#include "engine/frame/runtime.h"
#include "engine/platform/files.h"
#include "framework/config/config_text_reader.h"
#include "framework/config/config_text_writer.h"
#include "framework/log/debug.h"
#include "gamedata/runtime/game_core.h"
#include "gamedata/storage/security.h"
#include "lobby_service/matches/score_item.h"
#include "profile/storage/updater.h"

namespace profile {
namespace {

struct ProfileFileWrites : WriteFailures {};

/// As long as it is: the container refuses one longer than it holds.
Bytes ProfileText(const PlayerProfile& profile) {
    ConfigTextWriter out;
    for (const EStore store : PlayerProfile::kFileOrder) profile.SaveSection(store, out);
    const std::string text = out.Text();
    return {text.begin(), text.end()};
}

/// The content of a profile file, opened for reading.
class ProfileFile {
public:
    explicit ProfileFile(Bytes text) : _text(std::move(text)) { _in.Read(_text); }

    int Version() { return ProfileStorageDisk::GetVersion(_in); }
    /// Works on a copy, so that a failure halfway changes nothing: a profile made of some stores from the file and
    /// the rest from before would be saved back as one that never was.
    PlayerProfile LoadOver(PlayerProfile profile) {
        for (const EStore store : PlayerProfile::kFileOrder) profile.LoadSection(store, _in);
        return profile;
    }

private:
    Bytes _text;
    ConfigTextReader _in;  // reads from `_text`
};

}  // namespace

std::string ProfileStorageDisk::GetUserFilePath() {
    return Files::Combine(GameCore::SaveDir(), "cache.cfg");
}

Bytes ProfileStorageDisk::Encode(const PlayerProfile& profile) {
    return Security::Secure(ProfileText(profile));
}

PlayerProfile ProfileStorageDisk::Decode(Bytes file) {
    return FromText(TextOf(std::move(file)));
}

Bytes ProfileStorageDisk::Text(const PlayerProfile& profile) {
    return ProfileText(profile);
}

Bytes ProfileStorageDisk::TextOf(Bytes file) {
    return Security::Unsecure(std::move(file));
}

PlayerProfile ProfileStorageDisk::FromText(Bytes text) {
    return ProfileFile(std::move(text)).LoadOver({});
}

int ProfileStorageDisk::GetVersion(ISerializer& serializer) {
    serializer.StartObject("Info");
    const int version = serializer.Has("Version") ? serializer.GetUInt16("Version") : -1;
    serializer.EndObject();
    return version;
}

Task<> ProfileStorageDisk::Load(PlayerProfile& profile, PublicId) {
    const std::string path = GetUserFilePath();
    if (!Files::Exists(path)) {
        Debug::Log("[ProfileStorageDisk] - Load: Storing new Profile");
        // A failed first write is reported once and the load goes on: failing it left a new player on a save folder
        // that can't be written without any game at all.
        co_return co_await SaveStore(EStore::Info, profile);
    }

    ProfileFile file(TextOf(Files::Read(path)));
    const int version = file.Version();
    if (version < 1 || version > kProfileVersion)
        Debug::LogError("[ProfileStorageDisk] - Incorrect version readed {0}", version);
    if (version < 1 || version >= kProfileVersion) {
        profile = file.LoadOver(profile);
        co_return;
    }

    Task<> update = Updater::Update(0, version);
    bool updated = false;
    try {
        co_await update;
        updated = true;
    } catch (const std::exception& failure) {
        Debug::LogError("[ProfileStorageDisk] - Updating profile failed: {0}", failure.what());
    }
    if (!updated) {
        profile = file.LoadOver(profile);
        co_return;
    }
    Debug::Log("[ProfileStorageDisk] - Profile updated succesfully");
    profile = ProfileFile(TextOf(Files::Read(path))).LoadOver(profile);
}

Task<> ProfileStorageDisk::Save(const PlayerProfile& profile) {
    Task<> write = WriteToFile(GetUserFilePath(), ProfileText(profile));
    co_await write;
}

Task<> ProfileStorageDisk::SaveStore(EStore, const PlayerProfile& profile) {
    // Of all the disk storages in the run, as they all write the one file.
    WriteFailures& failures = Service<ProfileFileWrites>();
    Task<> save = Save(profile);
    try {
        co_await save;
        failures.Succeeded();
    } catch (const FileError&) {
        failures.Failed("[ProfileStorageDisk] - Save");
    }
}

Task<> ProfileStorageDisk::WriteToFile(std::string path, std::span<const uint8_t> text) {
    const Bytes file = Security::Secure(text);
    {
        // One lock for every disk storage: the start-up load may write from a worker while the main loop saves.
        static std::mutex lock;
        const std::scoped_lock held(lock);
        // Files::Write replaces the file in one step: a process ended halfway through would otherwise lose it.
        Files::Write(path, file);
    }
    co_await Pause();
}

Task<bool> ProfileStorageDisk::IsUserExist(uint64_t) {
    co_return Files::Exists(GetUserFilePath());
}

Task<ScoreResult> ProfileStorageDisk::LoadScore(const PlayerProfile&, EntityType) {
    co_return ScoreResult();
}

void ProfileStorageDisk::LoadLeaderboard(EntityType) {
    throw std::logic_error("Loading a leaderboard is not implemented for the profile file");
}

void ProfileStorageDisk::RemoveLeaderboard(EntityType) {
    throw std::logic_error("Removing a leaderboard is not implemented for the profile file");
}

}  // namespace profile
