#pragma once

#include "battle/layer.h"

namespace battle {

enum class EBullet : uint8_t {
    Bullet,
    GrenadeFrag,
    KillerShotBullet,
    CoverPiercingBullet,
    CoverPiercedBullet,  // either of the two before, once it has gone through cover
};

}  // namespace battle
