/*
 * Checks how match, player, loadout, result and stats records are written, read back and
 * calculated. The helpers push one record through the binary or JSON serializer, so that a test
 * can compare bytes, text or the rebuilt record. Some tests first rewrite design records with
 * Tweak, which has to happen before the record under test looks them up. Errors.Take counts
 * matching log lines, showing that bad input was noticed even where it was tolerated.
 */
#include "engine/text/strings.h"
#include "framework/serialization/instantiate.h"
#include "gamedata/design_nodes.h"
#include "gamedata/records/battle_connect_data.h"
#include "gamedata/records/battle_data.h"
#include "gamedata/records/battle_results.h"
#include "gamedata/records/stats_store.h"

namespace gamedata {
namespace {

using Records = DesignDataTest;

// The buffer is fixed at 8192 bytes, so a record has to fit in that. Cutting it to the length from
// WriteEnd keeps the unused tail out of the size and hex checks.
Bytes InBinary(const auto& record) {
    Bytes bytes(8192);
    BinarySerializer out;
    out.StartMessage(bytes);
    record.Save(out);
    bytes.resize(out.WriteEnd(bytes, false));
    return bytes;
}

template <class T>
T FromBinary(const Bytes& bytes) {
    BinarySerializer in;
    in.Read(bytes);
    T record;
    record.Load(in);
    return record;
}

template <class T>
T FromJson(std::string_view json) {
    JsonSerializer in;
    in.Read(json);
    T record;
    record.Load(in);
    return record;
}

std::string InJson(const auto& record) {
    return QuarnSerializableJsonExtensions::ToJson(record);
}

// Fills nested parts as well as plain members, so that round trips cover them too. The perk 0x7005
// is held as element 5: its id is 0x7000 plus the element.
BattlePlayerData SamplePlayer(uint64_t id) {
    BattlePlayerData player{.JoinBattleTime = DateTime::UtcNow(),
                            .PublicId = PublicId(id),
                            .Name = "Ada",
                            .Health = 120,
                            .Consumables = {1, 2, 3},
                            .Skin = {.HatSkin = 1}};
    player.InterestedConditions[17] = BattleScoreTypeId::KS_Assist;
    player.CharacterData.EquipedWeapon = WeaponItem(EntityType(0x1101), WeaponData::FromRaw(0x21), false);
    player.CharacterData.ArmorHead = {EntityType(0x3300), 2};
    player.CharacterData.SetCharacterBuffs(AllBuffs(std::array{SelectedBuff(EntityType(0x7005), BuffLevel::Level2)}));
    return player;
}

TEST_F(Records, ConnectDataAndLoadoutHaveTheirWireLayout) {
    const BattleConnectData connect{.Host = "h",
                                    .Port = 9004,
                                    .MatchType = EntityType(0xC101),
                                    .SessionId = 7,
                                    .Environment = EMapAppearance::Night,
                                    .Level = 12,
                                    .PrepareTime = 15};
    // Numbers are little-endian: session 7 is 07000000, port 9004 (0x232C) is 2c23 and type 0xC101
    // is 01c1. Each key takes 16 bytes, and the host is a length byte followed by its letters. The
    // member order is that of the JSON below.
    EXPECT_EQ(ToHex(InBinary(connect)),
              "070000002c2301c1" + std::string(32, '0') + "010c0f0168" + std::string(32, '0'));
    EXPECT_EQ(InJson(connect),
              R"({"Session":7,"Port":9004,"MatchType":49409,"BattleKey":"00000000-0000-0000-0000-000000000000",)"
              R"("Environment":1,"Level":12,"PrepareTime":15,"Host":"h",)"
              R"("JoinKey":"00000000-0000-0000-0000-000000000000"})");
    // In order: the weapon's data, its type, five armour types of two bytes, five levels of one
    // byte, the perk count and the perk. The head piece stands fourth in both armour runs, as 0033
    // and 02. The perk is element 5 with byte 03, since BuffLevel::Level2 has the value 3.
    EXPECT_EQ(ToHex(InBinary(SamplePlayer(1).CharacterData)),
              "21000000"
              "0111"
              "00000000000000330000"
              "0000000200"
              "01"
              "0503");

    std::vector<std::string> twenty;
    twenty.reserve(20);
    for (int element = 1; element <= 20; ++element)
        twenty.push_back(Format(R"({{"buff_elem":{0},"buff_level":2}})", element));
    // Cuts the text at buffs_count and adds a tail with twenty perks; any member after that point
    // would be lost. The two above the capacity of 18 are logged one by one, and the loadout still
    // loads.
    const std::string json = InJson(SamplePlayer(1).CharacterData);
    const auto crowded = FromJson<BattleCharacterData>(json.substr(0, json.find(R"("buffs_count")")) +
                                                       R"("buffs_count":20,"buffs":[)" + Join(",", twenty) + "]}");
    EXPECT_EQ(crowded.CharacterBuffs().GetCount(), AllBuffs::Capacity) << "the first 18 are kept";
    EXPECT_EQ(crowded.CharacterBuffs()[17].Element, 18);
    EXPECT_EQ(Errors.Take("Buff list is full, skipped"), 2);
}

TEST_F(Records, AMatchTravelsWithItsPlayersInBothForms) {
    BattleData match;
    match.MatchSetting = {EntityType(0xC001), 0, EMapAppearance::Night, EPrivateMode::Private};
    // The end time is written in whole seconds counted from the start of 2020, and the fraction is
    // dropped: 90.9 becomes 90.
    match.SetMatchEndTime(DateTime::Utc(2020, 1, 1, 0, 1, 30).AddMilliseconds(900));
    // The middle player is empty, yet it keeps its place and is written as pid 0 and nothing else.
    // The player after it must still be found by id.
    for (const BattlePlayerData& player : {SamplePlayer(5), BattlePlayerData(), SamplePlayer(6)})
        match.AddPlayer(player);
    EXPECT_THAT(InJson(match), testing::AllOf(testing::HasSubstr(R"("MatchEndTime":90,)"),
                                              testing::HasSubstr(R"("player_01":{"pid":0})")));

    for (const BattleData& copy : {FromBinary<BattleData>(InBinary(match)), FromJson<BattleData>(InJson(match))}) {
        EXPECT_EQ(copy.GetPlayer(PublicId(6)), SamplePlayer(6));
        EXPECT_TRUE(copy.GetPlayer(PublicId(7)).IsEmpty());
        EXPECT_EQ(copy.MatchSetting.Mode(), EGameMode::TeamDeathMatch);
        EXPECT_EQ(copy.MatchSetting.PrivateMode(), EPrivateMode::Private);
    }
    // Bounds are checked on load: a count of 17 or a setting index of 200 makes the whole read
    // throw instead of yielding a partial match.
    EXPECT_ANY_THROW(FromJson<BattleData>(Replace(InJson(match), R"("Count":3)", R"("Count":17)")));
    EXPECT_ANY_THROW(FromJson<BattleData>(Replace(InJson(match), R"("SettingIndex":0)", R"("SettingIndex":200)")));
}

TEST_F(Records, AChangedPlayerEntryIsLoggedWithoutItsIdentifiersAndUsedAsRead) {
    BattlePlayerData player = SamplePlayer(5);
    player.InstallId = "install-4b1d";
    player.SessionKey = "session-77e2";
    EXPECT_EQ(FromJson<BattlePlayerData>(InJson(player)), player);
    EXPECT_EQ(Errors.Take("[BattlePlayerData]-[Load] is failed"), 0);
    // Only the health is edited, so the stored hash no longer fits the content. That is logged
    // once, and the entry is still used with 999, so callers cannot take a loaded player as
    // unchanged.
    const auto changed = FromJson<BattlePlayerData>(Replace(InJson(player), R"("health":120)", R"("health":999)"));
    player.Health = 999;
    EXPECT_EQ(changed, player);
    EXPECT_EQ(Errors.Take("[BattlePlayerData]-[Load] is failed. Stored hash"), 1);
    EXPECT_THAT(changed.ToString(), testing::Not(testing::AnyOf(testing::HasSubstr(player.InstallId),
                                                                testing::HasSubstr(player.SessionKey))));
}

TEST_F(Records, PerksKeepTheirHighestLevelUntilTheSlotsRunOut) {
    AllBuffs buffs;
    EXPECT_EQ(buffs.ToString(), "empty") << "the log line of a loadout without perks";
    // Four offers leave one perk: level 2 does not lower the 3 already held, and neither element 0
    // nor level 0 is taken in.
    for (const auto [element, level] : {std::pair(5, 3), {5, 2}, {0, 4}, {6, 0}})
        buffs.AddBuff(element, static_cast<BuffLevel>(level));
    EXPECT_THAT(buffs.ToArray(), testing::ElementsAre(SelectedBuff(EntityType(0x7005), BuffLevel::Level2)));
    // Element 5 already has a slot, so 1 to 18 fill the 18 slots and 19 is refused.
    for (uint8_t element = 1; element <= 19; ++element) buffs.AddBuff(element, BuffLevel::Level1);
    EXPECT_EQ(Errors.Take("Buff list is full, skipped"), 1);

    AllBuffs gap;
    // Slots 0 and 1 stay empty here. A search that stopped at the first empty slot would miss
    // element 5 and store it twice. ToArray skips empty slots and keeps slot order, so 7 from slot
    // 0 comes first.
    gap.GetElement(2) = {5, BuffLevel::Level1};
    gap.AddBuff(5, BuffLevel::Level3);
    gap.AddBuff(7, BuffLevel::Level1);
    EXPECT_THAT(gap.ToArray(), testing::ElementsAre(SelectedBuff(EntityType(0x7007), BuffLevel::Level1),
                                                    SelectedBuff(EntityType(0x7005), BuffLevel::Level3)))
        << "a perk behind an empty slot is raised in its own slot, and a new one takes the first free slot";
}

TEST_F(Records, ArmourIsCroppedToThePlayersLevel) {
    BattleCharacterData loadout;
    loadout.SetArmor({EntityType(0x3000), 200}, {EntityType(0x1101), 3}, {}, {}, {EntityType(0x3401), 2});
    // Level 200 drops to the highest upgrade that player level 1 unlocks. The glove slot holds
    // 0x1101, used above as a weapon, and its level ends at 0 like the belt's, so the total is the
    // chest's armour alone.
    loadout.CropArmorForLevel(1);
    const auto& allowed = EntityType(0x3000).RequiredInfo<EquipmentInfo>().GetMaxUnlockedUpgradeInfo({1});
    EXPECT_EQ(loadout.ArmorChest.Level, allowed.UpgradeLevel());
    EXPECT_EQ(loadout.ArmorGlove.Level + loadout.ArmorBelt.Level, 0);
    EXPECT_EQ(loadout.TotalArmorValue(), allowed.Armor);

    BattleCharacterData veteran;
    veteran.SetArmor({EntityType(0x3000), 200}, {EntityType(0x3100), 3}, {}, {}, {});
    veteran.CropArmorForLevel(100);
    EXPECT_EQ(veteran.ArmorChest.Level, EntityType(0x3000).RequiredInfo<EquipmentInfo>().UpgradeCount() - 1)
        << "a level past the table takes its last row's";
    EXPECT_EQ(veteran.ArmorGlove.Level, 3) << "a row within reach stays";
}

TEST_F(Records, EachPieceBringsItsTwoPerksAtTheLevelOfItsTier) {
    const auto piece = [](int uid) -> const EquipmentInfo& { return EntityType(uid).RequiredInfo<EquipmentInfo>(); };
    const auto locks = [](const std::vector<int>& levels) {
        std::vector<std::string> rows;
        rows.reserve(levels.size());
        for (const int level : levels)
            rows.push_back(Node("EquipmentInfo+UpgradeInfo", Format("'AccessLock': {0}", level)));
        return ArrayNode(rows);
    };
    Tweak(piece(0x3000), "Perk2", IdNode(0));
    Tweak(piece(0x3000), "_upgrades", locks({0, 90}));
    Tweak(piece(0x3100), "Perk1", IdNode(0));
    Tweak(piece(0x3100), "Perk2", IdNode(0x7014));
    Tweak(piece(0x3100), "_upgrades", locks({0, 29}));
    Tweak(piece(0x3300), "Perk2", IdNode(0x70FE));
    Tweak(piece(0x3300), "_upgrades", locks({44}));
    Tweak(piece(0x3402), "_upgrades", locks({0}));

    BattleCharacterData loadout;
    loadout.SetArmor({EntityType(0x3000), 1}, {EntityType(0x3100), 1}, {}, {EntityType(0x3300), 0},
                     {EntityType(0x3402), 0});
    std::vector<std::pair<EntityType, BuffLevel>> perks;
    // A piece's level picks its upgrade row, and that row's lock sets the perk level: 0 gives
    // BaseLevel, 29 Level1, 44 Level2 and 90 Level5. This fits one step for each full fifteen,
    // with 90 as step 6 held at Level5.
    for (const auto& [settings, level] : loadout.GetEquipmentBuffs())
        perks.emplace_back(settings ? settings->Type() : EntityType::None, level);
    EXPECT_THAT(perks, testing::ElementsAre(std::pair(EntityType(0x7010), BuffLevel::Level5),  // tier 7, at most 6
                                            std::pair(EntityType(0x7014), BuffLevel::Level1),
                                            std::pair(EntityType(0x7011), BuffLevel::Level2),
                                            std::pair(EntityType(0x7017), BuffLevel::BaseLevel),
                                            std::pair(EntityType(0x701A), BuffLevel::BaseLevel)))
        << "an empty first perk and a perk without its record are passed over, and the belt brings its own";
    EXPECT_EQ(Errors.Take("not found"), 1);
    EXPECT_TRUE(loadout.GetEquipmentBuffs(true).begin() == loadout.GetEquipmentBuffs(true).end());
}

TEST_F(Records, AResultWithoutAPlayerCarriesOnlyItsIdentity) {
    BattleResults result;
    result.AppVersion = {1, 2, 3};
    result.Reward = {.Xp = 300, .GloryPoints = -4, .IsOfflineMatch = true};
    result.MatchRewardsScores[15] = 9;
    result.SetPveSideGoal3Done(true);
    // Without a player id the reward and scores stay out, which leaves 24 bytes. Once the id is
    // set the record takes 226, and that form has to come back equal.
    EXPECT_EQ(InBinary(result).size(), 24u);

    result.PlayerId = 2;
    EXPECT_EQ(InBinary(result).size(), 226u);
    EXPECT_EQ(FromBinary<BattleResults>(InBinary(result)), result);
    EXPECT_EQ(FromJson<BattleResults>(InJson(result)), result);
}

TEST_F(Records, BattleEndConditionsAreCreditedByTheirFilters) {
    const auto filter = [](int prop, std::string_view comparator, int value) {
        return Node("FilterByProp", Format("'Prop': {0}, 'Comparator': '{1}', 'Value': {2}", prop, comparator, value));
    };
    // Each case pairs a filter list with its credit. A list that passes gives 1, while UseScore
    // gives the property's own value, here 40, and keeps it even when a later filter fails.
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{filter(80, "Equals", 0)}, 1},                               // levelled up
        {{filter(81, "Equals", 0)}, 0},                               // did not rank up
        {{filter(4, "Greater", 120), filter(80, "Equals", 0)}, 0},    // 120.9 s count as 120
        {{filter(83, "Greater", 2), filter(84, "UseScore", 0)}, 40},  // the match resource
        {{filter(84, "UseScore", 0), filter(1, "Equals", 0)}, 40},    // gathered before the failing filter
        {{filter(3, "Equals", 11), filter(80, "Equals", 0)}, 0},      // an unknown match has no mode
        {{filter(50, "Equals", 0)}, 0},                               // the battle's to count
    };
    const BattleScoreTypeInfo& condition = *Design.BattleScoreTypes().TryGet(17);
    for (const auto& [filters, credit] : cases) {
        Tweak(condition, "ScoreType",
              Node("BattleScoreType", "'Event': 'BattleEnd', 'Filters': " + ArrayNode(filters)));
        BattleResults result;
        result.PlayTime = 120.9f;
        // Slot 0 names a score type that does not exist; it is logged, and slot 1 must still be
        // credited. A score sits at the same index as its type.
        result.QuestsScoreTypes[0] = BattleScoreTypeId(255);
        result.QuestsScoreTypes[1] = BattleScoreTypeId(17);
        result.CollectScores_OnBattleEnd(3, true, false, 0, 40);
        EXPECT_EQ(result.QuestsScores[1], credit) << ArrayNode(filters);
        EXPECT_EQ(Errors.Take("score type 255 not found"), 1);
    }
}

