/*
 * Drives the developer tools of the lobby the way a tester would: the log console behind repeated
 * taps, the cheats window, the user report form and the lesson reset. The game is booted offline
 * to the lobby, then clicks and typed text go in, frames are stepped, and the results are read
 * from shown texts, preferences, saved files or a stub web server. Most buttons hide from ordinary
 * players, so some tests call the header's view model directly. Frames must be stepped between an
 * action and its check wherever the effect comes later.
 */
#include "core/settings/game_settings.h"
#include "engine/platform/deployment.h"
#include "engine/platform/device.h"
#include "engine/platform/folders.h"
#include "engine/platform/prefs.h"
#include "engine/scene/scene.h"
#include "gamedata/runtime/build_info.h"
#include "lobby_ui/feedback/user_reporting_popup.h"
#include "lobby_ui/shell/cheats_panel.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/shell/window_header.h"
#include "support/client_boot/offline_game.h"
#include "support/engine/web_server_stub.h"

namespace lobby_ui {
namespace {

class DebugTools : public boot::OfflineGame {
public:
    DebugTools() { BootToLobby(); }

    // The wait after the click gives the opened window time to come up before the next click looks
    // for something inside it.
    void Enter(std::string_view button) {
        Click(button);
        StepSeconds(1.5f);
    }

    /// The hidden switch: taps on it, each within a second of the one before.
    static void TapVersion(int times) {
        for (int tap = 0; tap < times; ++tap) Click("LogsSwitch");
    }

