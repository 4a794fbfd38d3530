/*
 * Checks weapons, perks, armour, skins, consumable packs, bot weights and stat percents against
 * small pieces of design data. A test that needs records writes them as text with Node and
 * RecordNode, then reads one through Fill, imports a whole root through RootWith, or overwrites a
 * member of the shared Design through Tweak. The other tests fill plain structs and call them
 * directly. Where a lookup logs instead of throwing, Errors.Take follows it: it answers how many
 * logged messages hold the text and removes them, so each count covers only what was logged since
 * the last take.
 */
#include <set>

#include "gamedata/design_nodes.h"

namespace gamedata {
namespace {

/// A bolt-action rifle with round numbers, in place of the starter's tables.
class TestRifle : public DesignDataTest {
protected:
    TestRifle() {
        const auto row = [](std::string_view stats, std::string_view currency, int price) {
            return Node("UpgradeLevelInfo",
                        Format("{0}, 'Price': {1}", stats,
                               Node("Loot.Price", Format("'Currency': '{0}', 'Amount': {1}", currency, price))));
        };
        // The empty first entry stands for level 0, so an index in the table is the level itself.
        // Body level 1 is the rifle as first bought, and level 2 is its last upgrade.
        Tweak(*Rifle.Info(), "_bodyLevels",
              ArrayNode({"{}", row("'Damage': 100, 'UseTime': 200, 'BoltTime': 1000, 'Capacity': 4", "MoneySoft", 0),
                         row("'Damage': 110", "MoneySoft", 510)}));
        Tweak(*Rifle.Info(), "_moduleLevels",
              ArrayNode({"{}", row("'Damage': 5, 'UseTime': -50, 'BoltTime': -400", "MoneySoft", 120),
                         row("'BodyLock': 2", "MoneyHard", 1)}));
        // With 50 in each field, half of a trigger row's number counts. A row's damage of 5 adds
        // 2.5 and its price of 120 becomes 60 before rounding.
        Tweak(Design.Weapons().ModulesPercents, "Trigger", Node("Trigger", "'Price': 50, 'Damage': 50, 'UseTime': 50"));
    }