// Goals name their count by id: an id given twice would have one count's goals follow the other's rule.
TEST(ScoreTypeTable, MapsEachIdToItsEntryAndRefusesAnIdGivenTwice) {
    BattleScoreTypes table;
    table.ScoreTypes = {{"Kills", 30, {}}, {"Wins", 31, {}}};
    // Init is what refuses a repeated id, so entries added later go unchecked until it runs again.
    // The third entry has a name of its own; only its id 30 repeats.
    table.Init();
    EXPECT_EQ(table.GetConditionNameById(31), "Wins");
    table.ScoreTypes.push_back({"More kills", 30, {}});
    EXPECT_THROW(table.Init(), std::runtime_error);
}

TEST_F(Records, StoredStatsNeverReachTheNextLevelAndDropTheFlushFlag) {
    StatsStore stats;
    stats.SetXp(Design.Levels().GetExperience(3) + 7);
    stats.SetNeedFullFlush(true);
    stats.SetServerProfile(true);
    // The oversized value is cut to one point short of level 4, which keeps the level at 3. The
    // server flag survives the round trip, the flush flag does not.
    const auto loaded = FromJson<StatsStore>(Replace(InJson(stats), R"("xpOnLevel":7)", R"("xpOnLevel":99999999)"));
    EXPECT_EQ(loaded.Level(), 3);
    EXPECT_EQ(loaded.XpToNextLevel(), 1u);
    EXPECT_EQ(loaded.Version, 21140);
    EXPECT_TRUE(loaded.ServerProfile() && !loaded.NeedFullFlush());
}

}  // namespace
}  // namespace gamedata
