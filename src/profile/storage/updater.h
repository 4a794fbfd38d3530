#pragma once

#include "engine/tasks/task.h"
#include "framework/config/config_serializer.h"
#include "profile/player/player_profile.h"

namespace profile {

/// Brings the profile file to the current version. No older form is converted: it gives way to a fresh profile.
/// It reads and writes through disk storages of the loader's serializer type.
template <class TSerializer = ConfigSerializer>
class Updater {
public:
    static Task<> Update(uint64_t uid, int fromVersion);
    /// The entry to the chain of readers, one for each stored version.
    static Task<PlayerProfile> ReadVLast(uint64_t uid, int version) { return ReadV21_140(uid, version, 1); }
    /// The multiplier of the slice timers has no effect in this version.
    static Task<PlayerProfile> ReadV21_140(uint64_t uid, int version, int sliceTimerMult);
};

extern template class Updater<ConfigSerializer>;

}  // namespace profile
