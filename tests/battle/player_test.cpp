/*
 * Checks what a player's record keeps during a battle: money, name and the counters of goals.
 * Strikes queued on the fixture become hits in the next tick, and the resulting kills and damage
 * are matched against the filters of the tracked score types; other events are handed to the
 * player directly. Some tests skip the simulation and call the filter checks alone. Red stands on
 * one line and Blue on the other, both seated anew for each test.
 */
#include "battle/range_test.h"
#include "gamedata/design_data.h"
#include "gamedata/records/battle_results.h"
#include "support/gamedata/design_data_test.h"

namespace battle {

class Players : public RangeTest {
public:
    /// Tracks these conditions in the first slots.
    void Track(std::initializer_list<uint8_t> ids) {
        std::ranges::transform(ids, Red.Player().InterestedConditions.begin(),
                               [](uint8_t id) { return BattleScoreTypeId(id); });
    }
    int Progress(int slot) const { return Red.Player().ConditionsCounters[slot].AccumulatedValue(); }
    // The comparator is a plain number because KillNWithin takes it as a count of kills rather
    // than as a comparison.
    bool Passes(EHitProps prop, int comparator, int value, const HitReport& report = {}) const {
        int score = 0;
        const FilterByProp filter{static_cast<uint8_t>(prop), static_cast<EComparator>(comparator),
                                  static_cast<uint16_t>(value)};
        return Red.Player().CheckFilterPass_Hit(filter, report, score);
    }
    void KillBlue() {
        // 200 is more than health and armor together, 100 + 50, so one strike kills. The range
        // does not clear away dead mobs, hence the removal before Blue's seat gets a new one.
        Strike(Red, Blue, 200);
        Tick();
        RemoveMob(Blue);
        SpawnMob(Blue, Point(31, 0));
    }

    // Of the shipped score types.
    static constexpr uint8_t kWins = 11, kKills = 14, kKillsInALife = 22, kDamageDealt = 25, kMedkits = 31;