    static UserReportingPopup& Report() { return *Scenes::FindAll<UserReportingPopup>(true).at(0); }
};

TEST_F(DebugTools, TheTenthQuickTapOnTheVersionOpensTheConsoleOfTheLogAndTheNextTenShutIt) {
    Enter("Hub/Settings");
    Click("AccountTab");
    // Nine taps and then one pin the threshold from both sides: a console that opened at the ninth
    // would fail the first check.
    TapVersion(9);
    EXPECT_FALSE(IsShown("DebugConsole/Panel"));
    TapVersion(1);
    ASSERT_TRUE(IsShown("DebugConsole/Panel"));
    StepSeconds(0.5f);
    EXPECT_THAT(TextOf("ConsoleLines"), testing::HasSubstr("info|Debug console enabled manually"));
    EXPECT_EQ(Prefs::GetInt(GameSettings::Logs_ManuallyEnabled_Key), 1);

    PressKey(Key::F2);
    EXPECT_FALSE(IsShown("DebugConsole/Panel"));
    PressKey(Key::F2);
    EXPECT_TRUE(IsShown("DebugConsole/Panel")) << "F2 brings it back, over any screen";

    StepSeconds(1);  // a pause starts the count again
    TapVersion(10);
    EXPECT_FALSE(IsShown("DebugConsole/Panel"));
    PressKey(Key::F2);
    EXPECT_FALSE(IsShown("DebugConsole/Panel")) << "switched off, it is gone";
    EXPECT_EQ(Prefs::GetInt(GameSettings::Logs_ManuallyEnabled_Key), 0);
}

TEST_F(DebugTools, TheCheatsWindowSendsACheatWithItsNumbersAndShowsTheAnswer) {
    EXPECT_FALSE(IsShown("Hub/Cheats")) << "a player's header has no cheats";
    Shown("Hub").Require<WindowHeaderViewModel>().OpenCheats();  // as a developer's header does
    StepSeconds(1.5f);
    EXPECT_FALSE(Shown("RunCheat").Require<Selectable>().Interactable()) << "a cheat needs a name";
    Click("CheatName");
    TypeText("add_soft");
    Click("Value1");
    TypeText("500");
    Click("RunCheat");
    StepSeconds(1.5f);
    EXPECT_EQ(TextOf("Answer"), "Sent: add_soft|The profile service answered OK.");

    // ParseValue gives a number just for text that is wholly an int. "12abc" has a tail,
    // "99999999999" does not fit in 32 bits and "" has no digits, so the three give 0 and raise
    // nothing.
    for (const auto& [text, value] : {std::pair{"500", 500}, {"-7", -7}, {"12abc", 0}, {"99999999999", 0}, {"", 0}}) {
        EXPECT_EQ(CheatsPanel::ParseValue(text), value) << text;
    }
}

TEST_F(DebugTools, AReportIsCollectedOnTheNextFrameAndKeptWithItsAttachmentInTheSaveFolder) {
    Enter("Hub/Settings");
    Click("AccountTab");
    Report().Spawn(Report().CreateUserReport());  // as the button does, without the frames that a click lets pass
    EXPECT_EQ(Report().State(), UserReportingPopup::UserReportingState::CreatingUserReport);
    // One frame has to be enough: the state is CreatingUserReport before this step and ShowingForm
    // after it. CurrentUserReport is read from here on, once the form is up.
    Step();
    ASSERT_EQ(Report().State(), UserReportingPopup::UserReportingState::ShowingForm);
    const services::UserReport& report = *Report().CurrentUserReport;
    ASSERT_EQ(report.Attachments.size(), 1u);
    EXPECT_EQ(report.Attachments[0].Title, "Sample Attachment.txt");
    ASSERT_EQ(report.Dimensions.size(), 1u);
    EXPECT_EQ(report.Dimensions[0].Value, Device::Current().OperatingSystem + "." + gamedata::BuildInfo::Version());
    EXPECT_THAT(report.Log, testing::HasSubstr("info: "));

    // The slash in this file name must be replaced before the file is written: "../escape.txt" is
    // looked for below as ".._escape.txt" inside the report's own folder. It is added while the
    // form is shown, so that sending picks it up with the collected attachment.
    Report().CurrentUserReport->Attachments.push_back({"Escape", "../escape.txt", "text/plain", "stays in"});

    Click("Summary");
    TypeText("The scope flickers");
    Click("Description");
    TypeText("Near the tower");
    Click("Category/Field");
    ASSERT_EQ(TextOf("Category/List"), "Bug|Performance|Suggestion");
    for (Object* option : Shown("Category/List").Children()) {
        // Children that are switched off are passed over, since the list may hold entries that are
        // not on offer.
        if (option->ActiveSelf() && TextOf(*option) == "Performance") Click(*option);
    }
    EXPECT_FALSE(IsShown("Category/List")) << "choosing an option closes the list";
    EXPECT_EQ(TextOf("Category/Field"), "Performance");
    Click("SendReport");
    StepSeconds(1);
    EXPECT_EQ(Report().State(), UserReportingPopup::UserReportingState::Idle);
    const std::string reports = Files::Combine(Folders::Save(), "Reports");
    // The save folder has to hold exactly one report, as its name is taken from the listing and
    // not worked out here.
    ASSERT_EQ(Files::List(reports).size(), 1u);
    const std::string kept = Files::Combine(reports, Files::List(reports).at(0));
    EXPECT_THAT(Files::ReadText(Files::Combine(kept, "report.txt")),
                testing::AllOf(testing::HasSubstr("Summary: The scope flickers"),
                               testing::HasSubstr("Category: Performance"), testing::HasSubstr("Platform.Version: "),
                               testing::HasSubstr(" Suid: _"), testing::HasSubstr("\nNear the tower")));
    EXPECT_EQ(Files::ReadText(Files::Combine(kept, "SampleAttachment.txt")), "This is a sample attachment.");
    EXPECT_FALSE(Files::ReadText(Files::Combine(kept, "log.txt")).empty());
    EXPECT_EQ(Files::ReadText(Files::Combine(kept, ".._escape.txt")), "stays in") << "a name never leaves its folder";
}

TEST_F(DebugTools, AFormWithoutADescriptionFieldSendsItsReportWithoutADescription) {
    Enter("Hub/Settings");
    Click("AccountTab");
    const MetaValue description = ValueOf(Report()).Field("_descriptionInput");
    // Sets the popup's reference to its description input to null through the type data, which is
    // how a form laid out without that field looks to the code. This must come before the report
    // is created and the form shown.
    description.Type->Refer(description.Address, nullptr);
    Report().Spawn(Report().CreateUserReport());
    Step();
    Click("Summary");
    TypeText("No words");
    Click("SendReport");
    StepSeconds(1);
    EXPECT_EQ(Report().State(), UserReportingPopup::UserReportingState::Idle);
    const std::string reports = Files::Combine(Folders::Save(), "Reports");
    ASSERT_EQ(Files::List(reports).size(), 1u);
    const std::string text =
        Files::ReadText(Files::Combine(Files::Combine(reports, Files::List(reports).at(0)), "report.txt"));
    EXPECT_THAT(text, testing::HasSubstr("Summary: No words"));
    // The heading must be missing as well, not just its text: an absent field leaves no empty
    // "Description" entry in the report.
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("Description")));
}

