/*
 * Runs the game client in process through the OfflineGame fixture and steps its frames by hand,
 * following a start from the title video through the boot screen and guest dialog to the lobby.
 * Files, preferences, decoders and services are put in place before the launch, so that the boot
 * meets them on its way. The tests then wait on conditions with StepUntil and read the result from
 * the scenes, the saved profile and the log. Two tests do without a launch and drive a scene or a
 * single view directly.
 */
#include "boot/client_boot.h"

#include "boot/register_types.h"
#include "boot/screens/boot_view.h"
#include "core/bundles/asset_refs.h"
#include "core/game/game.h"
#include "engine/backend/video_decoding.h"
#include "engine/canvas/text/fonts.h"
#include "engine/frame/time.h"
#include "engine/platform/assets.h"
#include "engine/platform/prefs.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/text/strings.h"
#include "engine/text/utf.h"
#include "engine/types/method_thunks.h"
#include "engine/types/type_builder.h"
#include "engine/video/video_player.h"
#include "gamedata/localization/locale.h"
#include "gamedata/runtime/build_info.h"
#include "gamedata/runtime/game_core.h"
#include "gamedata/storage/security.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "services/outside/outside_services.h"
#include "support/client_boot/offline_game.h"
#include "support/engine/video_files.h"

namespace boot {
namespace {

using ClientStart = OfflineGame;

// Searches the scenes afresh at each call, so a null result is how the tests see that the video is
// gone.
VideoPlayer* StartVideo() {
    return Scenes::Find<VideoPlayer>();
}

/// Keeps what the game tells the crash reports.
struct ScriptedCrashReports final : services::ICrashReports {
    void SetLogBufferSize(int lines) override { LogLines = lines; }
    void SetCaptureExceptions(bool capture) override { CapturesExceptions = capture; }
    void SetUserMetadata(const std::string& key, const std::string& value) override { Metadata[key] = value; }

