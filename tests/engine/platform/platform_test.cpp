/*
 * Exercises what the engine keeps outside the scene: preferences, files, assets, settings and
 * launch options. The tests write real files into a temporary folder, and RestartEngine stands for
 * a new start of the program within the same process. What must survive has to come back from the
 * folder, and what belongs to one run has to be gone afterwards.
 */
#include "engine/platform/assets.h"
#include "engine/platform/deployment.h"
#include "engine/platform/device.h"
#include "engine/platform/folders.h"
#include "engine/platform/launch_options.h"
#include "engine/platform/prefs.h"
#include "support/engine/engine_test.h"

namespace engine {
namespace {

class Platform : public EngineTest {
protected:
    // A destructor's body runs before the members are destroyed, so Folder outlives the restart.
    ~Platform() override { RestartEngine(); }  // the preferences are written while the folder is still there

    TemporaryFolder Folder;
};

TEST_F(Platform, PreferencesAndDeviceIdSurviveARestartAndADamagedLine) {
    Folders::SetSave(Folder.Path());
    const std::string id = Device::UniqueIdentifier();
    Prefs::SetFloat("Volume", 0.1f + 0.6f);
    Prefs::SetString("odd\tkey", "two\nlines %09");
    StepSeconds(1);
    EXPECT_TRUE(Files::Exists(Folder.PathOf("preferences.txt")));
    // Set after the file was seen and with no step following, so only the write at the restart can
    // save it.
    Prefs::SetInt("Level", -3);

    RestartEngine();
    // No save folder is set yet after the restart, so the stored id cannot be found until SetSave
    // names the folder again.
    EXPECT_NE(Device::UniqueIdentifier(), id);
    // One line has a value that is no int, the other has no fields at all and no line end; neither
    // may cost the good lines before them.
    Files::AppendText(Folder.PathOf("preferences.txt"), "int\tBroken\tx\nrubbish");
    Folders::SetSave(Folder.Path());
    EXPECT_EQ(Device::UniqueIdentifier(), id);
    EXPECT_EQ(Prefs::GetFloat("Volume"), 0.1f + 0.6f);
    EXPECT_EQ(Prefs::GetString("odd\tkey"), "two\nlines %09");
    EXPECT_EQ(Prefs::GetInt("Level"), -3);
    // Volume was stored as a float, so asking for an int yields the default.
    EXPECT_EQ(Prefs::GetInt("Volume", 9), 9);
    EXPECT_FALSE(Prefs::HasKey("Broken"));
}

TEST_F(Platform, AFailedWriteLeavesNoDraftBehind) {
    Files::WriteText(Folder.PathOf("taken/inner.txt"), "kept");
    // The target is a folder, so the write fails at a point where a draft might remain; the list
    // below would show it.
    EXPECT_THROW(Files::WriteText(Folder.PathOf("taken"), "a file in a folder's place"), FileError);
    EXPECT_THAT(Files::List(Folder.Path()), testing::ElementsAre("taken"));
}

TEST_F(Platform, AssetsInMemoryHidePackedOnesUntilTheRunEnds) {
    const std::string path = Assets::List().at(0);
    const std::string packed = Assets::ReadText(path);
    EXPECT_GT(Assets::BundleSize(Assets::BundleOf(path)), 0u);
    Assets::Put(path, "other");
    EXPECT_EQ(Assets::ReadText(path), "other");
    RestartEngine();
    EXPECT_EQ(Assets::ReadText(path), packed);

    EXPECT_THROW(Assets::Read("../defaults.env"), FileError);
    Files::WriteText(Folder.PathOf("bad.zip"), "no zip");
    EXPECT_THROW(Assets::Mount(Folder.PathOf("bad.zip")), FileError);
}

TEST_F(Platform, TheEnvironmentOverridesTheSettingsFile) {
    const std::string file = Folder.PathOf("test.env");
    // Covers a comment, both line ends, spaces around the sign, and a quoted value that itself
    // holds an equals sign. PATH must be set in the environment of the test for the checks on it
    // to mean something.
    Files::WriteText(file, "# comment\r\nTEST_PORT = 81\nTEST_KEY=\"a=b\"\nPATH=nowhere\n");
    Deployment::Load(file);
    EXPECT_EQ(Deployment::GetInt("TEST_PORT"), 81);
    EXPECT_EQ(Deployment::Get("TEST_KEY"), "a=b");
    EXPECT_NE(Deployment::Get("PATH"), "nowhere");
    EXPECT_NE(Deployment::All().at("PATH"), "nowhere");
    EXPECT_THROW(Deployment::GetInt("TEST_KEY"), std::invalid_argument);

    Files::WriteText(file, "A=1\nhunter2\n");
    EXPECT_THAT([&] { Deployment::Load(file); },
                testing::ThrowsMessage<FileError>(testing::EndsWith("test.env:2: expected KEY=VALUE")));
}

TEST_F(Platform, LaunchOptionsAreReadOrRefused) {
    LaunchOptions options;
    const auto parse = [&options](std::vector<const char*> arguments) {
        // Parse takes arguments as main does, with the program's name first.
        arguments.insert(arguments.begin(), "game");
        return options.Parse(static_cast<int>(arguments.size()), arguments.data(), "");
    };
    // An empty result means that the game goes on; a number is the exit code to leave with, 0
    // after --version and 2 after a bad argument.
    EXPECT_EQ(parse({"--window", "800x600", "--seed", "5", "--log", "info"}), std::nullopt);
    EXPECT_EQ(options.WindowHeight, 600);
    EXPECT_EQ(options.Seed, 5u);
    EXPECT_EQ(parse({"--version"}), 0);
    for (const char* bad : {"--window=800", "--log=loud", "--settings=/no/such/file", "--what"}) {
        EXPECT_EQ(parse({bad}), 2) << bad;
    }
}

}  // namespace
}  // namespace engine
