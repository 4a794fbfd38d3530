/*
 * Tests the stores of a profile directly, without requests: balances, contracts, offline merges,
 * characters, arsenal and friends, and then loot boxes and offers. Stores and Loot are two names
 * for one fixture, so a test in either group starts from a fresh Player. Where a rule of the
 * design data matters, the test first sets it, mostly with Edit, and where time matters it sets
 * the clock or moves it on. Many checks place a value right at a limit or one step to either side.
 */
#include "engine/text/strings.h"
#include "framework/config/config_text_reader.h"
#include "framework/config/config_text_writer.h"
#include "framework/serialization/json_serializer.h"
#include "gamedata/ids/public_id.h"
#include "profile_test.h"

namespace profile {
namespace {

using Stores = ProfileTest;
using Loot = ProfileTest;

TEST_F(Stores, BalancesStopAtTheirLimits) {
    ResourcesStore& resources = Player.ResourcesMut();
    // In 32 bits 5 + UINT32_MAX would wrap to 4. Each balance must end at its own ceiling instead,
    // and the call still answers true although most of the amount is lost.
    for (const EResource resource : {EResource::MoneySoft, EResource::PointsPerk, EResource::ConsumableMedKit}) {
        EXPECT_TRUE(resources.TryAdd(resource, 5));
        EXPECT_TRUE(resources.TryAdd(resource, UINT32_MAX));
    }
    EXPECT_EQ(resources.SoftMoney(), 9'000'000u);
    EXPECT_EQ(resources.PerkPoints(), 65'535);
    EXPECT_EQ(resources.ConsumableMedKit(), 9'999);
    EXPECT_FALSE(resources.TrySpend({ECurrency::MoneySoft, 9'000'001}));
    EXPECT_TRUE(resources.TrySpend({ECurrency::MoneySoft, 9'000'000}));
    EXPECT_EQ(resources.SoftMoney(), 0u);
}

TEST_F(Stores, OfflineMedkitsAreBilledInHardMoneyThatStopsAtZero) {
    ResourcesStore offline = Player.Resources();
    offline.ConsumableMedKitMut(Player.Resources().ConsumableMedKit() + 3);
    const ConsumablesGdInfoSection& consumables = GameCore::Info().Consumables();
    const uint32_t price = consumables.Present(consumables.MedkitPackInBattle).Price.Amount;
    // With a price of 0 both cases would expect 0 and prove nothing.
    ASSERT_GT(price, 0u);
    // Three more medkits have to be paid for. From 10 prices 7 are left; from a single price,
    // which covers only one, the money stops at 0 and does not wrap.
    for (const auto& [hard, left] : {std::pair{10 * price, 7 * price}, {price, 0u}}) {
        uint32_t money = hard;
        Player.Resources().ApplyOfflineGame(offline, money);
        EXPECT_EQ(money, left) << hard;
    }
}

TEST_F(Stores, ContractsRenewOnMondayAtFour) {
    const auto january = [](int day, int hour, int minute = 0) { return DateTime::Utc(2027, 1, day, hour, minute); };
    // January 18, 2027 is a Monday. At 3:59 that day the renewal is still ahead, and at 4:00 sharp
    // it counts as past, so the next is the 25th.
    for (const auto& [now, monday] : {std::pair{january(16, 23), 18},
                                      {january(17, 3), 18},
                                      {january(17, 5), 18},
                                      {january(18, 3, 59), 18},
                                      {january(18, 4), 25}}) {
        SetClock(now);
        EXPECT_EQ(QuestsStore::NearMondayTime(), january(monday, 4)) << now.ToString();
    }
}

TEST_F(Stores, TheOnboardingBypassCountsTheLessonsAsWinsInAByte) {
    // The switch outlives this test, so its value is kept here and put back at the end.
    const bool skipsAnyway = PlayerProfile::FreshProfilesSkipOnboarding();
    struct Case {
        bool Bypass;
        bool SkipSwitch;  // the test runs' switch counts them the same way
        size_t Lessons;
        uint32_t Wins;
    };
    // The lessons are counted in a byte: 300 - 256 = 44. With both switches on they are still
    // counted once.
    for (const Case& test : {Case{false, false, 3, 0}, Case{true, false, 3, 3}, Case{true, false, 300, 44},
                             Case{false, true, 300, 44}, Case{true, true, 3, 3}}) {
        Edit(Design.FeatureToggles()).Match_BypassOnboarding = test.Bypass;
        PlayerProfile::FreshProfilesSkipOnboarding() = test.SkipSwitch;
        // Reached past Edit, but the Edit above has already marked the design data as changed. The
        // list is cut or filled up with its first entry, so it must not be empty.
        auto& matches = const_cast<std::vector<const MatchInfo*>&>(Design.Matches().OnBoardingGroup().GetMatches());
        matches.resize(test.Lessons, matches.at(0));
        PlayerProfile fresh;
        fresh.SetupFreshProfile();
        EXPECT_EQ(fresh.Stats().Wins, test.Wins) << test.Bypass << test.SkipSwitch << test.Lessons;
    }
    PlayerProfile::FreshProfilesSkipOnboarding() = skipsAnyway;
}

TEST_F(Stores, TheDrawCopesWithTooFewConditions) {
    int easyLeft = 1;
    for (QuestCondition& condition : Edit(Design.Quests().GetContractPack(EQuestGroup::Cuba).Conditions())) {
        if (condition.Complexity == EQuestComplexity::Hard) condition.Disabled = true;
        // The first easy condition sees 1 and stays; the next sees 0 and is disabled, and so are
        // those after it.
        if (condition.Complexity == EQuestComplexity::Easy) condition.Disabled = easyLeft-- <= 0;
    }
    Player.QuestsMut().ContractsReset(EQuestGroup::Cuba);
    const auto& slots = Player.Quests().ContractsEasyCuba.Items;
    // Slots 0 and 1 both ask for an easy condition and have to share the only one. Slot 4 finds no
    // hard one and is left on cooldown.
    EXPECT_EQ(slots[0].Uid(), slots[1].Uid());
    EXPECT_NE(slots[2].Uid(), slots[3].Uid());
    EXPECT_TRUE(slots[4].IsOnCooldown());
    EXPECT_EQ(Errors.Take(""), 2);
}

TEST_F(Stores, TheOfflinePoolResetsByTheDesignRhythm) {
    // With offset 4 and period 12 the resets fall at 4 and 16 o'clock: 10 leads to 16, and 17 to 4
    // the next day. Exactly 4 leads on to 16. A period of 0 leaves one reset a day, at 4.
    const struct {
        int Period, LastHour, NextDay, NextHour;
    } cases[] = {{12, 10, 15, 16}, {12, 17, 16, 4}, {12, 3, 15, 4}, {12, 4, 15, 16}, {0, 10, 16, 4}};
    for (const auto& c : cases) {
        Edit(Design.OfflineRewardLimits()).OfflineRewardResetOffset = 4;
        Edit(Design.OfflineRewardLimits()).OfflineRewardResetPeriod = c.Period;
        SetClock(DateTime::Utc(2027, 1, 15, c.LastHour));
        Player.SyncMut().SetupFreshProfileState();
        EXPECT_EQ(Player.Sync().GetNextResetTime(), DateTime::Utc(2027, 1, c.NextDay, c.NextHour));
    }
}

TEST_F(Stores, ARefilledOfflinePoolStopsShortOfTheLevelAndAtTheCeiling) {
    Edit(Design.OfflineRewardLimits()).OfflineModeXpPool = 500;
    // The pool is the smaller of 500 and one point less than the level needs: 501 gives 500, and 2
    // gives 1. For 0 points there is nothing, where 0 - 1 would wrap to a huge number.
    const struct {
        uint32_t XpToNextLevel, Pool;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {501, 500}, {100000, 500}};
    for (const auto& c : cases) {
        Player.SyncMut().Restore(c.XpToNextLevel);
        EXPECT_EQ(Player.Sync().OfflineModeXpPool, c.Pool) << c.XpToNextLevel;
        EXPECT_EQ(Player.Sync().IsHaveAnyAvaliableRewards(), c.Pool != 0);
    }
}

TEST_F(Stores, ANewPlayerOwnsWhatHeWears) {
    CharactersStore characters;
    characters.SetupFreshProfileState();
    for (const ESkinCategory category : {ESkinCategory::Body, ESkinCategory::Heads, ESkinCategory::Gloves,
                                         ESkinCategory::Hats, ESkinCategory::Glasses, ESkinCategory::Weapon}) {
        const EntityType worn = characters.GetEquippedSkin(category);
        EXPECT_TRUE(characters.IsSkinBought(worn)) << worn.ToString();
    }
    EXPECT_EQ(characters.GetEquippedSkin(ESkinCategory::Hats), EntityType(0xD201));
}

TEST_F(Stores, TemporaryWeaponsStackAndTheOldestGivesWay) {
    ArsenalStore& arsenal = Player.ArsenalMut();
    EXPECT_EQ(arsenal.AddTempWeapon(kWren, 200), 250);
    // The same weapon goes to the same slot and its uses add up: 200 + 200 stops at 255, where a
    // byte would wrap to 144.
    EXPECT_EQ(arsenal.AddTempWeapon(kWren, 200), 250);
    EXPECT_EQ(arsenal.GetTempWeapon(250).UseCount(), 255);
    // Makes kWren older than the weapons lent next. With slots 250 to 252 full, kMagpie then takes
    // over its slot.
    Pass(TimeSpan::FromMinutes(1));
    EXPECT_EQ(arsenal.AddTempWeapon(kKestrel, 1), 251);
    EXPECT_EQ(arsenal.AddTempWeapon(kDrover, 1), 252);
    EXPECT_EQ(arsenal.AddTempWeapon(kMagpie, 1), 250);
    arsenal.GetTempWeapon(252).SetUseCount(0);
    EXPECT_EQ(arsenal.AddTempWeapon(kNightjar, 1), 252);

    // Prolonging counts up to 255 and stays there, for a weapon held and for one that comes back.
    arsenal.GetTempWeapon(252).ProlongCount = 254;
    for (int i = 0; i < 2; ++i) EXPECT_EQ(arsenal.ProlongTempWeapon(kNightjar, 0, ETier::D), 252);
    EXPECT_EQ(arsenal.GetTempWeapon(252).ProlongCount, 255);
    const uint8_t returned = arsenal.ProlongTempWeapon(kDrover, 255, ETier::D);
    EXPECT_EQ(arsenal.GetTempWeapon(returned).ProlongCount, 255);
}

TEST_F(Stores, AnOfflineArsenalIsBoughtAgainAsFarAsTheMoneyGoes) {
    ArsenalStore offline = Player.Arsenal();
    offline.SetModuleLevel(kWren.Element(), EWeaponModule::Scope, 1);
    offline.SetModuleLevel(kKestrel.Element(), EWeaponModule::Body, 1);
    // The empty budget has to come first: once the rich round has run, the arsenal equals the
    // offline one and the first check would fail for it.
    for (const uint32_t budget : {0u, 1'000'000u}) {
        uint32_t soft = budget, hard = budget, quality = budget;
        Player.ArsenalMut().ApplyOfflineGame(offline, 0, 100, soft, hard, quality);
        EXPECT_EQ(Player.Arsenal() == offline, budget > 0);
        EXPECT_EQ(soft < budget, budget > 0);
    }
}

TEST_F(Stores, StoredEntriesWithoutAPlaceAreSkipped) {
    const std::string good = QuarnSerializableJsonExtensions::ToJson(Player);
    JsonSerializer in;
    // Moves a weapon to id 60 and skins to id 16, for which there is no place. Each is dropped
    // with an error line while the rest of the profile still loads.
    in.Read(Replace(Replace(good, "\"id\":1,", "\"id\":60,"), "\"Id\":0,", "\"Id\":16,"));
    PlayerProfile loaded;
    loaded.Load(in);
    EXPECT_EQ(loaded.Arsenal().BoughtWeaponsCount(), 0);
    EXPECT_EQ(loaded.Characters().EquippedWeaponIndex, kWren.Element());
    EXPECT_EQ(Errors.Take("Weapon is skipped"), 1);
    EXPECT_EQ(Errors.Take("Skin is skipped"), 6);
}

TEST_F(Stores, CleaningKeepsOnlySoundFriends) {
    using Status = FriendsStore::EFriendStatus;
    const std::string id = PublicId(5).ToString();
    FriendsStore& friends = Player.FriendsMut();
    const std::vector<FriendsStore::FriendData> sound{{id, "O’Neil*", Status::PendingRequest},
                                                      {id, "", Status::Friend}};
    // Between the sound entries stand a name of two letters, a name with a space, an id that is
    // none and an unknown status. The last entry repeats the first exactly and goes too.
    friends.List = {sound[0], {id, "ab"}, {id, "joe smith"}, {"?", "joe"}, {id, "joe", Status{3}}, sound[1], sound[0]};
    friends.RoomInvite = "room-1";
    Player.CleanFriendsList();
    EXPECT_EQ(friends.List, sound);
    EXPECT_EQ(friends.RoomInvite, std::nullopt);
    EXPECT_EQ(friends.RequestsCount(), 1);
    for (const std::string invitation : {"room1", ""}) {
        friends.RoomInvite = invitation;
        Player.CleanFriendsList();
        EXPECT_EQ(friends.RoomInvite, invitation);
    }
}

TEST_F(Stores, NoRoomInvitationIsWrittenAsNoTextAndAnEmptyOneReadsAsNone) {
    FriendsStore friends;
    const Bytes none = Written([&](ISerializer& out) { friends.Save(out); });
    constexpr size_t kInvitation = 2;  // after the version
    EXPECT_EQ(none.at(kInvitation), 255);
    EXPECT_THAT(QuarnSerializableJsonExtensions::ToJson(friends), testing::HasSubstr(R"("RoomInvite":null)"));

    const auto readBack = [&](std::optional<std::string> invitation, ISerializer&& out, ISerializer&& in) {
        friends.RoomInvite = std::move(invitation);
        Bytes body(UINT16_MAX);
        out.StartMessage(body);
        friends.Save(out);
        body.resize(out.WriteEnd(body, false));
        in.Read(body);
        return FriendsStore::CreateAndLoad(in).RoomInvite;
    };
    // Earlier builds kept an empty text for none, and the profile file's text form writes none as one.
    EXPECT_EQ(readBack("", BinarySerializer(), BinarySerializer()), std::nullopt);
    EXPECT_EQ(readBack("", JsonSerializer(), JsonSerializer()), std::nullopt);
    EXPECT_EQ(readBack(std::nullopt, ConfigTextWriter(), ConfigTextReader()), std::nullopt);
    EXPECT_EQ(readBack("R7", BinarySerializer(), BinarySerializer()), "R7");
    EXPECT_EQ(readBack("R7", ConfigTextWriter(), ConfigTextReader()), "R7");
}

TEST_F(Stores, ConnectionIdsDecodeFromText) {
    // The type is found by name in either case or by its number, and a doubled colon counts as
    // one.
    for (const auto* text : {"DeviceId:k", "deviceid::k", "6:k"})
        EXPECT_EQ(ConnectionId::TryDecodeFromString(text), ConnectionId(ETypeConnection::DeviceId, "k")) << text;
    // Refused are an empty or blank id, a second colon further on, and a name that is no type.
    for (const auto* text : {"", "DeviceId:", "DeviceId: ", "DeviceId:a:b", "Pigeon:k"})
        EXPECT_FALSE(ConnectionId::TryDecodeFromString(text)) << text;
}

TEST_F(Loot, CardsNeitherWrapNorUnlock) {
    const auto cardsAfter = [&](uint8_t held, LootItem item) {
        Player.ArsenalMut().SetWeaponCards(kNightjar.Element(), held);
        Player.LootMut().AddLoot(Player, item);
        return Player.Arsenal().Weapon(kNightjar.Element()).Cards();
    };
    // Card rewards stop at 254: 250 + 5 would be 255, which cards alone must not reach. A count
    // already at 255 stays there.
    EXPECT_EQ(cardsAfter(250, {EReward::WeaponCard, kNightjar, 5}), 254);
    EXPECT_EQ(cardsAfter(255, {EReward::WeaponCard, kNightjar, 5}), 255);
    // A weapon reward carries its cards in the top byte of the value, here 10. 250 + 10 stops at
    // 255 and does not wrap to 4.
    EXPECT_EQ(cardsAfter(250, {EReward::Weapon, kNightjar, 10 << 24 | 1}), 255);
    for (int i = 0; i < 2; ++i) Player.LootMut().AddLoot(Player, {EReward::SkinCard, kBeret, 200});
    EXPECT_EQ(Player.Characters().GetSkinData(kBeret).SkinCardsCount(), 255);
}

TEST_F(Loot, NoTimerBoxIsPromisedRoomBeyondTheTenSlotsNorANegativeAmountMuchMoney) {
    Edit(Design.Loot()).LimitTimerSlots = 12;
    Edit(Design.Loot()).ClosedTimerSlots = 0;
    for (int box = 0; box < 10; ++box) Player.LootMut().AddLootBox(Player, kFieldCrate);
    EXPECT_EQ(Player.Loot().UnopenedBoxesCount(), 10);
    EXPECT_FALSE(Player.Loot().HaveAvailableTimerLootboxSlot());

    const uint32_t hard = Player.Resources().HardMoney();
    // Read as unsigned, -5 would be 4,294,967,291 and fill the purse.
    Player.LootMut().AddLoot(Player, {EResource::MoneyHard, -5});
    EXPECT_EQ(Player.Resources().HardMoney(), hard);
}

TEST_F(Loot, NestedBoxesArePlacedOnceAndEverythingGainedIsListed) {
    auto& inner = Edit(kGraduationBox.RequiredInfo<LootBoxInfo>());
    inner.MandatoryLootLists.resize(1);
    inner.MandatoryLootLists[0].Loot = {{EReward::Lootbox, kFieldCrate, 1}};
    LootReward outer;
    outer.Add({EReward::Lootbox, kGraduationBox, 1});
    // Names no weapon, so ApplyLoot picks one; the entry it returns must name the weapon that was
    // put into slot 250.
    outer.Add({EReward::TempWeapon, EntityType::None, 0});
    outer.Add({EResource::MoneyHard, 3});

    // Only a box that opens at once counts; a box item without a type has no record and is not one.
    for (const auto& [box, opensAtOnce] :
         {std::pair{kGraduationBox, true}, std::pair{kFieldCrate, false}, std::pair{EntityType::None, false}}) {
        LootReward reward;
        // Entry 0 stays empty, so the search has to go on past a gap.
        reward[1] = {EReward::Lootbox, box, 1};
        EXPECT_EQ(reward.HaveImmediatelyLootboxInLoot(), opensAtOnce) << box.ToString();
    }

    const LootReward gained = Player.LootMut().ApplyLoot(Player, outer);
    EXPECT_FALSE(gained.HaveImmediatelyLootboxInLoot());
    // The crate is placed once and listed once. The box around it is opened and replaced by its
    // content, which comes last, after the weapon and the money.
    EXPECT_EQ(Player.Loot().UnopenedBoxesCount(), 1);
    EXPECT_EQ(gained.GetCount(), 3);
    EXPECT_EQ(gained[0].EntityType, Player.Arsenal().GetTempWeapon(250).Weapon.Type());
    EXPECT_EQ(gained[2].EntityType, kFieldCrate);
}

TEST_F(Loot, ABoxSkipsUselessCardsAndRepeatsOnlyAfterAFullRound) {
    LootBoxInfo box;
    box.Loot = {{EResource::MoneySoft, 1}, {EResource::MoneyHard, 1}, {EReward::WeaponCard, kWren, 1}};
    // Six draws go twice round the three entries. The card is of no use to this player and drops
    // out of both rounds, so four items are left.
    const LootReward reward = Player.LootMut().RewardBox.OpenBox(Player, box, 6, Design.Loot(), false);
    EXPECT_THAT(reward.GetEnumerator(),
                testing::UnorderedElementsAre(box.Loot[0], box.Loot[0], box.Loot[1], box.Loot[1]));
}

TEST_F(Loot, AnOverlongRewardIsCutAndTheNextFieldStillReads) {
    // A LootReward holds 32 entries, so a longer one has to be written by hand, with the same
    // alignment steps that the reader takes.
    const Bytes body = Written([](ISerializer& out) {
        out.SetByte("count", 34);
        out.Align2();
        out.SetUInt16("lootboxType", 0);
        for (int i = 1; i <= 34; ++i) {
            out.Align4();
            out.SetInt32("value", i);
            out.SetUInt16("entityType", 0);
            out.SetByte("rewardType", 1);
        }
        out.SetByte("next", 77);
    });
    BinarySerializer in;
    in.Read(body);
    EXPECT_EQ(LootReward::CreateAndLoad(in)[31].Value, 32);
    // Entries 33 and 34 must be read and thrown away, or this byte would come from the middle of
    // them.
    EXPECT_EQ(in.GetByte("next"), 77);
    EXPECT_EQ(Errors.Take("34 strip to 32"), 1);
}

TEST_F(Loot, ARewardTravelsUpToItsFirstGapAndAnEmptyOneLeavesItsObjectOpen) {
    LootReward reward;
    LootItem weighted(EResource::MoneySoft, 5);
    weighted.Weight = 9;
    reward[0] = weighted;
    reward[1] = {EReward::WeaponCard, kWren, 2};
    reward[3] = {EResource::MoneyHard, 1};  // beyond the gap at 2
    EXPECT_EQ(reward.GetEnumerator().size(), 3u);
    EXPECT_TRUE(reward.TrySum({EReward::WeaponCard, kWren, 3}));
    EXPECT_EQ(reward[1].Value, 5);
    EXPECT_FALSE(reward.TrySum({EResource::MoneySoft, 1}));

    Bytes text(UINT16_MAX);
    JsonSerializer json;
    json.StartMessage(text);
    reward.Save(json, "loot");
    // Saving an empty reward opens its object and does not close it, so the EndObject below is
    // needed to balance it.
    LootReward().Save(json, "empty");
    json.SetByte("after", 4);  // inside "empty", which stays open
    json.EndObject();
    text.resize(json.WriteEnd(text, true));
    JsonSerializer in;
    in.Read(text);
    const LootReward loaded = [&] {
        LootReward back;
        back.Load(in, "loot");
        return back;
    }();
    // Saving stops at the gap, so the entry at 3 is lost, and the weight is not written at all.
    EXPECT_EQ(loaded.GetEnumerator().size(), 2u);
    EXPECT_EQ(loaded[0].Weight, 0);
    LootReward empty;
    // Loading an empty reward leaves its object open as well, which is why the next byte is found
    // inside it.
    empty.Load(in, "empty");
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(in.GetByte("after"), 4);

    LootReward full;
    for (int i = 1; i <= LootReward::kCapacity; ++i) full[i - 1] = {EResource::MoneySoft, i};
    full.Insert({EResource::MoneyHard, 99}, 0);
    EXPECT_EQ(full[0].Value, 99);
    EXPECT_EQ(full[31].Value, 31);
    // An amount of 0 makes the entry a gap. GetCount stops at the first gap and so finds 0, though
    // 31 entries follow, and Add uses that place.
    full[0].Value = 0;
    EXPECT_EQ(full.GetCount(), 0);
    full.Add({EResource::MoneyHard, 7});
    EXPECT_EQ(full[0].Value, 7);
    full.Add({EResource::MoneyHard, 8});
    EXPECT_EQ(Errors.Take("There is no place in LootBox for new item"), 1);
}

TEST_F(Loot, BoxesTakeTheirSlotsAndTheDailyRewardWaitsForFour) {
    LootStore& loot = Player.LootMut();
    EXPECT_LE(loot.NextGetDailyRewardTime(), DateTime::UtcNow());  // a new player claims at once
    // A claim a minute before four opens the next one at four the same day; a claim at four sharp
    // waits for the next day.
    for (const auto& [claim, next] : {std::pair{DateTime::Utc(2027, 1, 15, 3, 59), DateTime::Utc(2027, 1, 15, 4)},
                                      std::pair{DateTime::Utc(2027, 1, 15, 4), DateTime::Utc(2027, 1, 16, 4)}}) {
        loot.SetLastGetDailyRewardTime(claim);
        EXPECT_EQ(loot.NextGetDailyRewardTime(), next) << claim.ToString();
    }

    // 6 - 2 leaves four open slots, so the fifth box finds no place.
    Edit(Design.Loot()).LimitTimerSlots = 6;
    Edit(Design.Loot()).ClosedTimerSlots = 2;
    LootReward opened;
    for (int box = 0; box < 5; ++box) loot.AddBox(Player, {EReward::Lootbox, kFieldCrate, 1}, opened);
    EXPECT_EQ(loot.AvailableTimerSlots(), 4);
    EXPECT_EQ(loot.UnopenedBoxesCount(), 4);
    EXPECT_FALSE(loot.HaveAvailableTimerLootboxSlot());
    EXPECT_TRUE(loot.AddBox(Player, {EReward::Lootbox, EntityType(0xB100), 1}, opened).IsNone());

    LootStore offline = loot;
    loot.OpenBox(Player, ELootBoxType::Timer, 1);
    loot.OpenBox(Player, ELootBoxType::Timer, 3);
    EXPECT_TRUE(loot.GetTimerBox(1).IsNone());
    // The copy still has all four boxes. The limit of 1 brings back only one of the two opened
    // since, the one in the lower slot.
    loot.ApplyOfflineGame(offline, 1);
    EXPECT_FALSE(loot.GetTimerBox(1).IsNone());
    EXPECT_TRUE(loot.GetTimerBox(3).IsNone());

    // A sixth pay box pushes out the one added first, the lowest slot among equals.
    Edit(kCoinPurse.RequiredInfo<LootBoxInfo>()).LootboxType = ELootboxType::Pay;
    for (uint8_t slot = 0; slot < LootStore::PayBoxesCount(); ++slot) {
        BoxStore box(kCoinPurse, slot + 1);
        // Slot 0 gets a later time than the rest, so the oldest are slots 1 and up, and slot 1 is
        // the one replaced. Slot 2 keeps its count of 2 + 1 = 3.
        box.SetTargetTime(DateTime::UtcNow().AddSeconds(slot == 0 ? 60 : 0));
        loot.SetPayBox(slot, box);
    }
    loot.AddBox(Player, {EReward::Lootbox, kCoinPurse, 9}, opened);
    EXPECT_EQ(loot.GetPayBox(1).RewardsCount(), 9);
    EXPECT_EQ(loot.GetPayBox(2).RewardsCount(), 3);

    // Tickets and energy beyond the purse go to the matches; other refused amounts are lost.
    Player.MatchesMut().PveEnergy_Spend(5);
    const uint16_t energy = Player.Matches().PveEnergy_GetLeft();
    loot.AddLoot(Player, {EResource::PveEnergy, 3});
    EXPECT_EQ(Player.Matches().PveEnergy_GetLeft(), energy + 3);
}

TEST_F(Loot, ATimerTravelsAsTheTimeLeft) {
    Player.LootMut().AddLootBox(Player, kFieldCrate);
    const TimeSpan left = Player.Loot().GetTimerBox(0).LeftTime();
    const Bytes body = Written([&](ISerializer& out) { Player.Loot().Save(out, true); });
    // An end time sent as it is would be three hours nearer by now; the time left must come out
    // unchanged.
    Pass(TimeSpan::FromHours(3));
    BinarySerializer in;
    in.Read(body);
    LootStore received;
    received.Load(in, true);
    EXPECT_GT(left, TimeSpan());
    EXPECT_EQ(received.GetTimerBox(0).LeftTime(), left);
}

TEST_F(Loot, AnOfferWaitsForItsFilterAndIsNotRepeatedWhileItRuns) {
    const auto propose = [&] {
        return Player.LootMut().TryAddSpecialOffer(Player, ESpecialOfferTriggerType::OnBattleEnd);
    };
    Player.StatsMut().SetXp(Design.Levels().GetExperience(3));
    Player.StatsMut().CurrentLoseSeries = 2;
    EXPECT_FALSE(propose());
    Player.StatsMut().CurrentLoseSeries = 3;
    EXPECT_TRUE(propose());

    const EntityType offer = Player.Loot().GetSpecialOfferBox(0).Type;
    LootStore::Internal::BuyShopLootBox(Player, offer);
    EXPECT_FALSE(propose()) << "a spent offer still counts for its tag";
    Edit(offer.RequiredInfo<ShopLootBoxInfo>()).Tag.clear();
    EXPECT_TRUE(propose());
    EXPECT_FALSE(propose());

    // Only the first slot that holds the offer is asked whether it still runs.
    const BoxStore running = Player.Loot().GetSpecialOfferBox(0);
    BoxStore spent = running;
    spent.SetTargetTime(DateTime::UtcNow());
    const auto canAdd = [&](const BoxStore& first, const BoxStore& second) {
        Player.LootMut().SetSpecialOfferBox(0, first);
        Player.LootMut().SetSpecialOfferBox(1, second);
        return Player.Loot().IsLootBoxCanBeAdded(Player, offer);
    };
    EXPECT_TRUE(canAdd(spent, running));
    EXPECT_FALSE(canAdd(running, spent));
}

TEST_F(Loot, WhatABoxGaveIsTakenInHandUnlessTheArsenalLacksIt) {
    const auto inHandAfter = [&](std::initializer_list<LootItem> items) {
        LootReward reward;
        for (const LootItem& item : items) reward.Add(item);
        LootStore::Internal::TryEquipResultLoot(Player, reward);
        return Player.Characters().EquippedWeaponIndex;
    };
    const uint8_t lent = Player.ArsenalMut().AddTempWeapon(kDrover, 3);
    EXPECT_EQ(inHandAfter({{EReward::Weapon, kMagpie, 1}}), kMagpie.Element());
    EXPECT_EQ(inHandAfter({{EReward::Weapon, kMagpie, 1}, {EReward::TempWeapon, kDrover, 3}}), lent) << "the last";
    // Neither item can be taken: kKestrel is not lent, and the arsenal has no place for the other
    // type. What was in hand before stays there.
    EXPECT_EQ(inHandAfter({{EReward::TempWeapon, kKestrel, 3}, {EReward::Weapon, EntityType(0x11FE), 1}}), lent);
    // Empty lent slots have no type either, so a plain comparison of types would match one of
    // them.
    EXPECT_EQ(inHandAfter({{EReward::TempWeapon, EntityType::None, 3}}), lent) << "an empty lent slot";
}

TEST_F(Loot, ATierThatLendsNoWeaponLendsNothing) {
    ArsenalStore& arsenal = Player.ArsenalMut();
    // Fills all three lent slots, so that lending a fourth weapon would push one out and show in
    // the comparison.
    for (const EntityType weapon : {kWren, kKestrel, kDrover}) arsenal.AddTempWeapon(weapon, 3);
    const auto held = arsenal.GetTempWeapons();
    Edit(Design.Weapons()).TempWeaponsPerTier.at(static_cast<size_t>(Player.Stats().Tier()))->TemporaryWeapons.clear();
    LootReward reward;
    reward.Add({EReward::TempWeapon, EntityType::None, 0});

    const LootReward gained = Player.LootMut().ApplyLoot(Player, reward);
    EXPECT_EQ(arsenal.GetTempWeapons(), held);
    EXPECT_EQ(gained[0].Reward, EReward::None);
    EXPECT_EQ(Errors.Take("Tier has no weapons set up"), 1);
}

TEST_F(Loot, ABundleTimerTakesTheEntryOfABoxThatIsNoLongerABundle) {
    // The timer has not run out, yet its entry may be taken, because kFieldCrate is not a free
    // bundle.
    Player.LootMut().NextFreeBundleTimers[0] = {kFieldCrate, GameCore::UtcNowTime() + 1000};
    LootStore::Internal::BuyShopLootBox(Player, kRations);
    EXPECT_EQ(Player.Loot().NextFreeBundleTimers[0].Type, kRations);
    EXPECT_GT(*Player.Loot().TryGetNextFreeBundleTime(kRations), DateTime::UtcNow());
}

}  // namespace
}  // namespace profile