    // The starting 0 and false differ from the 20 lines and true that the guest test expects, so a
    // boot that never sets them fails there.
    int LogLines = 0;
    bool CapturesExceptions = false;
    std::map<std::string, std::string> Metadata;
};

// Tells only that the view exists, not that it is visible; the guest test asks IsShown for the
// latter.
bool IsBootScreenUp() {
    return Scenes::Find<BootView>() != nullptr;
}

TEST_F(ClientStart, OnlyTheFirstStartPlaysTheTitleVideoAndThenTheBootGoesOn) {
    PlaysStartVideo = true;
    InstallVideoDecoding();
    Launch();
    Step();
    ASSERT_TRUE(StartVideo() && StartVideo()->IsPlaying());
    EXPECT_TRUE(ClientBoot::IsStartVideoWasShow());
    EXPECT_FALSE(IsBootScreenUp());

    FrameSeconds = 0.25;  // few frames to draw, so that a sanitizer's build is not kept long
    StepSeconds(1.5);     // the emblem and the name are up
    // The picture holds four bytes a pixel, hence the stride below. A pixel such as 210, 150, 90
    // adds one to the count, while 210, 150, 120 adds nothing because its third channel is too
    // high.
    const auto pixels = StartVideo()->Picture()->Pixels();
    int brass = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
        brass += pixels[i] > 200 && pixels[i + 1] > 140 && pixels[i + 2] < 110;
    EXPECT_GT(brass, 5000);

    ASSERT_TRUE(StepUntil(IsBootScreenUp, 5));
    EXPECT_FALSE(StartVideo());
    EXPECT_GE(Time::Now(), 3);  // the length of the title
    // With frames of 0.25 s this allows four of them after the title, so the boot screen has to be
    // up before 4 s.
    EXPECT_LT(Time::Now(), 3 + 4 * FrameSeconds);

    Quit();
    // Decoding is installed for the second launch too, so a missing decoder cannot be what keeps
    // the video away.
    InstallVideoDecoding();
    Launch();
    // Stops at whichever comes first. Waiting for the boot screen alone would let a video play
    // through unnoticed before the check below.
    EXPECT_TRUE(StepUntil([] { return StartVideo() || IsBootScreenUp(); }, 5));
    EXPECT_FALSE(StartVideo());
}

TEST_F(ClientStart, TheStartScenesSwitchesReachTheScramblerAndTheDesignData) {
    Assets::Put("scenes/switched.xml", R"(<Scene><Object name="Boot">
        <ClientBoot UseSecureDiskStorage="false" GdDataFromJson="true"/></Object></Scene>)");
    // The scene names ClientBoot by its type, and no launch has registered the types here, so this
    // comes before the load.
    RegisterClientTypes(TypeRegistry::Current());
    // No frame is stepped afterwards, so both switches must have taken effect by the time the load
    // returns.
    Scenes::Load("switched");
    EXPECT_FALSE(Security::UseSecure());
    EXPECT_TRUE(GameCore::UseJsonInEditor());
}

/// Leaves the picture as it is.
class StillDecoder final : public VideoDecoder {
public:
    void DecodeNext(Texture*) override {}
};

TEST_F(ClientStart, AStartVideoThatRunsOnIsCutOffAtItsLongest) {
    Assets::Put("video/title.ivf", IvfFile(20, 1));  // twenty seconds
    PlaysStartVideo = true;
    VideoDecoders::Install([](auto) { return std::make_unique<StillDecoder>(); });
    Launch();
    // The limit of 30 s is longer than the clip, so a video that is not cut off still ends the
    // wait and is reported by the time check.
    ASSERT_TRUE(StepUntil(IsBootScreenUp, 30));
    EXPECT_NEAR(Time::Now(), ClientBoot::kStartVideoLongest, 0.2);
}

// A mandatory bundle that cannot be had ends the boot where it stands, with one error, rather than trying again and
// again.
TEST_F(ClientStart, AFailedMandatoryDownloadEndsTheBootOnItsScreen) {
    Launch();
    // The bundle list is replaced before the wait below steps the boot on. The field is reached by
    // its name and an untyped address, so the cast must name the field's real type.
    ClientBoot* boot = Scenes::Find<ClientBoot>();
    ASSERT_TRUE(boot);
    *static_cast<BundleRef*>(ValueOf(*boot).Field("_mandatoryBundles").Address) = BundleRef({"no_such_bundle"});
    ASSERT_TRUE(StepUntil(IsBootScreenUp));
    // Gives a repeated attempt time to happen; it would raise the error counts below above one.
    StepSeconds(3);
    const BootView* view = Scenes::Find<BootView>();
    EXPECT_EQ(view->StateGameLoad(), StateGameLoad::LoadBundles);
    EXPECT_EQ(view->StateBundleLoad(), StateLoadBundles::Load);
    EXPECT_EQ(Errors.Take("which lacks no_such_bundle"), 1);
    EXPECT_EQ(Errors.Take("bundle no_such_bundle not found"), 1);
    EXPECT_FALSE(Game::IsAlive());
}

TEST_F(ClientStart, TheBootBarEasesUpStartsAgainAtEachLoadAndFillsAtOnceAtItsEnd) {
    BootView& view = Object::Create("Boot").Add<BootView>();
    view.SetStateGameLoad(StateGameLoad::LoadBundles);
    // Progress runs from 0 to 1 and the bar from 0 to 100, so 0.5 sets a target of 50 that one
    // frame must approach but not reach.
    view.SetLoadProgress(0.5f);
    Step();
    EXPECT_GT(view.PercentComplete(), 0);
    EXPECT_LT(view.PercentComplete(), 50) << "it eases towards the target";
    view.SetLoadProgress(1);
    Step();
    EXPECT_EQ(view.PercentComplete(), 100);
    view.SetStateGameLoad(StateGameLoad::LoadLobby);
    // Read without a step in between, so the change of state itself has to reset the bar.
    EXPECT_EQ(view.PercentComplete(), 0) << "before the lobby's progress arrives";
    view.SetStateGameLoad(StateGameLoad::Complete);
    EXPECT_FALSE(view.IsGameLoad());
    view.SetLoadProgress(1);
    Step();
    EXPECT_EQ(view.PercentComplete(), 100) << "the bar still follows its target once the boot is done";
}

TEST_F(ClientStart, AGuestAgreesOnceAndIsKnownFromThenOn) {
    const auto cornerId = [] { return TextOf("GameView/Overlay/PublicId"); };
    const auto reports = std::make_shared<ScriptedCrashReports>();
    // Set before the launch, and shared with the test, which reads back what the boot reported.
    Service<services::OutsideServices>().CrashReports = reports;
    Launch();
    ASSERT_TRUE(StepUntil([] { return IsShown("Guest"); }));
    EXPECT_FALSE(IsShown("Platform")) << "no init document has turned the platform sign-in on";
    EXPECT_TRUE(IsShown("Social"));
    EXPECT_EQ(cornerId(), "") << "no id before the player has chosen how to play";
    Click("Guest");
    // Guest was clicked without agreeing first, which brings up the privacy popup. Its left button
    // leads to the declined popup with no profile made yet, and the right button there signs the
    // guest in after all.
    Click("PrivacyPopup/Left");
    EXPECT_TRUE(Game::ProfileCache().IsEmpty());
    Click("DeclinedPopup/Right");
    ASSERT_TRUE(StepUntil([] { return !IsShown("BootView/Screen"); }));
    EXPECT_TRUE(GameView::Meta());
    const std::string publicId = Game::ProfileCache().PublicId();
    // An empty id would let the later comparisons with the shown texts pass without proving
    // anything.
    ASSERT_FALSE(publicId.empty());
    ASSERT_TRUE(StepUntil([] { return IsShown("Hub/Version"); }));
    // The hub's version line names the build and the player.
    EXPECT_EQ(TextOf("Hub/Version"), Game::BuildInfo().InfoString + "  " + publicId);
    GameView::Meta()->OpenSettings();
    Step();
    EXPECT_EQ(cornerId(), publicId);
    // A crash report would name the player.
    EXPECT_EQ(std::pair(reports->LogLines, reports->CapturesExceptions), std::pair(20, true));
    EXPECT_EQ(reports->Metadata["Player"], Game::ProfileCache().NickName());
    EXPECT_EQ(reports->Metadata["Uid"], publicId);
    EXPECT_EQ(reports->Metadata["Date"].substr(0, 11), DateTime::UtcNow().ToString().substr(0, 11));  // "MM/dd/yyyy "
    // The build that the content describes reaches the core.
    const BuildInfo built = BuildInfo::FromJson(Assets::ReadText("boot/build_info.json"));
    EXPECT_EQ(std::pair(Game::BuildInfo().Revision, Game::BuildInfo().Pipeline),
              std::pair(built.Revision, built.Pipeline));
    // The comparison above would also hold if both sides carried the unknown build's pipeline.
    EXPECT_NE(Game::BuildInfo().Pipeline, BuildInfo::Unknown().Pipeline);
    ASSERT_TRUE(StepUntil([] { return !IsShown("GameView/Overlay/Blackout"); }));

    // Capturing starts just before the restart, so only the second start's lines are searched,
    // down to the lowest severity.
    const LogCapture log(ELogSeverity::Trace);
    Restart();
    EXPECT_EQ(Game::ProfileCache().PublicId(), publicId);
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("auth window"), std::string::npos);
        EXPECT_EQ(line.find(Game::ProfileCache().Info().DeviceId()), std::string::npos) << line;
    }
}

