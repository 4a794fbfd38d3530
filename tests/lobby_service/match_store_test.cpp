/*
 * Tests the stored progress of matches and the boards that rank players: energy that refills with
 * time, counters with upper limits, daily resets, board rewards, saving and loading, and the order
 * of score rows. The fixture holds one store and two matches from different groups, and moves a
 * stepped clock to minutes counted from kStartUtc. The loading tests save a store, damage or age
 * one group, and check that the other group still comes back. Energy, resets and expiry depend on
 * the clock, so a test sets the time before it asks the store for a result.
 */
#include "lobby_service/matches/match_store.h"

#include "engine/frame/time.h"
#include "framework/serialization/binary_serializer.h"
#include "framework/serialization/json_serializer.h"
#include "gamedata/design_data.h"
#include "lobby_service/matches/leaderboard.h"
#include "support/gamedata/design_data_test.h"

namespace lobby_service {
namespace {

class MatchProgress : public DesignDataTest {
public:
    // Minutes are counted from kStartUtc, so AtMinute(95) is 5700 seconds after it and a negative
    // minute lies before it.
    static void AtMinute(int minute) { Time::UseSteppedClock(kStartUtc + minute * 60); }
    static MatchData Reached(uint8_t count) {
        MatchData data;
        data.SetCounter(0, count);
        return data;
    }

