/*
 * Checks in one table when a step counts as running past the end of a path: it starts near the end
 * and leads farther from it.
 */
#include "pve/npc/root_motion.h"

#include <gtest/gtest.h>

namespace pve {
namespace {

TEST(RootMotionLocomotor, StopsAWalkerThatStepsPastTheEndOfItsPathOnGroundOfAnyHeight) {
    struct Step {
        Vec3 From, To;
        bool Overshoots;
    };
    for (const float ground : {0.0f, 1.5f, 7.0f}) {
        const Vec3 end{4, ground, 4};
        // Distances to the end go from 0.5 to 0.7, 0.7 to 0.5, 1.5 to 1.7 and 0.9 to about 1.12.
        for (const auto& [from, to, overshoots] : {Step{{4.5f, 0, 4}, {4.7f, 0, 4}, true},   // near, and away
                                                   Step{{4.7f, 0, 4}, {4.5f, 0, 4}, false},  // near, and closing in
                                                   Step{{5.5f, 0, 4}, {5.7f, 0, 4}, false},  // away, but not near
                                                   Step{{4, 0, 4.9f}, {4.2f, 0, 5.1f}, true}}) {
            // Walker and end are raised alike, so height must not change the answer.
            const Vec3 raised{0, ground, 0};
            EXPECT_EQ(RootMotionLocomotor::Overshoots(from + raised, to + raised, end), overshoots)
                << "from " << from.x << " " << from.z << " on ground at " << ground;
        }
    }
}

}  // namespace
}  // namespace pve
