/*
 * Checks the shipped design document and its English texts as a whole, rather than single rules of
 * the code. Loading must stay silent, an export must survive a second pass, and names the player
 * sees must have a translation. A failure here usually calls for a change in the data.
 */
#include <nlohmann/json.hpp>

#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "framework/messages/api_response.h"
#include "gamedata/json/server_settings.h"
#include "gamedata/localization/localization_info.h"
#include "support/gamedata/design_data_test.h"

namespace gamedata {
namespace {

using ShippedData = DesignDataTest;

TEST_F(ShippedData, LoadsWithoutAWarning) {
    LogCapture warnings;
    GameCore core;
    core.Init();
    for (const MatchInfo* match : GameCore::Info().Matches().TypesOf<MatchInfo>()) {
        EXPECT_NE(match->Group(), nullptr) << match->Name();
        for (size_t variant = 0; variant < match->GetMatchSettings().size(); ++variant) {
            // The object is dropped at once: building it is the test, since a variant that cannot
            // be set up would throw or log.
            BattleMatchSetting(match->Type(), variant, EMapAppearance::Day);
        }
    }
    EXPECT_THAT(warnings.Lines(), testing::IsEmpty());
}

TEST_F(ShippedData, SurvivesExportAndImport) {
    const std::string exported = ServerSettingsExporter::Serialize(Design);
    std::vector<MetaValue> created;
    EXPECT_TRUE(ServerSettingsExporter::Serialize(*ServerSettingsImporter::Load(exported, created)) == exported);
}

// The importer ignores a member that it does not know, so a misspelt name in the generator would pass as a zero.
TEST_F(ShippedData, EveryMemberOfTheDocumentIsRead) {
    const auto written = nlohmann::json::parse(ShippedDocument());
    const auto read = nlohmann::json::parse(ServerSettingsExporter::Serialize(Design));
    // The diff lists the steps that turn the document into what was read, so a remove marks a
    // member lost on the way. Added defaults and values written differently are let through.
    for (const auto& change : nlohmann::json::diff(written, read)) EXPECT_NE(change["op"], "remove") << change["path"];
}

TEST_F(ShippedData, EverythingOnSaleHasAnEnglishName) {
    using Kind = EntityType::EnityKind;
    for (const Kind kind : {Kind::Weapon, Kind::Maps, Kind::Skin}) {
        for (const TypeInfo* record : Design.GetCategoryInfoBox(kind)->Types()) {
            EXPECT_TRUE(LocalizationInfo::Current().TryGetString(record->Type().LocalizeNameKey())) << record->Name();
        }
    }
}

// A refusal is told to the player in these words.
TEST_F(ShippedData, EveryRequestStatusHasEnglishWords) {
    for (const MetaEnumerator& status : TypeOf<EMessageStatus>().Enumerators) {
        // Value 0 needs no words. Other statuses are looked up by enumerator name, so renaming one
        // means renaming its dictionary entry too.
        if (status.Value != 0) {
            EXPECT_TRUE(LocalizationInfo::Current().TryGetString("Common/Dict/" + status.Name)) << status.Name;
        }
    }
}

}  // namespace
}  // namespace gamedata
