#pragma once

#include "battle/ids/mob_id.h"
#include "engine/math/math.h"
#include "gamedata/rewards/battle_score_types.h"

namespace gamedata {
class BotInfo;
}

namespace battle {

class MobData;

/// An enemy, and how much it catches a bot's eye.
struct Sighting {
    MobId Enemy;
    float Value = 0;
};

/// What a bot can see from its mob.
struct BotSight {
    static Vec3 Eye(const MobData& mob);
    /// The middle of the enemy's head or chest, as it stands now.
    static Vec3 AimPoint(MobId enemy, EBodyPart part);
    /// The most striking enemy within the view cone whose head or chest no wall hides; the null id when there is none.
    static Sighting GetSeeEnemy(const MobData& mob, const BotInfo& info);
    /// A roll at most the bot's hit chance aims exactly; any higher roll misses.
    static bool AimsExactly(float roll, float hitChance) { return roll <= hitChance; }
};

}  // namespace battle