    const MatchInfo& Arena = EntityType(0xC001).RequiredInfo<MatchInfo>();
    const MatchInfo& Mission = EntityType(0xC901).RequiredInfo<MatchInfo>();
    MatchStore Store;
};

TEST_F(MatchProgress, EnergyComesBackOnceAndNeverGoesBack) {
    Tweak(Design.Matches(), "_pveEnergyCap", "20");
    Tweak(Design.Matches(), "_pveEnergyRestoreMinutes", "30");
    Tweak(Design.Matches(), "_pveEnergyRestoreCount", "2");
    Store.PveEnergy_Spend(20);
    // Spending 20 of a cap of 20 leaves nothing. In 95 minutes three whole steps of 30 pass, which
    // bring 3 * 2 = 6; the 5 minutes over count towards the fourth step.
    AtMinute(95);
    EXPECT_EQ(Store.PveEnergy_GetLeft(), 6);
    Store.PveEnergy_Add(5);
    EXPECT_EQ(Store.PveEnergy_GetLeft(), 11);
    // Adding energy must not restart the running step: the fourth one ends at minute 120, which is
    // 25 minutes from now.
    EXPECT_NEAR(Store.PveEnergy_GetNextTime(), 25 * 60, 1);
    // A clock set far back gives a negative time since the last refill, which must not be turned
    // into a loss of energy.
    AtMinute(-1000);
    EXPECT_EQ(Store.PveEnergy_GetLeft(), 11);
}

TEST_F(MatchProgress, CountersStopAtTheirLimits) {
    MatchData data = Reached(255);
    // The counter stands at 255, the top of a byte, so an increase that wrapped would read back as
    // 0.
    data.IncreaseDoneCount(0);
    // The limits 15 and 4095 are the largest values of 4 and 12 bits. Values cut to those bits
    // would read 4 and 904, so the expectations tell a value held at its limit from a truncated
    // one.
    data.SetLineRewardClaimedCount(20);
    data.SetLineRewardScore(5000);
    EXPECT_EQ(data.GetCounter(0), 255);
    EXPECT_EQ(data.GetLineRewardClaimedCount(), 15);
    EXPECT_EQ(data.GetLineRewardScore(), 4095);
}

TEST_F(MatchProgress, ADailyMatchResetsEvenIfFirstPlayedAfterTheLastCheck) {
    Tweak(Arena, "_period", "Daily");
    ASSERT_FALSE(Arena.HaveLeaderboard());
    EXPECT_TRUE(Store.ResetReadyMatches());
    // The record is written after the first check, so the reset a day later has to find a match
    // that the earlier check saw without progress.
    Store.Set(Arena.Type(), Reached(1));
    // Nothing is due again within the same day, so this call must leave the new record alone.
    EXPECT_FALSE(Store.ResetReadyMatches());
    AtMinute(24 * 60);
    EXPECT_TRUE(Store.ResetReadyMatches());
    EXPECT_TRUE(Store[Arena.Type()].IsEmpty());
}

TEST_F(MatchProgress, AnEmptyRecordMakesNoGroupActive) {
    const auto saved = [](const MatchStore& store) {
        Bytes bytes(1024);
        BinarySerializer wire;
        wire.StartMessage(bytes);
        store.Save(wire);
        return bytes;
    };
    const Bytes untouched = saved(Store);
    Store.Set(Arena.Type(), MatchData());  // as a cleared board reward writes back
    Store.Set(Mission.Type(), MatchData());
    // Whole buffers of one size are compared, so a group written for an empty record would show.
    // The last two lines prove that a real record does change the bytes.
    EXPECT_EQ(saved(Store), untouched);
    Store.Set(Arena.Type(), Reached(1));
    EXPECT_NE(saved(Store), untouched);
}

TEST_F(MatchProgress, AnUnknownGroupDoesNotSpoilThoseAfterIt) {
    Store.Set(Arena.Type(), Reached(1));
    Store.Set(Mission.Type(), Reached(2));
    // Only the id of the group is overwritten and its records stay, so the loader has to read past
    // them to find Mission's group at the right place.
    Store.GetGroupDataRefMut(Arena.Group()->Type()).GroupType = EntityType(0xCE00);
    Bytes bytes(1024);
    BinarySerializer wire;
    wire.StartMessage(bytes);
    Store.Save(wire);
    wire.Read(bytes);
    EXPECT_EQ(MatchStore::CreateAndLoad(wire)[Mission.Type()], Reached(2));
    EXPECT_EQ(Errors.Take("unknown group"), 1);
}

TEST_F(MatchProgress, AGroupWithoutANameIsSkippedAndTheOthersLoad) {
    Store.Set(Arena.Type(), Reached(1));
    Store.Set(Mission.Type(), Reached(2));
    JsonSerializer file;
    file.StartMessage();
    Store.Save(file);
    std::string text = file.ToString();
    const std::string first = R"("0":"Match-0-0")";
    // Guards the replacement below: if the saved form changes, the test stops here and prints the
    // text instead of calling replace with npos.
    ASSERT_NE(text.find(first), std::string::npos) << text;
    text.replace(text.find(first), first.size(), R"("0":"")");
    JsonSerializer damaged;
    damaged.Read(text);
    EXPECT_EQ(MatchStore::CreateAndLoad(damaged)[Mission.Type()], Reached(2));
    EXPECT_EQ(Errors.Take("unknown group"), 1);
}

TEST_F(MatchProgress, ASaveForgetsTheGroupOfAnEventLongOver) {
    constexpr EntityType kEventMatch{0xC201};
    constexpr int64_t kEventsEnd = 3'471'292'800;  // 2080-01-01, the end of the shipped event
    Store.Set(kEventMatch, Reached(1));
    Store.Set(Arena.Type(), Reached(1));
    Time::UseSteppedClock(kEventsEnd + 6 * 24 * 3600);
    Bytes bytes(1024);
    BinarySerializer wire;
    wire.StartMessage(bytes);
    Store.Save(wire);
    // The store is checked before the bytes are read back, which shows that saving itself drops
    // the finished event and not the loading.
    EXPECT_TRUE(Store[kEventMatch].IsEmpty()) << "gone from the store itself";
    wire.Read(bytes);
    const MatchStore loaded = MatchStore::CreateAndLoad(wire);
    EXPECT_TRUE(loaded[kEventMatch].IsEmpty());
    EXPECT_EQ(loaded[Arena.Type()], Reached(1));
}

TEST_F(MatchProgress, AGroupsDataIsReachedThroughTheGroupOrItsBoardsAndNotThroughAMatch) {
    const EntityType group = Arena.Group()->Type();
    constexpr EntityType kTierS{0xC0F5};  // slot 5 of the group's board word
    // Addresses are compared, not contents, so a board's id must lead to the very record of its
    // group and not to an equal copy.
    EXPECT_EQ(&Store.GetGroupDataRefMut(kTierS), &Store.GetGroupDataRefMut(group));
    EXPECT_EQ(&Store.GetGroupDataRef(kTierS), &Store.GetGroupDataRef(group));
    for (const EntityType wrong : {Arena.Type(), EntityType(0xCE00)}) {
        // Turns the exception into text, so a call that throws nothing yields "no error" and fails
        // the comparison. An exception of another type still ends the test.
        const auto message = [&](const auto& reach) {
            try {
                reach();
            } catch (const std::invalid_argument& error) {
                return std::string(error.what());
            }
            return std::string("no error");
        };
        EXPECT_EQ(message([&] { Store.GetGroupDataRefMut(wrong); }), Format("EntityType wrong {0}", wrong));
        EXPECT_EQ(message([&] { std::ignore = Store.GetGroupDataRef(wrong); }), Format("EntityType wrong {0}", wrong));
    }

    Store.SetLeaderboardReady(kTierS, 2);
    // Slot 5 takes the bits from 5 * 4 = 20 on, and reward 2 is stored as 3, one more than itself,
    // so that reward 0 differs from an empty slot.
    EXPECT_EQ(Store.GetGroupDataRef(group).BoardsRewards, uint64_t{3} << 20);
    EXPECT_EQ(Store.GetLeaderboardReward(kTierS), 2);
    Store.ClearLeaderboardReward(kTierS);
    EXPECT_FALSE(Store.IsLeaderboardRewardReady(kTierS));
}

TEST_F(MatchProgress, AFilledBoardPlacesThePlayerInOrBelowItsTop) {
    const DateTime now = DateTime::UtcNow();
    FakeLeaderboard board(now.AddDays(-1), now.AddDays(1), Arena.Type());
    const auto withScore = [&](int score) {
        return board.GenerateFakeResult({{}, {{}, 50, score, 0, 0, now, "me"}, 7}, 100, 10'000, PublicId(1));
    };
    // A score of 20'000 beats the 10'000 given to the generator, so the player leads, and the list
    // keeps 100 rows with the player among them.
    EXPECT_EQ(withScore(20'000).Me.Place, 1);
    EXPECT_EQ(withScore(20'000).Top.size(), 100u);
    EXPECT_GT(withScore(1).Me.Place, 100);
    // A player placed below 100 still gets the last row of the list, so his own result can be
    // seen.
    EXPECT_EQ(withScore(1).Top.back().Nick, "me");
    // The 7 scores that the board came with and the 100 filled in make 107.
    EXPECT_EQ(withScore(1).TotalScores, 107);
}

TEST(ScoreItems, RankByScoreThenTimeAndAreAlikeWhenBothAgree) {
    const DateTime early = DateTime::Utc(2021, 3, 4, 5, 6), late = early.AddMinutes(1);
    const ScoreItem first(PublicId(1), 1, 50, 7, 0, early, "a");
    EXPECT_LT(first, ScoreItem(PublicId(2), 2, 50, 0, 0, late, "b"));
    // The score decides first: 50 goes ahead of 40 although the other row carries a default time.
    // Time matters between equal scores, where the earlier one leads.
    EXPECT_LT(first, ScoreItem(PublicId(2), 2, 40, 0, 0, DateTime(), "b"));
    EXPECT_EQ(first, ScoreItem(PublicId(3), 9, 50, 1, 1, early, "c")) << "nick, place and counts do not count";

    EXPECT_TRUE(ScoreItem().IsEmpty());
    EXPECT_FALSE(ScoreItem(PublicId(1), 0, 0, 0, 0, early, "").IsEmpty());

    // With a zero divisor the ratio is the first count itself, 7, and not a division by zero; 7 to
    // 2 gives 3.5.
    EXPECT_EQ(first.KD(), 7.0f);
    EXPECT_EQ(ScoreItem(PublicId(1), 0, 0, 7, 2, early, "").KD(), 3.5f);

    EXPECT_EQ(first.ToString(), "[1] 50 = 'a' (03/04/2021 05:06)");
    EXPECT_EQ(ScoreItem(PublicId(1), 4, 3, 0, 0, DateTime::Utc(2019, 12, 31), "x").ToString(), "[4] 3 = 'x'");
}

}  // namespace
}  // namespace lobby_service
