#pragma once

#include "battle/ids/shoot_ids.h"
#include "battle/shooting/hit_events.h"
#include "framework/util/bits.h"
#include "framework/util/math_utils.h"
#include "gamedata/gear/mob_view_skin_data.h"
#include "gamedata/rewards/battle_score_types.h"

namespace battle {

/// Counts a goal in runs, and remembers the best.
struct BattleScoreBox {
    /// The best run, the one under way included.
    uint16_t AccumulatedValue() const { return std::max(Current, Max); }
    void Add(uint16_t score) { UInt16Extensions::SafeIncrease(Current, score); }
    /// Ends the run.
    void Reset() { Max = std::max(Max, std::exchange(Current, 0)); }
    void Sync(uint16_t counter) { Max = Current = counter; }

    uint16_t Current = 0;
    uint16_t Max = 0;
};

/// All that a goal may ask about a hit that a player has dealt. The "percents" are whole-number quotients: 1 at full
/// hit points or the whole damage, else 0.
struct HitReport {
    HitComponent Hit;
    bool IsKill = false;
    uint8_t DamagePercent = 0;  // the shooter's share of all the target has taken, truncated
    Int16Flags KillStreaks;     // earned by this hit
    bool SelfAim = false;
    uint16_t SourceMobHpPercent = 0;
    uint16_t TargetMobHpPercent = 0;
    EMobState TargetMobState = EMobState::Idle;
    EHitTarget HitTarget = EHitTarget::Player;
    ShootGroupId TargetLine;
    MobViewSkinData TargetSkinData{};
};

}  // namespace battle
