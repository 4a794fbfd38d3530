#pragma once

#include "battle/ids/mob_id.h"
#include "framework/containers/struct_buffers.h"
#include "framework/util/byte_mult.h"

namespace battle {

/// A drone that, while it works, marks enemies who stand still.
struct DroneData {
    DroneData() = default;
    DroneData(PlayerId owner, uint8_t maxTargets, ByteMult minSearchTime, ByteMult maxSearchTime, float workTime);

    /// Marks the mob, and rests before the next search.
    void AddTarget(MobId target);

    PlayerId Owner;
    uint8_t MaxTargets = 0;
    ByteMult MinSearchTime;  // seconds, as the rest
    ByteMult MaxSearchTime;
    StructList6<MobId> Targets;
    float TotalWorkTimer = 0;
    float NextSearchTimer = 0;

private:
    void Rest();
};

}  // namespace battle
