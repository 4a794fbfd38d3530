#include <gtest/gtest.h>

#include "hud/widgets/mob_indicators.h"

namespace hud {
namespace {

constexpr Vec2 kPlate{160, 28};

TEST(Plates, AFartherPlateClimbsAboveTheNearerOnesThatItWouldCover) {
    // The far one is listed first, to show that nearness, not order, decides who stays.
    const std::vector<Vec2> feet = SeparatePlates({
        {{40, 100}, kPlate, 0.1f},   // far, covering the near one
        {{0, 100}, kPlate, 0.5f},    // near: stays
        {{20, 110}, kPlate, 0.05f},  // farthest: covers both, so it climbs over the lifted one too
        {{400, 100}, kPlate, 0.2f},  // clear of the others: stays
    });
    EXPECT_EQ(feet[1], Vec2(0, 100));
    EXPECT_EQ(feet[0], Vec2(40, 128));
    EXPECT_EQ(feet[2], Vec2(20, 156));
    EXPECT_EQ(feet[3], Vec2(400, 100));
}

TEST(Plates, PlatesThatOnlyTouchStayWhereTheyAre) {
    const std::vector<Vec2> feet = SeparatePlates({
        {{0, 100}, kPlate, 0.5f},
        {{160, 100}, kPlate, 0.1f},
        {{0, 128}, kPlate, 0.1f},
    });
    EXPECT_EQ(feet[1], Vec2(160, 100));
    EXPECT_EQ(feet[2], Vec2(0, 128));
}

}  // namespace
}  // namespace hud
