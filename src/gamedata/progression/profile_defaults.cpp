/*
 * Replaces an offline reward reset period of zero with 6 hours.
 */
#include "gamedata/progression/profile_defaults.h"

namespace gamedata {

void OfflineRewardInfo::OnValidate() {
    constexpr int32_t kFallbackPeriod = 6;
    if (OfflineRewardResetPeriod == 0) OfflineRewardResetPeriod = kFallbackPeriod;
}

}  // namespace gamedata