    // Members are built before the constructor's body runs, so the body can already reach the
    // weapon's record through Rifle.Info() and change its tables.
    WeaponItem Rifle{EntityType(0x1101), false};
};

TEST_F(TestRifle, ModulesAddTheirShareToTheBody) {
    EXPECT_EQ(Rifle.Damage(), 100) << "an unbought weapon shows its first level";
    Rifle.SetModuleLevel(EWeaponModule::Trigger, 1);
    // The accumulator starts empty. UpdateStats puts the body's numbers into it together with the
    // module's share, which the percents passed beside it scale.
    StatsAccum accum;
    Rifle.UpdateStats(accum, Design.Weapons().ModulesPercents);
    EXPECT_EQ(accum.BaseStats.Damage, 102) << "102.5 goes to the even neighbour";
    // On this bolt-action rifle the trigger's time share goes to the bolt: 1000 - 400 * 50% = 800.
    // UseTime stays at the body's 200, although the trigger row has -50 for it.
    EXPECT_EQ(std::pair(accum.BaseStats.UseTime, accum.BaseStats.BoltTime), (std::pair<uint16_t, uint16_t>(200, 800)));
    // A shot takes 200 + 800 = 1000 ms, which makes 60 a minute. One shot a second at 102 damage
    // then gives the 102 damage per second below.
    EXPECT_EQ(Rifle.GetStats().RateOfFire, 60);
    EXPECT_EQ(Rifle.DamagePerSecond(), 102);
}

TEST_F(TestRifle, UpgradesArePricedAndLockedUpToTheLastLevel) {
    Rifle.SetModuleLevel(EWeaponModule::Body, 1);
    // Prices in soft money go up to the next multiple of 50. Body level 2 costs 510 and is charged
    // as 550; the trigger's 120 is halved to 60 first and then charged as 100.
    EXPECT_EQ(Rifle.CalculateUpgradePrice(Design, EWeaponModule::Body), Price(ECurrency::MoneySoft, 550));
    EXPECT_EQ(Rifle.CalculateUpgradePrice(Design, EWeaponModule::Trigger), Price(ECurrency::MoneySoft, 100));
    EXPECT_FALSE(Rifle.IsModuleLocked(EWeaponModule::Trigger));

    Rifle.SetModuleLevel(EWeaponModule::Trigger, 1);
    // Half of one hard coin is still charged as 1, and the rounding to 50 leaves hard money alone.
    EXPECT_EQ(Rifle.CalculateUpgradePrice(Design, EWeaponModule::Trigger), Price(ECurrency::MoneyHard, 1));
    // The next trigger row has a BodyLock of 2 while the body is at level 1, so the upgrade waits
    // for the body. The trigger's first row has no lock, which is why it was open above.
    EXPECT_TRUE(Rifle.IsModuleLocked(EWeaponModule::Trigger));

    Rifle.MakeMaxed();
    EXPECT_TRUE(Rifle.IsMaxed());
    // Past the last level there is no next row to price, and the answer is an empty Price rather
    // than an error.
    EXPECT_EQ(Rifle.CalculateUpgradePrice(Design, EWeaponModule::Trigger), Price());
}

TEST(WeaponBits, TheStockSharesTheTriggersLevel) {
    // Each module has four bits, counted from the low end: body 1, scope 3, trigger 2, barrel 5,
    // magazine 3. The stock has none of its own and reads the trigger's, so setting it to 7
    // changes nothing.
    WeaponData data = WeaponData::FromRaw(0x00035231);
    data.SetModuleLevel(EWeaponModule::Stock, 7);
    EXPECT_EQ(data.ToString(),
              "BodyLevel: 1; ScopeLevel: 3; TriggerLevel: 2; BarrelLevel: 5; MagazineLevel: 3; StockLevel: 2");

    WeaponItem weapon(EntityType(0x1103), data, true);
    weapon.SetMagazine(9);
    // From the high end, the raw value holds the 32-bit data word, a byte for the flag given as
    // true, a byte for the magazine and the 16-bit id. The item keeps only the lower half, 0x0109
    // beside the id.
    EXPECT_EQ(weapon.GetRaw(), 0x00035231'01'09'1103u);
    EXPECT_EQ(weapon.AsItem(), Item(EntityType(0x1103), 0x0109)) << "items ignore the data word";
}

using Gear = DesignDataTest;

TEST_F(Gear, TemporaryWeaponsAreLentByTheRulesOfTheTier) {
    WeaponsGdInfoSection::PerTierData rules{.UseMin = 3, .UseMax = 5};
    std::set<int> uses;
    // With three possible values and even draws, the chance that 200 draws leave one out is about
    // 1 in 10^34, so the exact set can be expected without a fixed seed.
    for (int draw = 0; draw < 200; ++draw) uses.insert(rules.GetRandomUseCount());
    EXPECT_THAT(uses, testing::ElementsAre(3, 4, 5)) << "both ends included";
    EXPECT_EQ(rules.GetRandomWeapon(), EntityType::None);
    EXPECT_EQ(Errors.Take("[PerTierData] - GetRandomWeapon: Tier has no temporary weapons set up!!!"), 1);
    EXPECT_EQ(rules.GetTempWeapon(0), EntityType::None);
    EXPECT_EQ(Errors.Take("[PerTierData] - GetRandomWeapon: Tier has no weapons set up!!!"), 1);
    rules.TemporaryWeapons = {EntityType(0x1101), EntityType(0x1102)};
    // An index outside the list is pulled to its nearest end: -1 gives the first weapon and 5 the
    // last of the two.
    EXPECT_EQ(std::pair(rules.GetTempWeapon(-1), rules.GetTempWeapon(5)),
              std::pair(EntityType(0x1101), EntityType(0x1102)));

    const auto accessTier = [&](std::string_view members) {
        ShootTypeInfo rifle;
        Fill(rifle, Node("ShootTypeInfo", members));
        return Design.Weapons().GetWeaponAccessTier(rifle);
    };
    // The empty level 0 comes first again, so the lock of 40 belongs to level 1, the one at which
    // the weapon is bought.
    const std::string soldAt40 = "'_bodyLevels': [{}, " + Node("UpgradeLevelInfo", "'AccessLock': 40") + "]";
    EXPECT_EQ(accessTier(soldAt40), ETier::B) << "the tier of the level at which it is sold";
    EXPECT_EQ(accessTier(soldAt40 + ", 'Tier': 'B', 'IsTempWeapon': true"), ETier::C) << "one below its own tier";
    EXPECT_EQ(accessTier(soldAt40 + ", 'AccessByRank': true"), ETier::None) << "never below the first";

    WeaponData levels;
    levels.SetScopeLevel(3);
    levels.SetBarrelLevel(2);
    levels.SetMagazineLevel(2);
    // The levels 3, 2 and 2 add up to 7. Over these three modules alone the mean would be above 2;
    // the answer 1 shows that modules left at level 0 count too.
    EXPECT_EQ(WeaponItem(EntityType(0x1101), levels, false).GetAverageModuleLevel(), 1);
}

TEST_F(Gear, PerksAreWalkedWithoutAList) {
    ShootTypeInfo rifle;
    rifle.Perk1Level = BuffLevel::Off;
    rifle.Perk2 = EntityType(0x7005);
    rifle.Perk2Level = BuffLevel::Level2;
    const auto perks = rifle.GetPerks();
    std::vector<PerkAtLevel> seen;
    for (const PerkAtLevel& outer : perks) {
        // If the two loops shared one position, the inner one would use up the outer one's steps.
        // With a single perk, one inner and one outer visit must give exactly two entries.
        for (const PerkAtLevel& inner : perks) seen.push_back(inner);  // each loop walks a copy of its own
        seen.push_back(outer);
    }
    EXPECT_THAT(seen, testing::ElementsAre(PerkAtLevel{EntityType(0x7005), BuffLevel::Level2},
                                           PerkAtLevel{EntityType(0x7005), BuffLevel::Level2}));
    // Perk2Level is still Level2 here, so an id of None is enough to leave the slot out of the
    // walk.
    rifle.Perk2 = EntityType::None;
    EXPECT_TRUE(rifle.GetPerks().begin() == rifle.GetPerks().end());

    std::vector<PerkAtLevel> outfit;
    // Before C++23 the skin data made here is destroyed before the loop takes its first step, so
    // the range that GetPerks returns must not point back into it.
    for (const PerkAtLevel& perk : MobViewSkinData{.HatSkin = 200}.GetPerks()) outfit.push_back(perk);
    ASSERT_EQ(outfit.size(), MobViewSkinData::kSlotCount) << "one for each slot, perks or none";
    EXPECT_EQ(outfit[2], (PerkAtLevel{EntityType::None, BuffLevel::Off})) << "a hat with no record";
}

TEST_F(Gear, ArmourUnlocksByPlayerLevel) {
    EquipmentInfo armour;
    // The first four rows are skipped as headings, and the blank row among the data is passed
    // over, which leaves three upgrades that open at player levels 3, 5 and 30.
    EquipmentInfo::Internal::FillFromTable(
        armour, {{}, {}, {}, {}, {"3", "10", "0"}, {"", "", ""}, {"5", "20", "7"}, {"30", "30", "9"}});
    // The highest row whose level has been reached wins: level 29 still gets the armour of row 5.
    // Level 1 is below the first row and gets that row all the same.
    for (const auto [level, value] : {std::pair(1, 10), {4, 10}, {5, 20}, {29, 20}, {40, 30}}) {
        EXPECT_EQ(armour.GetMaxUnlockedUpgradeInfo({level}).Armor, value) << level;
    }
    // An upgrade level far past the table is answered with 3, as many as there are filled rows.
    EXPECT_EQ(armour.GetTierByUpgradeLevel(200), 3);
}

TEST_F(Gear, MapsNameTheirContractsAndArmourAnswersOnlyForTheSlotsItKnows) {
    for (const auto [element, group] : {std::pair(1, EQuestGroup::Cuba),
                                        {2, EQuestGroup::Hotel},
                                        {3, EQuestGroup::Airport},
                                        {4, EQuestGroup::Cuba},
                                        {6, EQuestGroup::Cuba}}) {
        EXPECT_EQ(MapsGdInfoSection::GetGroup(EntityType::GetMapType(element)), group) << element;
    }
    // Map 5 belongs to no group. It is logged and answered with Cuba, so the caller gets a usable
    // group, while 1, 4 and 6 get Cuba as their proper answer.
    EXPECT_EQ(MapsGdInfoSection::GetGroup(EntityType::GetMapType(5)), EQuestGroup::Cuba);
    EXPECT_EQ(Errors.Take("[MapsGdInfoSection] - GetGroup: Incorrect Argument Maps:0:5"), 1);

    const EquipmentInfo fresh;
    EXPECT_EQ(fresh.GetPerk(1), EntityType::EmptyPerk);
    EXPECT_THROW(fresh.GetPerk(2), std::out_of_range);
    EXPECT_THROW(Design.Equipment().MaxArmor(EWear::ArmorBots), std::out_of_range);

    ArmorInfo armour;
    auto& common = ArmorInfo::Internal::GetCommonArmorArray(armour);
    ASSERT_EQ(common.size(), 33U);
    for (int step = 0; step < 33; ++step) common[step].Armor = 10 * step;
    // The next piece is the first one with more armour than the given amount: 15 lies between 10
    // and 20, so 20 is offered. At 320, the value of the last of the 33 steps, nothing is better.
    EXPECT_EQ(armour.GetNextCommonArmorPiece(15).Armor, 20);
    EXPECT_EQ(armour.GetNextCommonArmorPiece(320).Armor, 320) << "the best piece when none is better";
    EXPECT_TRUE(armour.IsCommonArmorMaxLevel(320));
}

TEST_F(Gear, SkinsAreGroupedByBaseAndBotsSkipTheirs) {
    const auto root =
        RootWith("_skins", "SkinsGDInfoSection",
                 {RecordNode("SkinInfo", 0xD225), RecordNode("SkinInfo", 0xD205, "'_disableForBots': true"),
                  RecordNode("SkinInfo", 0xD306, "'_disableForBots': true")});
    // The low five bits of the element name the base and the upper three its variant: 0x45, 0x25
    // and 0x05 share base 5. The list comes in rising order of id, not as stored, and keeps the
    // skin that bots may not wear.
    EXPECT_THAT(root->Skins().GetAllSkinsByType(EntityType(0xD245)),
                testing::ElementsAre(EntityType(0xD205), EntityType(0xD225)));
    // Of the three skins only 0xD225 is open to bots, so the random choice has one possible
    // result: hat 0x25, which is 37. The glasses stay at 0, since their only skin is disabled.
    const MobViewSkinData outfit = root->Skins().GenerateRandomSkin(true);
    EXPECT_EQ(outfit.ToString(), "{Body 0, head 0, hat 37, glasses 0, gloves 0, weapon 0}");
    EXPECT_THAT(MobViewSkinData::GetDiff({}, outfit), testing::ElementsAre(EntityType(0xD225)));
}

TEST(BotWeights, StepsAreFlatOutsideTheirInputsAndBooleansSplitAtAHalf) {
    // The four numbers are two pairs of input and weight: 2 up to a distance of 50 and 1 from 500
    // on. In between the weight runs in a straight line, so 275, half way, gives 1.5.
    const StepWeight byDistance{50, 2, 500, 1};
    for (const auto [input, weight] : {std::pair{10.0f, 2.0f}, {275.0f, 1.5f}, {600.0f, 1.0f}}) {
        EXPECT_FLOAT_EQ(byDistance.Evaluate(input), weight) << input;
    }
    // When both inputs are equal there is no span to divide by, and the first weight is the
    // answer.
    EXPECT_FLOAT_EQ((StepWeight{3, 0.25f, 3, 4}).Evaluate(3), 0.25f);
    const BooleanWeight seen{1, 7};
    EXPECT_EQ(std::pair(seen.Evaluate(0.49f), seen.Evaluate(0.5f)), std::pair(1.0f, 7.0f));
}

TEST(BotWeights, DamageLimitsFollowThePlayersLevelInStepsOfFive) {
    BotProgressionInfo progression;
    progression.BotLimit = {{0}, {0}, {70}, {0}};
    // Validation stretches the list to 20 entries and fills the zeros: those before the first set
    // limit get 50, and later ones take over the last limit set before them, here 70.
    progression.OnValidate();
    ASSERT_EQ(progression.BotLimit.size(), 20U);
    EXPECT_EQ(std::tuple(progression.BotLimit[0].MaxDamage, progression.BotLimit[1].MaxDamage,
                         progression.BotLimit[3].MaxDamage, progression.BotLimit[19].MaxDamage),
              std::tuple(50, 50, 70, 70));

    // Each limit now equals its own index, so the value returned below tells which entry was
    // picked.
    for (uint16_t step = 0; step < 20; ++step) progression.BotLimit[step].MaxDamage = step;
    // The entry is the level divided by five, kept within 0 to 19: level 5 opens entry 1, 250
    // would give 50 and ends at 19, and -3 ends at 0.
    for (const auto [level, entry] : {std::pair{0, 0}, {4, 0}, {5, 1}, {99, 19}, {250, 19}, {-3, 0}}) {
        EXPECT_EQ(progression.GetMaxDamage(level), entry) << level;
    }
    EXPECT_THROW(progression.GetSvdDamagePercentFor(7), std::out_of_range);
}

TEST(PerkLevels, OffAndTooHighLevelsHaveValuesToo) {
    KillerShotPerkSettings shot;
    shot.Timers.BaseLevel.ActiveTime = 2;
    shot.Timers.Level5.ActiveTime = 7;
    shot.Level5 = 3;
    // Off reads the base level's numbers, and a level above the last one reads Level5's.
    // GetDamageMultiplier has no such fallback and throws.
    EXPECT_EQ(shot.GetCharacteristic(BuffLevel::Off), (Characteristics{2.0f, 0.0f}));
    EXPECT_EQ(shot.GetCharacteristic(BuffLevel{200}), (Characteristics{7.0f, 3.0f}));
    EXPECT_THROW(shot.GetDamageMultiplier(BuffLevel{7}), std::out_of_range);
    EXPECT_EQ(StunShotPerkSettings().GetCharacteristic(BuffLevel::Level1), (Characteristics{uint8_t{5}, uint8_t{50}}));
}

// The coefficient objects of hold breath and concentration belong to their perk record; a level the document leaves
// out has none, and the concentration's description hands out the object itself.
TEST_F(Gear, PerkCoefficientsAreObjectsThatALevelMayLack) {
    HoldBreathPerkSettings hold;
    Fill(hold, Node("HoldBreathPerkSettings",
                    "'Level1': " + Node("HoldBreathCoeffs", "'HoldCoeff': -1") + ", 'Level2': null, 'Level3': {}"));
    ConcentrationPerkSettings slow;
    Fill(slow, Node("ConcentrationPerkSettings", "'Level5': " + Node("ConcentrationCoeffs", "'SlowMoMult': 0.5")));
    for (const BuffLevel level : {BuffLevel::Off, BuffLevel::BaseLevel, BuffLevel::Level2, BuffLevel::Level3}) {
        EXPECT_EQ(hold.GetParams(level), nullptr) << static_cast<int>(level);
        EXPECT_EQ(slow.GetParams(level), nullptr) << static_cast<int>(level);
    }
    ASSERT_NE(hold.GetParams(BuffLevel::Level1), nullptr);
    EXPECT_EQ(hold.GetParams(BuffLevel::Level1)->HoldCoeff, -1);
    EXPECT_THROW(hold.GetParams(BuffLevel{7}), std::out_of_range);
    // The result holds a pointer to the record's own Level5 object, so comparing it with GetParams
    // checks that it is the same object and not an equal copy.
    EXPECT_EQ(slow.GetCharacteristic(BuffLevel{200}), Characteristics{slow.GetParams(BuffLevel::Level5)});
    EXPECT_EQ(slow.GetParams(BuffLevel::Level5)->SlowMoMult, 0.5f);
    // The cast gives the null its pointer type, so that the expected value holds an absent
    // coefficient object and not some other kind of value.
    EXPECT_EQ(slow.GetCharacteristic(BuffLevel::Level1),
              Characteristics{static_cast<const ConcentrationCoeffs*>(nullptr)});
}

// The battle packs and a bot's brain are objects: a member that the document leaves out, sets to null or writes as an
// empty object is none. Reading a pack through the section's check fails rather than crash, and a bot without a
// brain decides by a fresh brain's weights.
TEST_F(Gear, BattlePacksAndBotBrainsAreObjectsThatTheDocumentMayLeaveOut) {
    ConsumablesGdInfoSection section;
    Fill(section, Node("ConsumablesGdInfoSection",
                       "'AmmoPackInBattle': " + RecordNode("ConsumablePackInfo", 0x5101, "'_name': '', 'Count': 4") +
                           ", 'MedkitPackInBattle': null"));
    ASSERT_NE(section.AmmoPackInBattle, nullptr);
    EXPECT_EQ(ConsumablesGdInfoSection::Present(section.AmmoPackInBattle).Count, 4);
    EXPECT_EQ(section.MedkitPackInBattle, nullptr);
    EXPECT_EQ(section.DronesPackInBattle, nullptr) << "absent from the document";
    EXPECT_THROW(ConsumablesGdInfoSection::Present(section.MedkitPackInBattle), std::runtime_error);

    // Each Brain text starts with a comma because it is appended to the member before it. The
    // first three rows have no brain and expect the default numbers; only the last brings one.
    const struct {
        std::string Brain;
        float IdleBase;
        int MaxMisses;
    } cases[] = {
        {"", 1, 10},
        {", 'Brain': null", 1, 10},
        {", 'Brain': {}", 1, 10},
        {", 'Brain': " + Node("BrainSettings", "'Idle_Base': 4"), 4, 0},
    };
    for (const auto& row : cases) {
        BotInfo bot;
        Fill(bot, Node("BotInfo", "'Health': 90" + row.Brain));
        // An IdleBase of 4 occurs only in the row that has a brain, so it also tells whether the
        // pointer should be set.
        EXPECT_EQ(bot.Brain != nullptr, row.IdleBase == 4) << row.Brain;
        EXPECT_EQ(bot.BrainOrDefaults().Idle_Base, row.IdleBase) << row.Brain;
        EXPECT_EQ(bot.BrainOrDefaults().Attack_MissShootsToDropTarget.Max(), row.MaxMisses)
            << "a read object starts from zeros, not from a fresh brain: " << row.Brain;
    }
}

// The arsenal offers the packs in their stored order, leaving out settings records and hidden packs.
TEST_F(Gear, TheArsenalsPacksAreTheShownPacksInStoredOrder) {
    const auto pack = [](int uid, bool hidden) {
        return RecordNode("ConsumablePackInfo", uid, hidden ? "'_name': '', 'DontShowInArsenal': true" : "'_name': ''");
    };
    const auto settings = RecordNode("DroneConsumableSettings", 0x5003);
    const auto packs = [](const std::unique_ptr<GDInfo>& root) { return root->Consumables().ConsumablePacks(); };
    EXPECT_THAT(packs(RootWith("_consumables", "ConsumablesGdInfoSection",
                               {pack(0x5102, false), settings, pack(0x5101, true), pack(0x5100, false)})),
                testing::ElementsAre(EntityType(0x5102), EntityType(0x5100)));
    EXPECT_THAT(packs(RootWith("_consumables", "ConsumablesGdInfoSection", {settings, pack(0x5101, true)})),
                testing::IsEmpty());
    const DroneConsumableSettings drone;
    EXPECT_EQ((std::pair<int, int>(drone.MinSearchTime.GetRawData(), drone.MaxSearchTime.GetRawData())),
              std::pair(50, 100));
}

TEST(StatPercents, RoundAndStopAtTheWidthOfTheStat) {
    StatsAccum accum{.BaseStats = {.Health = 150, .Armor = 80, .MagazineCapacity = 200}};
    accum.AddPercent(MobStatType::Health, 10);
    accum.AddPercent(MobStatType::Armor, -150);
    accum.AddPercent(MobStatType::MagazineCapacity, 50);
    const StatsAccum::Base stats = accum.GetUpgradedStats();
    // Health is 150 + 15 = 165. Armour would be 80 - 120 = -40 and stops at 0, and the magazine
    // would be 300 and stops at 255, the most that a byte holds.
    EXPECT_EQ(std::tuple(stats.Health, stats.Armor, stats.MagazineCapacity), std::tuple(165, 0, 255));
    EXPECT_THROW(accum.AddPercent(MobStatType::MoveSpeed_NE, 1), std::out_of_range);

    const BuffParam damage{.Parameter = MobStatType::Damage, .ValuesPerLevel = {5, 10, 15, 20, 25, 30}};
    // The six values run from BaseLevel to Level5, so Level5 takes the last one, 30. Off lies
    // before them and gives 0.
    accum.ApplyBuffParams(std::span(&damage, 1), BuffLevel::Level5);
    EXPECT_EQ(accum.Percents.Damage, 30);
    EXPECT_EQ(damage.GetValue(BuffLevel::Off), 0);
}

}  // namespace
}  // namespace gamedata
