/*
 * Fills an input with flags and orders, clears it once through CleanUpInputSystem, and checks
 * which fields are emptied and which last. A second part passes waiting shots through the same
 * call to show when an unfired shot survives it.
 */
#include <gtest/gtest.h>

#include "battle/mobs/input_data.h"
#include "modes/rules/clean_up_systems.h"

namespace modes {

TEST(CleanUp, ATickForgetsItsOrdersButNotWhatLastsAndAShotWaitsASecondForItsMob) {
    InputData input;
    input.SetFlagSet1(ByteFlags{0xFF});
    input.SetFlagSet2(ByteFlags{0xFF});
    input.SetFlagSet3(ByteFlags{0xFF});
    input.Look = {1, 2};
    input.ClientTime = 7;
    input.ZoomDelta = 0.5f;
    input.FireDirection = {0, 0, 1};
    input.GoToGroupPoint = ShootGroupId::FromRawData(3);
    CleanUpInputSystem::ClearInput(input);

    // The set went in as 0xFF, so a zero bit here is a flag the call cleared: bits 0, 6 and 7.
    EXPECT_EQ(input.FlagSet1().Value, 0b0011'1110) << "only the moves and the reload go";
    EXPECT_EQ(input.FlagSet2().Value, 0b1000'0000) << "the server's reload stays";
    EXPECT_EQ(input.FlagSet3().Value, 0);
    EXPECT_EQ(input.FireDirection, Vec3());
    EXPECT_EQ(input.GoToGroupPoint, ShootGroupId::Undefined);
    EXPECT_EQ(input.Look, Vec2(1, 2));
    EXPECT_EQ(input.ClientTime, 7);
    EXPECT_EQ(input.ZoomDelta, 0.5f);

    // A shot that came while the mob could not fire is kept for the ticks it has left, and no longer once fired.
    struct Case {
        uint8_t ticksLeft;
        bool fired;
        bool keeps;
    };
    // With 2 ticks left the shot is kept and 1 remains; with 1 it is kept and 0 remains; at 0 it
    // is dropped. A fired shot is dropped at once, and its 2 ticks become 0.
    for (const Case& shot : {Case{2, false, true}, Case{1, false, true}, Case{0, false, false}, Case{2, true, false}}) {
        InputData waiting;
        waiting.SetUseState(true);
        waiting.SetServerMakeShoot(shot.fired);
        waiting.FireDirection = {0, 0, 1};
        waiting.ShotWaitTicks = shot.ticksLeft;
        CleanUpInputSystem::ClearInput(waiting);
        EXPECT_EQ(waiting.UseState(), shot.keeps) << int{shot.ticksLeft} << " " << shot.fired;
        EXPECT_EQ(waiting.FireDirection, shot.keeps ? Vec3(0, 0, 1) : Vec3());
        EXPECT_EQ(waiting.ShotWaitTicks, shot.keeps ? shot.ticksLeft - 1 : 0);
        EXPECT_FALSE(waiting.ServerMakeShoot());
    }
}

}  // namespace modes
