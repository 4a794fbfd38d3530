#pragma once

#include "battle/ids/shoot_ids.h"
#include "engine/math/math.h"
#include "modes/layer.h"

namespace modes {

/// What all game modes have in common.
struct GameMode {
    /// A session's state only ever rises.
    enum class EState : uint8_t {
        None = 0,
        Init = 1,       // the scores are cleared
        Starting = 10,  // the teams are chosen and the first seat is taken
        GameLoop = 20,
        Ending = 30,  // the results are being stored
        Done = 100,
    };

    /// Where a mob is to appear.
    struct SpawnPoint {
        Vec3 Position;
        float yRotation = 0;
        ShootPointId Id;
    };
};

}  // namespace modes
