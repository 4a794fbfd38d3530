#pragma once

#include "engine/tasks/task.h"
#include "gamedata/records/battle_results.h"

namespace gamedata {

/// What a battle needs of the profile service, be that in this process or across the network.
class IBattleProfileApi {
public:
    virtual ~IBattleProfileApi() = default;

    /// Applies one player's results to the profile, and returns the encoded rewards.
    virtual Task<Bytes> ApplyResultsAsync(uint64_t uid, BattleResults results) = 0;
};

}  // namespace gamedata