// The states come in the order of the boot's steps, which is not their numeric order.
TEST_F(ClientStart, TheBootScreenGoesThroughItsStatesInTheOrderOfTheBoot) {
    using enum StateGameLoad;
    // The test records positions in this list instead of enum values: Prepare is 0, Authorization
    // 3 and Complete 6.
    const std::vector order{Prepare, LoadBundles, GetInit, Authorization, InitNetwork, LoadLobby, Complete};
    std::vector<size_t> seen;
    const auto note = [&] {
        const BootView* view = Scenes::Find<BootView>();
        if (!view) return;
        const size_t at = std::ranges::find(order, view->StateGameLoad()) - order.begin();
        // Frames that stay in one state add nothing, but a return to an earlier state is recorded
        // and breaks the sorted order: 0, 1, 3 passes and 0, 3, 1 does not.
        if (seen.empty() || seen.back() != at) seen.push_back(at);
    };
    Launch();
    // The comma runs the recording at each poll and lets only the dialog's visibility end the
    // wait.
    ASSERT_TRUE(StepUntil([&] { return note(), IsShown("Guest"); }));
    Click("Agree");
    Click("Guest");
    ASSERT_TRUE(StepUntil([&] { return note(), !seen.empty() && order[seen.back()] == Complete; }));
    EXPECT_TRUE(std::ranges::is_sorted(seen) && std::ranges::adjacent_find(seen) == seen.end())
        << ::testing::PrintToString(seen);
    // Those that wait for the player or for a scene last frames; the others may pass within one.
    for (const StateGameLoad lasting : {Authorization, LoadLobby}) {
        EXPECT_NE(std::ranges::find(seen, std::ranges::find(order, lasting) - order.begin()), seen.end())
            << ::testing::PrintToString(seen);
    }
}

