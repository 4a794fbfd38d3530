#include "framework/util/math_utils.h"

namespace framework {

float MathUtils::WrapAngle(float degrees) {
    constexpr float kTurn = 360;
    // All whole turns come off in one step: taken off one at a time, those of a huge angle would never run out, as 360
    // less than such a float is the same float.
    const float rest = std::fmod(degrees, kTurn);
    if (std::abs(rest) <= kTurn / 2) return rest;
    return rest - std::copysign(kTurn, rest);
}

}  // namespace framework
