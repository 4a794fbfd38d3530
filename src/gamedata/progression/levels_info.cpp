#include "gamedata/progression/levels_info.h"

#include "gamedata/design/clamped_at.h"

namespace gamedata {

namespace {

/// The step from level to level grows in whole thousands.
int64_t StepGrowth(int64_t step, int32_t percent) {
    constexpr int kGrain = 1000;
    return Truncate(std::round(static_cast<double>(step * percent) / (100 * kGrain))) * int64_t{kGrain};
}

}  // namespace

void LevelsInfo::RecomputeLevelsXp() const {
    // Steps and totals stop at the top of 32 bits: wrapping would make a steep curve's last levels cost less than none.
    const auto saturate = [](int64_t value) {
        return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    };
    std::vector<int32_t> totals{0, _level1Experience};
    int64_t step = _level1ExperienceChange;
    for (int level = 2; level <= LevelsCount; ++level) {
        step = saturate(step + StepGrowth(step, TierEntry((level - 1) / ETierExt::TierSize).XpMultiplier));
        totals.push_back(saturate(totals.back() + step));
    }
    _xpOfLevel = std::move(totals);
}

int LevelsInfo::GetExperience(int level) const {
    if (_xpOfLevel.empty()) RecomputeLevelsXp();
    return ClampedAt(_xpOfLevel, level);
}

uint8_t LevelsInfo::GetLevelByXp(uint32_t xp) const {
    uint8_t level = LevelsCount;
    while (level > 0 && std::cmp_greater(GetExperience(level), xp)) --level;
    return level;
}

const TierInfo& LevelsInfo::TierEntry(size_t index) const {
    return ClampedAt(_perTierXpMultipliers, static_cast<int64_t>(index));
}

}  // namespace gamedata
