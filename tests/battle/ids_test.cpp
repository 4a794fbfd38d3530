/*
 * Pins how ids pack a session with a seat or mob number into 16 bits, what their constructors
 * refuse and when ids of two kinds are equal.
 */
#include "battle/ids/mob_id.h"
#include "battle/ids/shoot_ids.h"
#include "support/engine/engine_test.h"

namespace battle {

TEST(BattleIds, RawValuesAreThoseThatPeersRead) {
    // The session is stored plus one: (0 + 1) * 16 + 3 = 19 for a seat, (1 + 1) * 256 + 3 = 515
    // for a mob, while RawIndex leaves the one out, 254 * 256 + 255 = 65279.
    EXPECT_EQ(PlayerId(0, 3).Raw(), 19);
    EXPECT_EQ(PlayerId(4092, 15).Raw(), 65503);
    EXPECT_EQ(MobId(1, 3).Raw(), 515);
    EXPECT_EQ(MobId(254, 255).RawIndex(), 65279);
    EXPECT_EQ(MobId(0, 16).ToString(), "(0:16)");
    EXPECT_EQ(PlayerId::GetClientId({7, 4}).Raw(), 20);
    EXPECT_EQ(ShootPointId::SpawnPoint.RawData(), 252);
    EXPECT_EQ(ShootPointId(ShootGroupId(5), 6).ToString(), "(5:2)");
    EXPECT_TRUE(ShootPointId::FromRawData(3).IsUndefined());
    // A raw value below the first session names no session that a table holds.
    EXPECT_EQ(PlayerId(uint16_t{7}).SessionId(), 65535);
    EXPECT_EQ(MobId(uint16_t{7}).SessionId(), 65535);
    EXPECT_EQ(MobId(uint16_t{7}).Mob(), 7);
}

TEST(BattleIds, WhatAnIdCannotHoldThrows) {
    EXPECT_THROW(PlayerId(4093, 0), std::out_of_range);
    EXPECT_THROW(PlayerId(-1, 0), std::out_of_range);
    EXPECT_THROW(PlayerId(0, 16), std::out_of_range);
    EXPECT_THROW(MobId(PlayerId(300, 1)), std::out_of_range);
    EXPECT_THROW(static_cast<void>(PlayerId(MobId(1, 20))), std::out_of_range);
    EXPECT_THROW(MobId::Null.IsClientId(), std::logic_error);
}

TEST(BattleIds, AMobEqualsTheSeatThatOwnsIt) {
    EXPECT_TRUE(MobId(2, 5) == PlayerId(2, 5));
    EXPECT_TRUE(MobId::Null == PlayerId::Null);
    EXPECT_FALSE(MobId::Null == PlayerId(0, 0));
    // 21 is 16 + 5, so a comparison of the low four bits alone would take this mob for seat 5.
    EXPECT_FALSE(MobId(2, 21) == PlayerId(2, 5));
}

}  // namespace battle
