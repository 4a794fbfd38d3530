#pragma once

#include "engine/basics.h"

namespace engine {

/// How a change is spread over its time. `Unset` behaves as `OutQuad`.
// clang-format off
enum class EEase : int32_t {
    Unset, Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

/// The share of the change after the share `t` of the time: exactly 0 and 1 at the ends, and beyond them on the way
/// for the elastic and back kinds.
float Eased(EEase ease, float t);

}  // namespace engine