TEST_F(ClientStart, ASocialSignInWithoutItsServiceLeavesTheDialogOpen) {
    Launch();
    ASSERT_TRUE(StepUntil([] { return IsShown("Guest"); }));
    Click("Agree");
    Click("Social");
    ASSERT_TRUE(StepUntil([] { return !IsShown("GameView/Overlay/Blackout"); }, 5)) << "the failed sign-in lifts it";
    EXPECT_TRUE(IsShown("Guest"));
    EXPECT_TRUE(Game::ProfileCache().IsEmpty());
}

TEST_F(ClientStart, TheLocalePreferenceShowsAnotherLanguageInGlyphsOfItsOwn) {
    // Keys and texts alternate between tabs. Boot/Terms is left out on purpose for the check of a
    // missing key below.
    Assets::Put("texts/de.tsv",
                "Boot/Guest\tAls Gast spielen\tBoot/Agree\tIch stimme der Datenschutzerklärung zu\t"
                "Boot/Privacy\tDatenschutz\tBoot/Platform\tÜber die Plattform\t"
                "Boot/State/Authorization\tAnmeldung läuft\t");
    Prefs::SetInt("Locale_V3", static_cast<int32_t>(gamedata::SystemLanguage::German));
    Launch();
    ASSERT_TRUE(StepUntil([] { return IsShown("Guest"); }));
    EXPECT_EQ(TextOf("Guest"), "Als Gast spielen");
    EXPECT_EQ(TextOf("Agree"), "Ich stimme der Datenschutzerklärung zu");
    EXPECT_EQ(TextOf("Terms"), "Boot/Terms");  // a key that the language lacks shows as itself

    // Headings are drawn in capitals, so both cases of each letter must be in the faces.
    for (const char32_t letter : ToUtf32("äöüÄÖÜß")) {
        for (const EFont font : {EFont::Body, EFont::Strong, EFont::Heading}) {
            EXPECT_NE(Fonts::Image(font, letter, 32, 0).Atlas, nullptr) << static_cast<int>(letter);
        }
    }
    // Capitals made for ASCII letters alone would give "LäUFT üBER".
    EXPECT_EQ(ToUpper("läuft über"), "LÄUFT ÜBER");
}

}  // namespace
}  // namespace boot
