#pragma once

// The profile keeps its moments as whole seconds since `GameCore::UtcRefPoint`.

#include "engine/math/math.h"
#include "gamedata/runtime/game_core.h"
#include "profile/layer.h"

namespace profile {

/// The hour (UTC) at which a new game day begins.
inline constexpr int kDailyResetHour = 4;

/// Truncated, and held within what a stamp can say.
inline uint32_t ToStamp(DateTime time) {
    const int64_t seconds = (time - GameCore::UtcRefPoint).Ticks() / TimeSpan::kTicksPerSecond;
    return static_cast<uint32_t>(std::clamp<int64_t>(seconds, 0, UINT32_MAX));
}

inline DateTime FromStamp(uint32_t stamp) {
    return GameCore::UtcRefPoint.AddSeconds(stamp);
}

/// The start of the game day after the one in which `time` falls.
inline DateTime NextDailyReset(DateTime time) {
    return time.Date().AddDays(time.Hour() < kDailyResetHour ? 0 : 1).AddHours(kDailyResetHour);
}

}  // namespace profile
