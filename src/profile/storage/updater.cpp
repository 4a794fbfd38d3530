/*
 * Replaces an outdated profile file by making a fresh profile and saving it through a disk storage
 * of its own.
 */
#include "profile/storage/updater.h"

#include "framework/log/debug.h"
#include "profile/storage/profile_storage_disk.h"

namespace profile {

template <class TSerializer>
Task<> Updater<TSerializer>::Update(uint64_t uid, int fromVersion) {
    if (fromVersion >= kProfileVersion) co_return;
    Debug::Log(Modules::Profile, "Profile of user {0} updating from {1} to {2}", uid, fromVersion, kProfileVersion);
    const PlayerProfile profile = co_await ReadVLast(uid, fromVersion);
    ProfileStorageDisk<TSerializer> disk;
    // SaveAll lets a failed write throw, where SaveStore would only log it, so the awaiting loader
    // does not take the update for done.
    co_await disk.SaveAll(profile);
}

template <class TSerializer>
Task<PlayerProfile> Updater<TSerializer>::ReadV21_140(uint64_t uid, int version, int /*sliceTimerMult*/) {
    PlayerProfile profile = PlayerProfile::CreateEmpty(uid);
    // Update returns early for the current version, so a call from there takes the fresh branch.
    if (version < kProfileVersion) {
        profile.SetupFreshProfile();
    } else {
        ProfileStorageDisk<TSerializer> disk;
        co_await disk.Load(profile);
    }
    co_return profile;
}

template class Updater<ConfigSerializer>;

}  // namespace profile
