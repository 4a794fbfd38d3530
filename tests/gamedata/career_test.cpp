/*
 * Checks the rules of a player's career: experience and tiers, prices and loot, boxes and offers,
 * goals, contracts, nicknames, tips and the online counter. Several tests build an object, fill it
 * through Fill or SetDesignMember with node text in the form a design document uses, and then ask
 * its methods. The tests of tips ask the fixture's Design instead. Where a rule logs an error,
 * Errors.Take is given a part of its text, and its result is compared with how often the error
 * should have come.
 */
#include "engine/random.h"
#include "framework/util/random_manager.h"
#include "gamedata/design_nodes.h"

namespace gamedata {
namespace {

using Career = DesignDataTest;

// The steps between these totals are 10000, 11000, 12000, 13000, 14000, 15000 and 17000. They fit
// a step that grows by ten percent and is rounded to a thousand before it grows again: 12000 gives
// 13200, kept as 13000, and 15000 gives 16500, kept as 17000.
TEST_F(Career, TheExperienceStepGrowsInWholeThousands) {
    LevelsInfo levels;
    SetDesignMember(ValueOf(levels), "_perTierXpMultipliers",
                    ArrayNode(std::vector(5, Node("TierInfo", "'XpMultiplier': 10"))));
    int level = 0;
    for (const int total : {0, 10000, 21000, 33000, 46000, 60000, 75000, 92000})
        EXPECT_EQ(levels.GetExperience(level++), total);
    // A total belongs to the level that it opens: 9999 is still level 0, 10000 is level 1. Even
    // the largest unsigned total stops at level 100.
    EXPECT_EQ(levels.GetLevelByXp(9999), 0);
    EXPECT_EQ(levels.GetLevelByXp(10000), 1);
    EXPECT_EQ(levels.GetLevelByXp(UINT32_MAX), 100);
    EXPECT_NO_THROW(levels.GetTierBox(6)) << "the table is shorter than the tiers";

    // At fifty percent a step the sum leaves the range of a signed int long before level 100, so
    // it must stop at INT32_MAX instead of wrapping round to a negative total.
    LevelsInfo steep;
    SetDesignMember(ValueOf(steep), "_perTierXpMultipliers",
                    ArrayNode(std::vector(5, Node("TierInfo", "'XpMultiplier': 50"))));
    EXPECT_EQ(steep.GetExperience(100), INT32_MAX);
    EXPECT_EQ(steep.GetLevelByXp(UINT32_MAX), 100);
}

TEST(Tiers, BandsOfTwentyLevelsAndPricesReadFromTheirCodes) {
    using namespace ETierExt;
    // The band is the level divided by twenty, and the remainder is the place in it: 99 gives S
    // and 19. Level 100 opens Sp.
    for (const auto [level, tier, inTier] : {std::tuple(0, ETier::D, 0),
                                             {19, ETier::D, 19},
                                             {20, ETier::C, 0},
                                             {40, ETier::B, 0},
                                             {99, ETier::S, 19},
                                             {100, ETier::Sp, 0}}) {
        EXPECT_EQ(FromLevel(level), tier) << level;
        EXPECT_EQ(GetLevelInTier(level), inTier) << level;
    }
    // FromLevel puts level 0 in D, yet D is said to start at 1, so a walk from first to last
    // leaves level 0 out. Sp ends where it starts, at 100 and not at 119.
    for (const auto [tier, first, last] : {std::tuple(ETier::D, 1, 19), {ETier::B, 40, 59}, {ETier::Sp, 100, 100}}) {
        EXPECT_EQ(GetFirstTierLevel(tier), first);
        EXPECT_EQ(GetLastTierLevel(tier), last);
    }
    EXPECT_EQ(std::tuple(ToNiceString(ETier::None), ToNiceString(ETier::Sp), ToNiceString(ETier{7})),
              std::tuple("T", "S<sup>+", "T"));

    // A bad cell does not stop the parse: an unknown code reads as MoneySoft, an amount that is no
    // number as 0. Scaling cuts the fraction, so 7 * 0.5 is 3.5 and gives 3.
    EXPECT_EQ(Price::Parse("CS", "12"), Price(ECurrency::CardsSkin, 12));
    EXPECT_EQ(Price::Parse("X", "abc"), Price(ECurrency::MoneySoft, 0));
    EXPECT_EQ(Price::Parse("cs", "3"), Price(ECurrency::MoneySoft, 3)) << "codes are case-sensitive";
    EXPECT_EQ(Price(ECurrency::MoneyHard, 7) * 0.5f, Price(ECurrency::MoneyHard, 3));
}

TEST_F(Career, LootPacksIntoOneWord) {
    // The amount takes the low 32 bits, 50 being 0x32, and the bits above say what the prize is. A
    // negative amount that was sign-extended into the word would overwrite those upper bits, which
    // is what the round trip of -3 guards.
    EXPECT_EQ(LootItem(EResource::MoneyHard, 50).Pack(), 0x01'01'F001'00000032);
    EXPECT_EQ(LootItem::UnPack(LootItem(EResource::Xp, -3).Pack()), LootItem(EResource::Xp, -3));
    EXPECT_EQ(LootItem(EResource::MoneySoft, 3).GetPoweredUp(1.5f).Value, 4);
    EXPECT_EQ(LootItem(EResource::MoneySoft, -3).GetPoweredUp(1.5f).Value, -4) << "cut toward zero";
}

// A TempWeapon matches whichever weapon it names, a WeaponCard does not, and a Skin differs from
// the SkinCard of the same skin. As HealthPoints do not equal even themselves, a search with this
// comparer cannot find them in a list that holds them.
TEST_F(Career, LootIsTheSamePrizeByWhatItsKindMeans) {
    LootItem heavier(EResource::MoneySoft, 5);
    heavier.Weight = 9;
    const LootItem health(EReward::HealthPoints, EntityType::None, 20);
    const struct {
        LootItem A, B;
        bool Same;
    } cases[] = {
        {LootItem(EResource::MoneySoft, 5), heavier, true},  // the weight does not count
        {LootItem(EResource::MoneySoft, 5), LootItem(EResource::MoneyHard, 5), false},
        {LootItem(EResource::MoneySoft, 5), LootItem(EResource::MoneySoft, 6), false},
        {health, health, false},  // never the same, not even as itself
        {LootItem(EReward::MatchResource, EntityType::None, 1), LootItem(EReward::MatchResource, EntityType::None, 1),
         false},
        {LootItem(EReward::TempWeapon, EntityType(0x1101), 2), LootItem(EReward::TempWeapon, EntityType(0x1102), 2),
         true},
        {LootItem(EReward::WeaponCard, EntityType(0x1101), 2), LootItem(EReward::WeaponCard, EntityType(0x1102), 2),
         false},
        {LootItem(EReward::Skin, EntityType(0xD001), 0), LootItem(EReward::SkinCard, EntityType(0xD001), 0), false},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(LootItem::EqualityComparer::Equals(row.A, row.B), row.Same)
            << row.A.ToString() << " / " << row.B.ToString();
    }
}

// Weights count only among the lists that the player may draw. Without premium the second list
// alone is left, so it must come every time; with premium the first has 100 of 150, or 600 of 900
// draws.
TEST_F(Career, OnlyPremiumPlayersDrawPremiumLists) {
    LootBoxInfo box;
    Fill(box.MandatoryLootLists, ArrayNode({Node("LootList", "'Weight': 100, '_onlyForPrem': true, 'Loot': [{}]"),
                                            Node("LootList", "'Weight': 50, 'Loot': [{}]")}));
    int premiumDraws = 0;
    for (int draw = 0; draw < 900; ++draw) {
        ASSERT_EQ(box.PickRandomMandatoryList(false), &box.MandatoryLootLists[1]);
        premiumDraws += box.PickRandomMandatoryList(true)->OnlyForPrem();
    }
    // The standard deviation of this count is about 14, the root of 900 * 2/3 * 1/3, so a margin
    // of 80 hardly ever fails by chance. Equal odds, with about 450 draws, would still be caught.
    EXPECT_NEAR(premiumDraws, 600, 80);

    EXPECT_EQ(LootBoxInfo().PickRandomMandatoryList(true), nullptr) << "a box without lists gives none";
}

TEST_F(Career, ABoxShowsEachPrizeOnceAndHidesCardsAboveTheTier) {
    const LootItem card(EReward::WeaponCard, EntityType(0x1102), 1), coins(EResource::MoneySoft, 5),
        gold(EResource::MoneyHard, 1);
    // The tier is read from the weapon's design record and not from the loot item, so it is set
    // there.
    Tweak(*card.ExtractWeaponCard().Info(), "Tier", "B");
    LootBoxInfo box;
    box.Loot = {coins};
    box.MandatoryLootLists.emplace_back().Loot = {coins, gold, card};
    // The tier asked for is itself included: a B card is hidden at C and shown at B. The coins lie
    // both in the box's own loot and in its mandatory list, but come out once. ElementsAre checks
    // the order as well.
    EXPECT_THAT(box.GetAllUniqueLootItems(ETier::C), testing::ElementsAre(gold, coins));
    EXPECT_THAT(box.GetAllUniqueLootItems(ETier::B), testing::ElementsAre(card, gold, coins));
}

TEST_F(Career, TheOfferSheetFillsItsOffers) {
    LootGdInfoSection loot;
    GDInfo root;
    SetDesignMember(ValueOf(loot), "_types", ArrayNode({RecordNode("ShopLootBoxInfo", 46849)}));
    loot.InitSection(root);
    // The loot comes in groups of three cells and ends at "]"; the share and the tag follow. Forty
    // items are more than the 32 that an offer keeps, yet the cells after "]" must still be found.
    // The price 2.5 is cut to 2.
    std::vector<std::string> row{"46849", "2.5", "G", "3", "9", "SpecialOffer", ""};
    for (int item = 0; item < 40; ++item) row.insert(row.end(), {"Resource", "61440", "7"});
    row.insert(row.end(), {"]", "", "0.34", "starter"});
    loot.FillSpecialOffers({{"id"}, row});

    const ShopLootBoxInfo& offer = *loot.Get<ShopLootBoxInfo>(46849);
    EXPECT_EQ(Errors.Take("clamp by 32 items"), 1);
    EXPECT_EQ(offer.OpenPrice, Price(ECurrency::MoneyHard, 2));
    EXPECT_EQ(std::tuple(offer.RewardsCount, offer.Discount, offer.Tag), std::tuple(32, 30, "starter"));
    EXPECT_EQ(offer.FirstLootItem(), LootItem(EResource::MoneySoft, 7));

    // The share is rounded to tenths before it becomes a percent, so 2.3 lands just below 230 and is cut to 229.
    for (const auto& [cell, percent] : std::initializer_list<std::pair<std::string, int>>{
             {"0.34", 30}, {"0.25", 20}, {"2.3", 229}, {"2.29", 229}, {"5.7", 570}, {"much", 0}}) {
        // No heading row comes first here, so a heading is not simply the first row skipped. The
        // record is refilled in place, which keeps the reference `offer` good. The tie 0.25 goes
        // down to 0.2, and a cell that is no number sets the discount to 0.
        loot.FillSpecialOffers({{"46849", "1", "G", "0", "1", "SpecialOffer", "", "]", "", cell}});
        EXPECT_EQ(offer.Discount, percent) << cell;
    }
}

TEST_F(Career, GoalsHaveTiersAndBoardsHaveLeagues) {
    SimpleReward goal;
    Fill(goal, Node("SimpleReward", Format("'TargetScore': 10, '_ks': {0}", 0x14'0F)));
    EXPECT_EQ(goal.Length(), 2);
    EXPECT_EQ(goal.MaxReward().TargetScore, 20);

    using enum EScoreGroup;
    // The order of the groups matters: place 3 of 50 meets both the first and the second, and gets
    // the first. Ten percent of 50 reaches to place 5, so place 4 gets the second, while place 20
    // needs a score of 100.
    const LeaderboardReward board{
        .MinScoreToEnter = 10,
        .Rewards = {{.Type = TopPlace, .Value = 3}, {.Type = TopPercent, .Value = 10}, {.Type = Score, .Value = 100}}};
    EXPECT_EQ(board.GetReachedGroup(0, 3, 50)->Title(), "Place - 3");
    EXPECT_EQ(board.GetReachedGroup(0, 4, 50)->Title(), "10 %");
    EXPECT_EQ(board.GetReachedGroup(150, 20, 50)->Title(), "score - 100");
    EXPECT_EQ(board.GetReachedGroup(99, 20, 50), nullptr);
    EXPECT_FALSE(board.IsGroupReached(0, 9, 1, 50));
}

TEST_F(Career, ContractsGetTheirOwnUidsAndADrawWithoutCandidatesEnds) {
    QuestsInfo quests;
    const std::string conditions =
        ArrayNode({Node("QuestCondition", "'Uid': 12, 'Disabled': true"), Node("QuestCondition", "'Uid': 12"),
                   Node("QuestCondition", "'Uid': 13, 'Complexity': 'Middle'")});
    SetDesignMember(ValueOf(quests), "_contractsEasyCuba", Node("ContractsPack", "'_conditions': " + conditions));
    quests.OnValidate();
    // The disabled condition holds uid 12 and the last one 13, so OnValidate moves the second, a
    // duplicate of 12, to 14. It alone is both enabled and Easy, which makes the random draw
    // certain.
    EXPECT_EQ(quests.GetRandomConditionUid(EQuestGroup::Cuba, EQuestComplexity::Easy), 14);
    EXPECT_EQ(quests.GetRandomConditionUid(EQuestGroup::Cuba, EQuestComplexity::Hard), 0);
    EXPECT_EQ(Errors.Take("no enabled Hard condition"), 1);
}

TEST_F(Career, NicknamesAvoidTakenAndForbiddenOnes) {
    NickNameGenerator names;
    Fill(names, Node("NickNameGenerator", "'_nickNames': ['Ada', 'Bo'], '_forbiddenWord': ['cde', 'да']"));
    NickNameGenerator::NameSet taken{"Ada"};
    EXPECT_EQ(names.GenerateRandomName(false, taken), "Bo");
    EXPECT_THAT(names.GenerateRandomName(false, taken), testing::AnyOf("Ada", "Bo"));
    // Case is ignored, and signs, spaces and digits are dropped before the search, so "c-d 1e" is
    // read as "cde". Letters stay: in the name accepted below, ж parts the others and no forbidden
    // word is left.
    for (const char* name : {"AbcDef", "c-d 1e", "Д★А"}) EXPECT_FALSE(names.ValidateNick(name)) << name;
    EXPECT_TRUE(names.ValidateNick("cdже"));
}

TEST_F(Career, TipsRepeatOnlyWhenAllHaveBeenShown) {
    std::vector<GameTipInfo> shown;
    GameTipInfo tip;
    while (std::ranges::count(shown, tip = Design.GameTipsGdInfoSection().GetTip(1, shown)) == 0) shown.push_back(tip);
    EXPECT_GT(shown.size(), 1u);
    // With the first tip taken out of the shown ones, it is the only one unseen, so the draw has
    // one possible answer.
    EXPECT_EQ(Design.GameTipsGdInfoSection().GetTip(1, std::span(shown).subspan(1)), shown[0]);
    EXPECT_TRUE(Design.GameTipsGdInfoSection().GetTip(101).IsNull());
}

TEST_F(Career, ALessonsLoadingTeachesOnlyWhatTheLessonsTeach) {
    // Draws until a tip repeats, which happens only once the level's pool is used up. The result
    // is thus the whole pool, so that a key missing from it is truly absent and not just undrawn.
    const auto everyTip = [this](int level) {
        std::vector<std::string> keys;
        std::vector<GameTipInfo> shown;
        for (GameTipInfo tip;
             std::ranges::count(shown, tip = Design.GameTipsGdInfoSection().GetTip(level, shown)) == 0;) {
            keys.push_back(tip.LocalizationKey);
            shown.push_back(tip);
        }
        return keys;
    };
    using testing::Contains, testing::Not;
    const std::vector<std::string> lesson = everyTip(1);
    EXPECT_THAT(lesson, Contains("Tips/Scope"));
    EXPECT_THAT(lesson, Not(Contains("Tips/Perk"))) << "a new player has met no perk yet";
    EXPECT_THAT(everyTip(2), Contains("Tips/Perk")) << "later battles keep the whole pool";
}

TEST_F(Career, TheOnlineCounterIsHonestOnceItIsFull) {
    EXPECT_EQ(OnlineSettings().GetFakePlayersCount(1500, 77), 1500);
    EXPECT_NEAR(OnlineSettings().GetFakePlayersCount(0, 77), 200, 150);
    // With no floor the shown count is the real one, its multiplier falling from 2 to 1 on the way to the most.
    OnlineSettings noFloor;
    noFloor.PlayersMin = 0;
    // The multiplier is 2 less the share of 1000 that is reached: 250 players give 1.75 and 437.5,
    // cut to 437, and 500 give 1.5 and 750.
    for (const auto& [real, shown] : {std::pair{250, 437}, {500, 750}, {1000, 1000}}) {
        EXPECT_EQ(noFloor.GetFakePlayersCount(real, 77), shown) << real;
    }
}

}  // namespace
}  // namespace gamedata
