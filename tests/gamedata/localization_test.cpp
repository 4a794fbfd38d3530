/*
 * Checks how text tables are parsed, stored, downloaded and shown on labels. The fixture puts a
 * built-in English table among the assets, and StartAtVersion then sets up the shared
 * LocalizationInfo for a given game version. Stored files are named by language and version, and
 * tests prepare the store by writing such files straight into its folder.
 */
#include "engine/canvas/text/text.h"
#include "engine/platform/assets.h"
#include "gamedata/localization/localization_info.h"
#include "gamedata/localization/localized_text.h"
#include "support/engine/web_server_stub.h"

namespace gamedata {
namespace {

class Localization : public EngineTest {
protected:
    Localization() { Assets::Put("texts/en.tsv", "Hello\tbuilt in\tLobby/Header/Play\tPlay!\t"); }

    LocalizationInfo& StartAtVersion(std::string version) {
        LocalizationInfo& texts = LocalizationInfo::Current();
        // The version has to be set before Init, which compares the stored files with it.
        texts.Version = std::move(version);
        texts.Init(true);
        return texts;
    }
    static std::vector<std::string> StoredFiles() { return Files::List(LocalizationInfo::LocalizationStorePath()); }
};

TEST_F(Localization, ATableSplitsAtTabsAloneAndIsMendedByItsFixer) {
    // Cells end at tabs only, so the line break becomes part of the key "\nD". The last cell has
    // no tab after it and is dropped, which leaves "cut" without a text, and a lookup then returns
    // the key itself.
    const std::string_view text = "A\tone\\ntwo\tB\tb\t\nD\td\tA\tagain\tcut\toff";
    const LocalizationAsset table("en", LocalizationAsset::ParseTable(text), {{{"A", "B"}, {"B", "C"}}});
    // Each pair copies the first key's text to the second. C gets B's own "b" and not the text
    // that B received from A, so the copies read the table as it was before any of them.
    EXPECT_EQ(table.GetString("B"), "one\ntwo");
    EXPECT_EQ(table.GetString("C"), "b");
    EXPECT_EQ(table.GetString("\nD"), "d");
    EXPECT_EQ(table.GetString("cut"), "cut");
    EXPECT_EQ(Errors.Take("The same key 'A'"), 1);

    // A fixer that names a missing key fails the lookup that builds the table, which then stands without its copies.
    const LocalizationAsset unfixed("en", LocalizationAsset::ParseTable(text), {{{"A", "B"}, {"gone", "A"}}});
    EXPECT_THROW(unfixed.GetString("B"), std::out_of_range);
    // The valid pair from A to B is dropped along with the failing one, and the second lookup does
    // not try again.
    EXPECT_EQ(unfixed.GetString("B"), "b");
    EXPECT_EQ(unfixed.GetString("A"), "one\ntwo");
    EXPECT_EQ(Errors.Take("The same key 'A'"), 1);
}

TEST_F(Localization, TheNewestReadableFileWinsUntilTheGameIsNewer) {
    // The last name puts a folder where the newest table would be. Version 1.10 is above 1.7, so
    // it is tried first, cannot be read, and 1.7 is used.
    for (const char* name : {"EN_1.5.tsv", "EN_1.7.tsv", "XX_1.9.tsv", "EN_1.10.tsv/unreadable"}) {
        Files::WriteText(Files::Combine(LocalizationInfo::LocalizationStorePath(), name),
                         std::string("Hello\t") + name + "\t");
    }
    EXPECT_EQ(StartAtVersion("1.6").GetString("Hello"), "EN_1.7.tsv");
    EXPECT_EQ(StoredFiles().size(), 4u);
    EXPECT_GT(Errors.Take("Incorrect local code or version: XX, 1.9"), 0);
    StartAtVersion("2.0");
    EXPECT_TRUE(StoredFiles().empty());
    EXPECT_GT(Errors.Take("skip it"), 0);
}

TEST_F(Localization, AStoreThatFailsToWriteKeepsTheOlderTable) {
    LocalizationInfo& texts = StartAtVersion("1.0");
    const std::string store = LocalizationInfo::LocalizationStorePath();
    Files::WriteText(Files::Combine(store, "EN_1.1.tsv"), "Hello\tolder\t");
    Files::CreateFolder(Files::Combine(store, "EN_1.2.tsv"));  // where the new table cannot be written
    texts.StoreLocalization("en", {1, 2}, "Hello\tnewer\t");
    EXPECT_EQ(Errors.Take("while storing localization data"), 1);
    // The older file may be removed only after the new one has been written, or a failed write
    // would leave no table at all.
    EXPECT_TRUE(Files::Exists(Files::Combine(store, "EN_1.1.tsv")));
}

TEST_F(Localization, ALanguageThatFailedToDownloadIsFetchedAgain) {
    WebServerStub server(*this);
    LocalizationInfo& texts = StartAtVersion("1.0");
    texts.LocalizationDownloadPath = server.Address();
    texts.Language = [] { return SystemLanguage::Ukrainian; };

    Task<> download = texts.DownloadLocalization({1, 1});
    // One request is answered for each of four languages, and the second, which fails, is the
    // Russian table that a Ukrainian system uses.
    for (const int status : {200, 500, 200, 200}) server.ServeGet(status, "Hello\tfirst\t");
    ASSERT_TRUE(WaitReallyUntil([&] { return download.IsDone(); }));
    EXPECT_EQ(Errors.Take("RU_1.1.tsv"), 1);
    EXPECT_EQ(texts.GetString("Hello"), "built in");

    download = texts.DownloadLocalization({1, 1});
    // Only the failed language is asked for again; the three stored ones are not.
    EXPECT_THAT(server.ServeGet(200, "Hello\tsecond\t"), testing::StartsWith("GET /RU_1.1.tsv"));
    ASSERT_TRUE(WaitReallyUntil([&] { return download.IsDone(); }));
    EXPECT_EQ(texts.GetString("Hello"), "second");
    // With nothing left to fetch, the task is done at once.
    EXPECT_TRUE(texts.DownloadLocalization({1, 1}).IsDone());
}

TEST_F(Localization, ALabelTakesItsKeyFromTheRootsAroundIt) {
    // The lobby starts inactive so that every root and key is in place before the label first
    // wakes.
    Object& lobby = Object::Create("lobby", nullptr, false);
    Object& header = Object::Create("header", &Object::Create("between", &lobby));
    Object& label = Object::Create("label", &header);
    lobby.Add<LocalizedUIRoot>().Name = "Lobby";
    header.Add<LocalizedUIRoot>().Name = "Header";
    label.Add<Text>().SetText("unset");
    label.Add<LocalizedText>().SetKey("Play");
    lobby.SetActive(true);
    EXPECT_EQ(label.Require<Text>().GetText(), "unset");  // no game view yet

    LocalizationInfo::Current().HasGameView = [] { return true; };
    label.SetActive(false);
    label.SetActive(true);
    EXPECT_EQ(label.Require<Text>().GetText(), "Play!");
    LocalizationInfo::Current().HasGameView = {};

    header.Require<LocalizedUIRoot>().CommonPart = true;
    // A common root replaces whatever stands above it, and the key is worked out anew on each
    // call.
    EXPECT_EQ(label.Require<LocalizedText>().GetFullKey(), "Common/Header/Play");
}

}  // namespace
}  // namespace gamedata
