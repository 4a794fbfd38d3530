#include "framework/util/math_utils.h"

namespace framework {

float MathUtils::WrapAngle(float degrees) {
    constexpr float kTurn = 360;
    const float rest = std::fmod(degrees, kTurn);
    if (std::abs(rest) <= kTurn / 2) return rest;
    return rest - std::copysign(kTurn, rest);
}

}  // namespace framework
