#pragma once

#include "battle/layer.h"

namespace battle {

/// The pose that a mob takes at a shoot point. Also known as `ShootPoint::EType`.
enum class EShootPointType : int32_t { Stand, Knee, Lay, CoverLeft, CoverRight, CoverLow };

struct ShootPointETypeExtensions {
    static constexpr bool HasCover(EShootPointType type) { return type > EShootPointType::Lay; }
};

}  // namespace battle