TEST_F(DebugTools, TheFormPingsItsProjectWhenItStartsAndAReportThatCannotBeSentIsTold) {
    WebServerStub service(*this);
    // The address and project are set before the settings window opens, because the form pings
    // when it starts, and that happens on the way in.
    Deployment::Set("USER_REPORT_URL", service.Address());
    Deployment::Set("USER_REPORT_PROJECT", "brass");
    std::vector<std::string> told;
    core::Game::GameLog().Connect([&](GameNotificationType type, const std::string& text) {
        if (type == GameNotificationType::Error) told.push_back(text);
    });
    Enter("Hub/Settings");
    Click("AccountTab");
    // Serve gives back the request that it answered, so the path, with the project's name in it,
    // and the content type can be checked together.
    EXPECT_THAT(service.Serve("\"Ping\"", "HTTP/1.0 200 Stub\r\n\r\n"),
                testing::AllOf(testing::StartsWith("POST /api/userreporting/projects/brass/ping "),
                               testing::HasSubstr("application/json")));

    Deployment::Set("USER_REPORT_URL", "http://127.0.0.1:1");  // nobody answers there
    Report().Spawn(Report().CreateUserReport());
    Step();
    Click("Summary");
    TypeText("Lost");
    Click("SendReport");
    StepSeconds(1);
    // Both settings are emptied again so that the stub's project and the dead address do not
    // outlast this test.
    Deployment::Set("USER_REPORT_URL", "");
    Deployment::Set("USER_REPORT_PROJECT", "");
    EXPECT_EQ(Report().State(), UserReportingPopup::UserReportingState::Idle) << "the form can be used again";
    EXPECT_THAT(told, testing::ElementsAre(core::Game::LocalizerFunc("Common/Dict/FeedBack")));
    // A failed send is told twice: to the player through the game log with a localized text, and
    // once in the error log, which Take counts.
    EXPECT_EQ(Errors.Take("The report could not be sent."), 1);
}

TEST_F(DebugTools, TheHubHeaderStartsItsLessonOverAndAHeaderWithoutOneDoesNothing) {
    using Sequencer = pve::WindowTutorSequencer;
    EXPECT_FALSE(IsShown("Hub/ResetTutor")) << "a player's header has no lesson reset";
    Sequencer::Internal::SetCounter("FirstUpgrade", 2, nullptr, "counter");
    Shown("Hub").Require<WindowHeaderViewModel>().ResetTutor();
    EXPECT_EQ(Sequencer::Internal::GetCounter("FirstUpgrade", "counter"), 0);

    // The counter is raised to 2 again so that a reset from the goals window, whose header has no
    // lesson, would be seen. It must still read 2 afterwards.
    Sequencer::Internal::SetCounter("FirstUpgrade", 2, nullptr, "counter");
    Enter("Hub/Goals");
    Shown("GoalsWindow").Require<WindowHeaderViewModel>().ResetTutor();
    EXPECT_EQ(Sequencer::Internal::GetCounter("FirstUpgrade", "counter"), 2);
}

}  // namespace
}  // namespace lobby_ui
