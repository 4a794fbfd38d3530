/*
 * Evaluates bot decision weights and looks up damage limits by tier or player level.
 */
#include "gamedata/world/bot_info.h"

#include "gamedata/design/clamped_at.h"

namespace gamedata {

float StepWeight::Evaluate(float value) const {
    if (value < StartInput) return StartWeight;
    if (value > FinishInput) return FinishWeight;
    // With inputs 0.5 to 0.7 and weights 1 to 0, a value of 0.6 gives 0.5.
    return MathUtils::Lerp(StartWeight, FinishWeight, MathUtils::InverseLerp(StartInput, FinishInput, value));
}

const BrainSettings& BotInfo::FreshBrain() {
    static const BrainSettings kFresh;
    return kFresh;
}

// The index counts from zero: 0 gives `_tier1SvdDamage`, 6 the last, and 7 or more throws.
Vec2 BotProgressionInfo::GetSvdDamagePercentFor(uint8_t tier) const {
    return std::array{_tier1SvdDamage, _tier2SvdDamage, _tier3SvdDamage, _tier4SvdDamage,
                      _tier5SvdDamage, _tier6SvdDamage, _tier7SvdDamage}
        .at(tier);
}

uint16_t BotProgressionInfo::GetMaxDamage(int level) const {
    // Level 12 / 5 selects entry 2; levels past the table use the last entry.
    return ClampedAt(BotLimit, level / BotLimitLevelTier).MaxDamage;
}

void BotProgressionInfo::OnValidate() {
    constexpr uint16_t kFirstMaxDamage = 50;
    BotLimit.resize(kLimitCount);
    uint16_t previous = kFirstMaxDamage;
    for (BotLimits& limit : BotLimit) {
        // Zero means unset and inherits the entry before: 0, 80, 0 becomes 50, 80, 80.
        if (limit.MaxDamage == 0) limit.MaxDamage = previous;
        previous = limit.MaxDamage;
    }
}

}  // namespace gamedata
