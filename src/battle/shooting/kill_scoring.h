#pragma once

#include "battle/shooting/hit_events.h"
#include "framework/util/bits.h"

namespace modes {
class GameModeData;
}

namespace battle {

class PlayerData;

/// Books a kill in the session's scores and the killer's streaks, and returns the streaks that it has earned.
Int16Flags DistributeScoresOfKiller(GameModeData& session, PlayerData& killer, const MobKillEvent& kill);

}  // namespace battle
