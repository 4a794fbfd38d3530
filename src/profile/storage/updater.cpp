#include "profile/storage/updater.h"

#include "framework/log/debug.h"
#include "profile/storage/profile_storage_disk.h"

namespace profile {

Task<> Updater::Update(uint64_t uid, int fromVersion) {
    if (fromVersion >= kProfileVersion) co_return;
    Debug::Log(Modules::Profile, "Profile of user {0} updating from {1} to {2}", uid, fromVersion, kProfileVersion);
    const PlayerProfile profile = co_await ReadVLast(uid, fromVersion);
    ProfileStorageDisk<> disk;
    co_await disk.SaveAll(profile);
}

Task<PlayerProfile> Updater::ReadV21_140(uint64_t uid, int version, int /*sliceTimerMult*/) {
    PlayerProfile profile = PlayerProfile::CreateEmpty(uid);
    if (version < kProfileVersion) {
        profile.SetupFreshProfile();
    } else {
        ProfileStorageDisk<> disk;
        co_await disk.Load(profile);
    }
    co_return profile;
}

}  // namespace profile
