#pragma once

#include "framework/layer.h"

namespace framework {

/// The generator that game data, the profile service and the match maker share. Safe on any thread.
struct RandomManager {
    /// In [0, max); 0 when max is 0. Throws when max is negative.
    static int Next(int max);
    /// In [min, max); min when they are equal. Throws when min is above max.
    static int Next(int min, int max);
    static float Next(float min, float max);
    /// In [0, 1]: rounding to single precision can reach 1.
    static float NextFloat();
};

}  // namespace framework
