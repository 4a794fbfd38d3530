#pragma once

#include "gamedata/layer.h"

namespace gamedata {

/// A band of player levels.
enum class ETier : uint8_t { None, D, C, B, A, S, Sp };

namespace ETierExt {

inline constexpr int TierSize = 20;
inline constexpr int kMaxLevel = 100;
/// The length of tables that are indexed by tier, `None` included.
inline constexpr int kTableSize = 7;

constexpr ETier FromLevel(uint8_t level) {
    return static_cast<ETier>(level / TierSize + 1);
}
constexpr uint8_t GetLevelInTier(uint8_t level) {
    return level % TierSize;
}
constexpr uint8_t GetFirstTierLevel(ETier tier) {
    return static_cast<uint8_t>(std::max(1, TierSize * (static_cast<int>(tier) - 1)));
}
constexpr uint8_t GetLastTierLevel(ETier tier) {
    return static_cast<uint8_t>(std::min(kMaxLevel, TierSize * static_cast<int>(tier) - 1));
}
/// Rich text for display.
std::string ToNiceString(ETier tier);

}  // namespace ETierExt
}  // namespace gamedata
