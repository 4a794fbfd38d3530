/*
 * Checks how a design document becomes objects, how values are written back as text, and what the
 * type records tell the design tools. Fill reads one node into an object at hand, while RootWith,
 * ServerSettingsImporter::Load and GameCore::Import build a tree from its root. The tests of marks
 * read no document: they look up fields through TypeOf and FindField and ask for attributes by
 * their type, and one compares the same marks in the JSON that DumpTypes writes. Faults that stop
 * a load are expected as exceptions, and those that it survives as logged errors, counted by
 * Errors.Take.
 */
#include <nlohmann/json.hpp>

#include "engine/canvas/graphics/sprite.h"
#include "engine/types/type_dump.h"
#include "gamedata/design_nodes.h"
#include "gamedata/gear/equipment_info.h"
#include "gamedata/ids/entity_type_attributes.h"
#include "gamedata/json/document_types.h"
#include "gamedata/matches/match_info.h"
#include "gamedata/matches/matches_section.h"
#include "gamedata/register_types.h"
#include "gamedata/weapons/weapons_section.h"
#include "gamedata/world/bot_info.h"
#include "gamedata/world/map_info.h"
#include "gamedata/world/mob_info.h"
#include "gamedata/world/world_objects.h"

namespace gamedata {
namespace {

using DesignDocument = EngineTest;

// A number may come as text, a boolean in any mix of cases, and an enum by its name or its number:
// '2' is ETier::C. A member that the class does not have is passed over without an exception.
TEST_F(DesignDocument, AnAbsentMemberReadsAsZeroAndValuesComeInAnyJsonForm) {
    ShootTypeInfo rifle;
    Fill(rifle,
         Node("ShootTypeInfo",
              "'UseTime': 5, 'K_ZoomMin': '4', 'IsTempWeapon': 'tRUE', 'Tier': '2', 'Rarity': 'Epic', 'Unknown': 1"));
    EXPECT_EQ(std::tuple(rifle.UseTime, rifle.K_ZoomMin, rifle.IsTempWeapon), std::tuple(5, 4, true));
    EXPECT_EQ(std::pair(rifle.Tier, rifle.Rarity), std::pair(ETier::C, ERarity::Epic));
    EXPECT_EQ(rifle.TakeOutTime, 0);
    EXPECT_EQ(rifle.Recoil, Vec2(0, 0));
    EXPECT_TRUE(rifle.Perk1.IsNone());
    EXPECT_TRUE(rifle.ScopeUpgrades.empty());

    // A value's node is an object with one key, the full name of its type, and the members lie
    // inside it.
    RangeInt range;
    Fill(range, R"({"Quarn.Utils.RangeInt": {"x": 2, "y": 9}})");
    EXPECT_EQ(range, RangeInt(2, 9));
    AssetRef picture;
    Fill(picture, R"({"Quarn.AssetBundles.AssetRef": {"_guid": "ui/maps/cuba"}})");
    EXPECT_EQ(picture.AddressableName(), "ui/maps/cuba");
}

// Sections hold some settings as objects (stat coefficients, lending rules, default multipliers), which a document may
// leave out.
TEST_F(DesignDocument, AClassMemberThatIsEmptyOrNullIsNoObject) {
    WeaponsGdInfoSection weapons;
    // A new section starts with a full table of empty pointers. Reading replaces the table instead
    // of filling it up, so two entries are left afterwards.
    EXPECT_EQ(std::ranges::count_if(weapons.TempWeaponsPerTier, [](const auto& rules) { return !rules; }),
              ETierExt::kTableSize);
    Fill(weapons, Node("WeaponsGdInfoSection", "'WeaponMainStatsCoeffs': {}, 'TempWeaponsPerTier': [null, " +
                                                   Node("WeaponsGdInfoSection+PerTierData", "'UseMin': 3") + "]"));
    // Both an empty node and null leave the pointer empty. The getters turn that into an
    // exception, so a caller that gets a reference always has an object behind it.
    EXPECT_EQ(weapons.WeaponMainStatsCoeffs, nullptr);
    EXPECT_THROW(weapons.StatsCoeffs(), std::runtime_error);
    ASSERT_EQ(weapons.TempWeaponsPerTier.size(), 2u);
    // The tier is the index into the table: None meets the null at 0, and D the record at 1.
    EXPECT_THROW(weapons.TempWeaponsOf(ETier::None), std::runtime_error);
    EXPECT_EQ(weapons.TempWeaponsOf(ETier::D).UseMin, 3);
    EXPECT_EQ(weapons.TempWeaponsOf(ETier::D).UseMax, 0) << "absent, so zero: not the construction's 10";

    MatchesGdInfoSection matches;
    Fill(matches, Node("MatchesGdInfoSection",
                       "'_deathMatchMultipliers': " + Node("MatchMutipliersInfo", "'ScoreMultiplier': 2") +
                           ", '_duelMultipliers': null"));
    // RoyalSandbox has no entry in this document and takes the death match's multipliers. Duel has
    // its own member, and when that is null it throws and does not fall back on them.
    EXPECT_EQ(matches.GetMultiplierForMode(EGameMode::RoyalSandbox).ScoreMultiplier, 2);
    EXPECT_THROW(matches.GetMultiplierForMode(EGameMode::Duel), std::runtime_error);
}

TEST_F(DesignDocument, WalksAClassUpToItsTopmostBaseAndBackDown) {
    const auto names = [](const std::vector<const MetaType*>& types) {
        std::vector<std::string> named;
        named.reserve(types.size());
        for (const MetaType* type : types) named.push_back(type->Name);
        return named;
    };
    // Down starts at the topmost base and ends with the class itself; Up is the same list
    // reversed. Both include the class they were given.
    const std::vector<std::string> down = {"TypeInfo", "UsableTypeInfo", "ShootTypeInfo"};
    EXPECT_EQ(names(EnumerateTypesDown(&TypeOf<ShootTypeInfo>())), down);
    EXPECT_EQ(names(EnumerateTypesUp(&TypeOf<ShootTypeInfo>())), std::vector(down.rbegin(), down.rend()));
    // The catch is written out so that the message can be compared exactly: it is the bare word
    // "from". ADD_FAILURE fails the test if nothing is thrown.
    try {
        EnumerateTypesUp(nullptr);
        ADD_FAILURE() << "no type walks";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "from");
    }
}

TEST_F(DesignDocument, MarksFieldsForTheDesignToolsThroughInheritance) {
    // The return type is spelled out because a plain lambda would return a copy, and the pointers
    // that FindAttribute gives below would then point into a destroyed temporary. The result of
    // FindField is used unchecked, so the name must be a field of the type.
    const auto marks = [](const MetaType& type, std::string_view field) -> const MetaAttributes& {
        return type.FindField(field)->Attributes;
    };
    const auto* table = FindAttribute<TableAttribute>(marks(TypeOf<BattleScoreTypes>(), "ScoreTypes"));
    ASSERT_TRUE(table);
    EXPECT_EQ(std::tuple(table->PageSize, table->GroupsField, table->ControlsMove, table->GroupAddUpDownButtons),
              std::tuple(40, "Name", true, false));
    const auto* scope = FindAttribute<EntityTypeFilterAttribute>(marks(TypeOf<ShootTypeInfo>(), "ScopeUpgrades"));
    ASSERT_TRUE(scope);
    EXPECT_EQ(std::pair(scope->Category, scope->SubCategory), std::pair(EntityType::EnityKind::WeaponPart, uint8_t{1}));
    EXPECT_TRUE(FindAttribute<EntityTypeIdAttribute>(marks(TypeOf<ShootTypeInfo>(), "_id")));
    const auto* bot = FindAttribute<EntityTypeFilterAttribute>(marks(TypeOf<ProbableBot>(), "BotType"));
    ASSERT_TRUE(bot);
    EXPECT_EQ(std::pair(bot->Category, bot->SubCategory), std::pair(EntityType::EnityKind::Misc, uint8_t{1}));
    const auto* levels = FindAttribute<MinMaxAttribute>(marks(TypeOf<MatchSetting>(), "PlayerMinMaxLevel"));
    ASSERT_TRUE(levels);
    EXPECT_EQ(std::pair(levels->_min, levels->_max), std::pair(1.0f, 100.0f));
    // The field does carry a mark, the MinMaxAttribute found above, so this shows that a lookup
    // for another kind gives null and not whichever mark is there.
    EXPECT_FALSE(FindAttribute<ReadOnlyAttribute>(marks(TypeOf<MatchSetting>(), "PlayerMinMaxLevel")));
    const auto* picture = FindAttribute<AssetTypeAttribute>(marks(TypeOf<MatchInfo>(), "_matchImageRef"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->AssetType(), typeid(Sprite));
}

TEST_F(DesignDocument, TheToolsReadTheMarksFromTheTypeDump) {
    // The dump is made from the current registry, so the types have to be registered before it is
    // taken.
    gamedata::RegisterTypes(TypeRegistry::Current());
    const auto types = nlohmann::json::parse(DumpTypes(TypeRegistry::Current(), DesignClasses()));
    // Gives a null JSON value for a type that the dump does not hold, which the last check of this
    // test relies on.
    const auto find = [&](std::string_view name) {
        const auto type = std::ranges::find_if(types, [&](const auto& each) { return each["name"] == name; });
        return type == types.end() ? nlohmann::json() : *type;
    };
    // Reading "fields" from a null value throws in nlohmann::json, so a misspelt type fails loudly
    // here, while a misspelt field gives null.
    const auto field = [&](std::string_view typeName, std::string_view name) {
        const auto type = find(typeName);
        for (const auto& each : type["fields"]) {
            if (each["name"] == name) return each;
        }
        return nlohmann::json();
    };
    // Whole objects are compared, so a member added to or dropped from the attribute's dump fails
    // the test. The order of the keys does not count.
    EXPECT_EQ(field("BattleScoreTypes", "ScoreTypes")["attributes"][0],
              nlohmann::json::parse(R"({"kind":"TableAttribute","PageSize":40,"TrimStart":0,"ControlsMove":true,
                  "ControlsDuplicate":true,"ControlsOnTheLeft":true,"ControlsOnTheRight":false,"GroupsField":"Name",
                  "GroupsSeparator":"/","GroupAddUpDownButtons":false})"));
    // The bounds are floats in the attribute, but nlohmann::json compares numbers by value, so 1
    // matches 1.0.
    EXPECT_EQ(field("MatchSetting", "PlayerMinMaxLevel")["attributes"][0],
              nlohmann::json::parse(R"({"kind":"MinMaxAttribute","_min":1,"_max":100})"));
    EXPECT_EQ(field("ShootTypeInfo", "SprayX")["attributes"][0],
              nlohmann::json::parse(R"({"kind":"UnitsAttribute","Kind":"mmPer10m"})"));
    const auto scope = field("ShootTypeInfo", "ScopeUpgrades")["attributes"][0];
    EXPECT_EQ(std::tuple(scope["kind"], scope["SubCategory"]), std::tuple("EntityTypeFilterAttribute", 1));
    EXPECT_EQ(find("ShootTypeInfo")["base"], TypeOf<ShootTypeInfo>().Base->FullName);
    EXPECT_EQ(find("ERawInput"), nlohmann::json()) << "only what the records reach";
}

TEST_F(DesignDocument, MarksUnitsAndTablesOnFieldsAndIdFiltersOnClasses) {
    // A unit belongs to the field of one class and not to a name: Damage is in hp on
    // UpgradeLevelInfo and in percent on BarrelPercents.
    const struct {
        const MetaType& Type;
        std::string_view Field;
        UnitKind Unit;
    } units[] = {
        {TypeOf<ShootTypeInfo>(), "SprayX", UnitKind::mmPer10m},
        {TypeOf<ShootTypeInfo>(), "UseTime", UnitKind::milisec},  // declared on its base
        {TypeOf<UpgradeLevelInfo>(), "Damage", UnitKind::hp},
        {TypeOf<ModulePercents::BarrelPercents>(), "Damage", UnitKind::Percent},
        {TypeOf<BotInfo>(), "AimSpeedMinMax", UnitKind::degPerSec},
        {TypeOf<MobsGdInfoSection>(), "_hitRecordForgetSpeed", UnitKind::percentsPerS},
        {TypeOf<MatchesGdInfoSection>(), "_nightLength", UnitKind::minutes},
        {TypeOf<MapInfo>(), "FarLine_MinMaxDistances", UnitKind::m},
    };
    for (const auto& [type, field, unit] : units) {
        const auto* marked = FindAttribute<UnitsAttribute>(type.FindField(field)->Attributes);
        ASSERT_TRUE(marked) << type.Name << "." << field;
        EXPECT_EQ(marked->Kind, unit) << type.Name << "." << field;
    }
    EXPECT_FALSE(FindAttribute<UnitsAttribute>(TypeOf<ShootTypeInfo>().FindField("Rarity")->Attributes));
    const auto* upgrades = FindAttribute<TableAttribute>(TypeOf<EquipmentInfo>().FindField("_upgrades")->Attributes);
    ASSERT_TRUE(upgrades);
    EXPECT_EQ(std::tuple(upgrades->PageSize, upgrades->GroupsField), std::tuple(15, ""));

    using Kind = EntityType::EnityKind;
    constexpr uint8_t kAny = EntityTypeFilterAttribute::kAnySubCategory;
    const struct {
        const MetaType& Type;
        Kind Category;
        uint8_t SubCategory;
    } filters[] = {
        {TypeOf<BlockInfo>(), Kind::Block, kAny},
        {TypeOf<WorldObjectInfo>(), Kind::WorldObject, kAny},
        {TypeOf<CraftingStationInfo>(), Kind::WorldObject, 4},  // its own, not its base's
    };
    for (const auto& [type, category, subCategory] : filters) {
        // A class's own mark wins over that of its base: CraftingStationInfo narrows the filter to
        // subcategory 4, where WorldObjectInfo takes any.
        const auto* filter = FindClassAttribute<EntityTypeFilterAttribute>(type);
        ASSERT_TRUE(filter) << type.Name;
        EXPECT_EQ(std::pair(filter->Category, filter->SubCategory), std::pair(category, subCategory)) << type.Name;
    }
    EXPECT_FALSE(FindClassAttribute<EntityTypeFilterAttribute>(TypeOf<ShootTypeInfo>()));
    EXPECT_TRUE(TypeOf<CraftingStationInfo>().FindField("PreviousLevel")->Attributes.empty())
        << "a mark on the class is not one on its first field";
}

TEST_F(DesignDocument, WritesEveryValueAsText) {
    Price price(ECurrency::MoneyHard, 12);
    // Numbers are written as quoted text, and an enum by its name. The record is wrapped in the
    // full name of its type, the form in which Fill reads one.
    EXPECT_EQ(ServerSettingsExporter::Serialize(ValueOf(price)),
              R"({"Brasswhistle.GDI.Loot.Price":{"Currency":"MoneyHard","Amount":"12"}})");
    std::vector<float> numbers{0.7f, 1e-5f, 1e7f};
    // Floats take their shortest text, so 0.7f does not show the digits of its binary value. Very
    // small and very large ones switch to an exponent with a sign and at least two digits.
    EXPECT_EQ(ServerSettingsExporter::Serialize(ValueOf(numbers)), R"(["0.7","1E-05","1E+07"])");
    std::vector<EDaysOfWeek> days{EDaysOfWeek{65}, EDaysOfWeek{128}};
    // Days are flags: 65 is 1 + 64 and is written as two names joined by a comma. No day has the
    // bit 128, so that value is written as its number.
    EXPECT_EQ(ServerSettingsExporter::Serialize(ValueOf(days)), R"(["Sunday, Saturday","128"])");
}

TEST_F(DesignDocument, RefusesWhatDoesNotFitAndSaysWhere) {
    // Each entry is refused for itself, as each gets a root of its own. Reading is strict where it
    // could lose something: '1.5' is not cut to 1, 256 is not wrapped into K_ZoomMin, and 'epic'
    // is not taken for Epic, although booleans ignore case.
    const std::string badRecords[] = {
        Node("ShootTypeInfo", "'UseTime': '1.5'"),
        Node("ShootTypeInfo", "'K_ZoomMin': 256"),
        Node("ShootTypeInfo", "'Rarity': 'epic'"),
        Node("ShootTypeInfo", "'_bodyLevels': 3"),
        Node("ShootTypeInfo", "'Perk1': " + Node("Item")),
        Node("ShootTypeInfo", "'SprayX': {'keys': [{'m_Time': 0}], 'postWrapMode': 'Clamp', 'preWrapMode': 'Loop'}"),
        Node("MatchInfoExtDM"),
        Node("TypeInfo"),
        Node("NoSuchClass"),
        "7",
    };
    for (const std::string& record : badRecords) {
        // The message must carry the path to the fault, from the root's member through the
        // section's list to the index. Each document holds one record, so the index is 0.
        EXPECT_THAT(
            [&] { RootWith("_weapons", "WeaponsGdInfoSection", {record}); },
            testing::ThrowsMessage<DesignDataError>(testing::HasSubstr("re-export settings (_weapons: _types: 0: ")))
            << record;
    }
    // These fail at the root: an array where an object is due, text that is not JSON, and a node
    // of a class that is no root. Any type of exception will do.
    for (const std::string& document : {std::string("[]"), std::string("{"), Node("MapInfo")}) {
        std::vector<MetaValue> created;
        EXPECT_ANY_THROW(ServerSettingsImporter::Load(document, created)) << document;
    }
}

TEST_F(DesignDocument, ListsWhatItMadeInTheOrderMadeAndEnablesEachOnceTheTreeIsReady) {
    // The same record goes in twice, under one id, with an empty node between the copies.
    const std::string perk = RecordNode("PercentPerkSettings", 0x7001);
    const std::string document =
        Node("GDInfo", "'_perks': " + Node("PerksGdInfoSection", "'_types': " + ArrayNode({perk, "{}", perk})) +
                           ", '_levels': " + Node("LevelsInfo", "'_perTierXpMultipliers': [" + Node("TierInfo") + "]") +
                           ", '_weapons': " + Node("WeaponsGdInfoSection"));
    std::vector<MetaValue> created;
    // The entries of `created` hold addresses of objects in the tree, the first being the root
    // that `read` keeps, so `read` must outlive their use.
    const auto read = ServerSettingsImporter::Load(document, created);
    std::vector<std::string> names;
    names.reserve(created.size());
    for (const MetaValue& object : created) names.push_back(object.Type->Name);
    // The stored order of the root's members, not the document's; records and the empty node are no objects.
    EXPECT_THAT(names, testing::ElementsAre("GDInfo", "LevelsInfo", "WeaponsGdInfoSection", "PerksGdInfoSection",
                                            "PercentPerkSettings", "PercentPerkSettings"));
    EXPECT_EQ(created.front().Address, read.get());

    // The perk section's check runs once the tree is initialised, its registry holding the copies.
    const auto root = GameCore::Import(document);
    // Import logs three faults and still returns. The second copy is refused for its id, the empty
    // node counts as a null element, and the section's own check reports the duplicate.
    EXPECT_EQ(Errors.Take("Exception while adding item"), 1);
    EXPECT_EQ(Errors.Take("There is a null element in box PerksGdInfoSection"), 1);
    EXPECT_EQ(Errors.Take("[PerksGdInfoSection] - OnEnable: Duplicate perks found"), 1);
}

TEST_F(DesignDocument, TheFirstRecordKeepsItsIdAndHolesAreSkipped) {
    // The null and the second record with id 0x8003 each cost one logged error, and the load goes
    // on. The name tells which record was kept, as only the first one has 'first'.
    const auto root =
        RootWith("_maps", "MapsGdInfoSection",
                 {"null", RecordNode("MapInfo", 0x8003, "'_name': 'first'"), RecordNode("MapInfo", 0x8003)});
    EXPECT_EQ(Errors.Take("There is a null element in box MapsGdInfoSection"), 1);
    EXPECT_EQ(Errors.Take("Exception while adding item Maps:0:3"), 1);

    const EntityType map(0x8003);
    EXPECT_EQ(map.Info()->Name(), "first");
    // The id prints in parts: 0x8003 is number 3 of the Maps, just as 0x8004 is reported below as
    // Maps:0:4.
    EXPECT_EQ(root->Maps().Get(map)->ToString(), "Maps:0:3(MapInfo)");
    // Asking for the wrong class throws, whereas an id without a record gives null. A caller of
    // Info must therefore check for null, and a caller of TypedInfo must know the class.
    EXPECT_THROW(map.TypedInfo<MatchInfo>(), std::bad_cast);
    EXPECT_FALSE(EntityType::None.Exists() || EntityType::None.Info());
    EXPECT_EQ(EntityType(0x8004).Info(), nullptr);
    EXPECT_EQ(Errors.Take("[GDInfo] - Get: Maps:0:4 not found! return null"), 1);
}

}  // namespace
}  // namespace gamedata
