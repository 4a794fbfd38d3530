#pragma once

#include "profile/stores/stored_form.h"

namespace profile {

/// The experience that offline battles may still grant, and when that pool is next refilled.
class SyncStore : public Loadable<SyncStore> {
public:
    void SetupFreshProfileState();
    /// Refills the pool, to just short of the next level.
    void Restore(uint32_t xpToNextLevel);
    void DebugResetTimer() {}

    bool IsHaveAnyAvaliableRewards() const { return OfflineModeXpPool != 0; }
    DateTime LastResetDate() const;
    DateTime GetNextResetTime() const;
    /// In whole seconds, never negative.
    TimeSpan GetTimeLeftToRewardReset() const;

    void Save(ISerializer& out) const;
    void Load(ISerializer& in);
    bool operator==(const SyncStore&) const = default;

    uint16_t Version = 0;
    uint32_t OfflineModeXpPool = 0;
    uint32_t LastResetDate_Hours = 0;  // since GameCore::UtcRefPoint

private:
    static void Fields(auto io, auto& self);
    void TakeResetRhythm();

    // From the design data, not stored.
    TimeSpan _resetTimeOffset;
    TimeSpan _resetTimePeriod;
};

}  // namespace profile