    const Fighter Red = Join(Point(1, 0));
    const Fighter Blue = Join(Point(31, 0));
};

TEST_F(Players, MoneyIsSpentOnlyAsFarAsItReachesAndCanBeCounted) {
    PlayerData player(1, {1, 5}, 0, "", 150, 50, 200'000, {}, Red.Player().CharacterData, {}, 1);
    EXPECT_FALSE(player.TrySpendMoney({ECurrency::MoneyHard, 51}));
    EXPECT_TRUE(player.TrySpendMoney({ECurrency::MoneyHard, 50}));
    EXPECT_EQ(player.HardMoneyLeft(), 0u);

    EXPECT_TRUE(player.TrySpendMoney({ECurrency::MoneySoft, 65'000}));
    // Refused with 135,000 still left: 65,000 + 1,000 = 66,000 would pass 65,535, the most a
    // 16-bit number holds.
    EXPECT_FALSE(player.TrySpendMoney({ECurrency::MoneySoft, 1000}));
    EXPECT_EQ(player.SoftMoneyLeft(), 135'000u);

    EXPECT_FALSE(player.TrySpendMoney({ECurrency::PvpTickets, 0}));
    EXPECT_EQ(Errors.Take("not supported in battle"), 1);
}

TEST_F(Players, ALongNameIsCutBetweenCharacters) {
    // The last letter takes two bytes in UTF-8, which makes 62 with the rest. Where just one of
    // them would fit, the whole letter has to go.
    const PlayerData player(0, {1, 5}, 0, std::string(60, 'a') + "é", 1, 0, 0, {}, Red.Player().CharacterData, {}, 1);
    EXPECT_EQ(player.NameString(), std::string(60, 'a'));
}

TEST_F(Players, GoalsCountTheirOwnEventsAndKeepTheirBestRun) {
    Track({kKills, kKillsInALife, kDamageDealt, kWins, kMedkits});
    KillBlue();
    KillBlue();
    // Red's death ends the run at 2 and the third kill starts another at 1, so the best run stays
    // 2. Damage counts the full strikes, 3 * 200 = 600.
    Strike(Blue, Red, 200);
    Tick();
    KillBlue();
    BattleResults results;
    results.WinState = EWinState::Win;
    Red.Player().CollectQuestsEvent_BattleEnd(Session(), results);
    Red.Player().CollectQuestsEvent_MiscAction(Session(), EMiscActionProps::Misc_RestoredHp, 7);

    EXPECT_THAT((std::array{Progress(0), Progress(1), Progress(2), Progress(3), Progress(4)}),
                testing::ElementsAre(3, 2, 600, 1, 0));
    EXPECT_EQ(Red.Player().MatchCounters[1].AccumulatedValue(), 3) << "the match's own goal of kills";
    EXPECT_TRUE(Red.Player().IsMadeQuestCondition() && Red.Player().IsMadeEventCondition());

    Red.Player().BotEntity = Server().CreateEntity(Archetype{});
    KillBlue();
    EXPECT_EQ(Progress(0), 3) << "a bot earns nothing for who has left";
}

TEST_F(Players, AtANamedSeriesLengthOnlyThatNamePassesAndOtherStreaksNeedTheirBit) {
    HitReport report;
    report.KillStreaks.Set(static_cast<int>(EKillStreak::Kill), true);
    const auto has = [&](EKillStreak streak) {
        return Passes(EHitProps::KillStreak, 0, static_cast<int>(streak), report);
    };
    for (uint8_t series = 0; series < 7; ++series) {
        Red.Player().SetCurrentKillSeries(series);
        // With the Kill bit alone set, Kill passes at 0, 1, 4 and 6, and Revenge nowhere.
        // DoubleKill passes at 2 and at the unnamed lengths, but not at 3 or 5, which have names
        // of their own; UltraKill likewise passes at 5 and fails at 2 and 3.
        const bool isNamed = series == 2 || series == 3 || series == 5;
        EXPECT_EQ(has(EKillStreak::Kill), !isNamed) << int{series};
        EXPECT_FALSE(has(EKillStreak::Revenge)) << int{series};
        EXPECT_EQ(has(EKillStreak::DoubleKill), series != 3 && series != 5) << int{series};
        EXPECT_EQ(has(EKillStreak::UltraKill), series != 2 && series != 3) << int{series};
    }
}

TEST_F(Players, AnActionPassesTheFilterOfItsOwnNameAndRestoredPointsAreCompared) {
    const auto passes = [](EMiscActionProps prop, int value, EMiscActionProps action, uint16_t reported = 0,
                           BuffKind perk = BuffKind::None) {
        int score = 0;
        const FilterByProp filter{static_cast<uint8_t>(prop), EComparator::Equals, static_cast<uint16_t>(value)};
        return PlayerData::CheckFilterPass_MiscAction(filter, action, score, reported, perk);
    };
    using enum EMiscActionProps;
    EXPECT_TRUE(passes(Use_MedKit, 0, Use_MedKit));
    EXPECT_FALSE(passes(Use_MedKit, 0, Use_Drone));
    EXPECT_FALSE(passes(Flags_PosChanged, 0, Flags_CoverEntered));
    // For restored points the reported amount is compared with the filter's value: 0 equals 0
    // here, and 5 in the next line does not.
    EXPECT_TRUE(passes(Use_MedKit, 0, Misc_RestoredHp, 0)) << "the filter's property is not looked at";
    EXPECT_FALSE(passes(Use_MedKit, 0, Misc_RestoredHp, 5));
    EXPECT_TRUE(passes(Use_Perk, 0, Use_Perk, 0, BuffKind::Active_Chameleon));
    EXPECT_TRUE(passes(Use_Perk, 2, Use_Perk, 0, BuffKind::Active_DeadlyShot));
    EXPECT_FALSE(passes(Use_Perk, 2, Use_Perk, 0, BuffKind::Active_HoldBreath));
    EXPECT_FALSE(passes(Use_MedKit, 0, Use_Perk, 0, BuffKind::Active_HoldBreath));
    EXPECT_TRUE(passes(Use_MedKit, 0, EMiscActionProps{40}));
}

TEST_F(Players, FiltersOnKillTimesAndLinesFailWhereThereIsNothingToLookAt) {
    for (const float time : {10, 14, 18}) Red.Player().SetKillTime(time);
    // The times 10, 14 and 18 span 8, so three kills fit within 8 and not within 7. A count of 0,
    // or one above the three recorded, fails even within 100.
    EXPECT_TRUE(Passes(EHitProps::KillNWithin, 3, 8));
    EXPECT_FALSE(Passes(EHitProps::KillNWithin, 3, 7));
    for (const int kills : {0, 4, 7}) EXPECT_FALSE(Passes(EHitProps::KillNWithin, kills, 100));

    EXPECT_TRUE(Passes(EHitProps::SelfLine, 0, static_cast<int>(EShootingLine::RNear)));
    EXPECT_FALSE(Passes(EHitProps::TargetLine, 0, static_cast<int>(EShootingLine::All))) << "an NPC stands on no line";
}

TEST_F(Players, HitGoalsSeeWholeNumberQuotientsOfHitPointsAndShare) {
    // No shipped goal asks for these, so the test lends them to a shipped type.
    MarkShippedDesignDataChanged();
    // The const is cast away to edit the shared design data, so the change is announced first.
    auto& filters =
        const_cast<BattleScoreType&>(Game::Info().BattleScoreTypes().GetConditionById(kDamageDealt)).Filters;
    const auto equals = [](EHitProps prop, uint16_t value) {
        return FilterByProp{static_cast<uint8_t>(prop), EComparator::Equals, value};
    };
    filters = {equals(EHitProps::DamagePercent, 1), equals(EHitProps::HpPercentSelf, 1),
               equals(EHitProps::HpPercentTarget, 0)};
    Track({kDamageDealt});
    Strike(Red, Blue, 60);
    Tick();
    EXPECT_EQ(Progress(0), 1) << "all the damage so far, from a shooter at full hit points";

    const Fighter other = Join(Point(1, 1));
    // This hit lands a tick earlier, so that Red's next one brings its share to 70 out of 80;
    // 0.875 truncates to 0 and the filter that asks for 1 fails.
    Strike(other, Blue, 10);
    Tick();
    Strike(Red, Blue, 10);
    Tick();
    EXPECT_EQ(Progress(0), 1) << "a share below the whole truncates to 0";
}

TEST_F(Players, AClientNotesHowFarEachCounterHasMoved) {
    Red.Player().SyncMatchConditionCounters({{5}});
    Red.Player().SyncMatchConditionCounters({{7}});
    // The delta is measured from the previous sync, 7 - 5, not from zero.
    EXPECT_EQ(Red.Player().MatchCountersDelta[0], 2);
    EXPECT_EQ(Red.Player().MatchCounters[0].AccumulatedValue(), 7);
}

}  // namespace battle
