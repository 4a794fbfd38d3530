#include "framework/util/math_utils.h"

namespace framework {

float MathUtils::InverseLerp(float a, float b, float value) {
    if (a == b) return 0;
    return Clamp01(static_cast<float>((double{value} - a) / (double{b} - a)));
}

float MathUtils::WrapAngle(float degrees) {
    constexpr float kTurn = 360;
    const float rest = std::fmod(degrees, kTurn);
    if (std::abs(rest) <= kTurn / 2) return rest;
    return rest - std::copysign(kTurn, rest);
}

}  // namespace framework
