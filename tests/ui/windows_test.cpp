/*
 * Drives the window manager and the choice popup through whole frames and checks what a caller can
 * observe: a diary of show and hide calls, open states, counts, task results and filled texts.
 * Requests are made first, then frames are stepped so that the pending switches can run, and only
 * then is the outcome compared. The stack tests share one fixture, whose three windows write into
 * a single diary string, so the order of calls across windows is checked as well. The popup tests
 * put their own popups into the scene and open them directly with a record.
 */
#include "engine/input/input.h"
#include "engine/types/type_builder.h"
#include "support/ui/ui_test.h"
#include "ui/windows/choose_popup_view.h"
#include "ui/windows/ui_manager.h"

namespace ui {
namespace {

/// Writes what happens to it into a diary: "+A" shown, "^A" shown again, "-A" covered, "xA" closed.
struct DiaryWindow final : UIWindow, IUIWindowWithResult<int> {
    void Show(bool fromHistory) override { *Diary += (fromHistory ? "^" : "+") + Owner().Name(); }
    void Hide(bool toHistory) override { *Diary += (toHistory ? "-" : "x") + Owner().Name(); }
    bool TryGoBack() override { return MayGoBack; }
    // Nonzero on purpose: a waiter that gets 7 was answered by the window, while 0 is the result
    // when no window was shown.
    int GetResult() const override { return 7; }

    // Must be set before the window is first shown or hidden, because both methods dereference it
    // unchecked.
    std::string* Diary = nullptr;
    bool MayGoBack = true;
};

class Windows : public UiTest {
public:
    DiaryWindow& Make(const std::string& name) {
        auto& window = Object::Create(name, &Manager.Owner(), false).Add<DiaryWindow>();
        window.Diary = &_diary;
        return window;
    }
    // Steps first so that requested switches finish, then empties the diary, so each call returns
    // only what happened since the previous one. Some tests call it just for the frames and ignore
    // the text.
    std::string Happened() {
        Step(3);
        return std::exchange(_diary, "");
    }

    // Must stay declared above the windows: members are initialised in declaration order, and
    // Make() reads Manager. The diary is constructed after them, so Make() may only store its
    // address, and no window may be shown during initialisation.
    UIManager& Manager = Put("<Object><UIManager/></Object>").Require<UIManager>();
    DiaryWindow &A = Make("A"), &B = Make("B"), &C = Make("C");

private:
    std::string _diary;
};

TEST_F(Windows, OpensOfOneFrameFoldIntoOneSwitchAndEscapeGoesBack) {
    // Before any switch has run, a second request starts a switch of its own, which shows B once more.
    Manager.Open(A);
    Manager.Open(B);
    EXPECT_TRUE(B.IsOpened());
    EXPECT_EQ(Happened(), "+B-B^B");
    // From then on the requests of a frame fold into one switch; C stays below, never shown.
    Manager.Open(C);
    Manager.Open(A);
    EXPECT_EQ(Happened(), "-B+A");
    Manager.Back();
    // C was covered before its turn came, so this is its first showing and gives "+C" rather than
    // "^C". B was shown earlier and so returns as "^B" further down.
    EXPECT_EQ(Happened(), "xA+C");
    C.MayGoBack = false;
    PressKey(Key::Escape);
    EXPECT_EQ(Happened(), "");
    C.MayGoBack = true;
    PressKey(Key::Escape);
    EXPECT_EQ(Happened(), "xC^B");
}

TEST_F(Windows, AWindowOverTheCapturedMouseFreesIt) {
    Put("<Object><MouseCapture/></Object>");
    Step();
    ASSERT_TRUE(Input::IsMouseCaptured());
    Manager.Open(A);
    Happened();
    EXPECT_FALSE(Input::IsMouseCaptured());
    Manager.Back();
    Happened();
    EXPECT_TRUE(Input::IsMouseCaptured());
}

TEST_F(Windows, AnOpenerWithNoWindowIsNeverOpenAndClosesNothing) {
    OpenerBase<DiaryWindow> none;
    Manager.Open(A);
    Happened();
    EXPECT_FALSE(none.IsOpened());
    EXPECT_FALSE(none.IsPrevWindow());
    none.Close();
    none.RebindAll();
    // A is the current window here, so this proves that closing through an empty opener does not
    // fall through to whatever is on top.
    EXPECT_TRUE(A.IsOpened());
    EXPECT_THROW(none.Open({}), std::logic_error);
}

TEST_F(Windows, ScheduledWindowsWaitForTheStackUnlessAskedFor) {
    Manager.Open(A);
    const WindowHandle second = Manager.Open(B);
    Manager.Open(C, 1, EOpenType::Schedule);
    Manager.Open(C, 2, EOpenType::ScheduleFirst);
    // Passing true lets a scheduled window start although A is still on the stack. The one queued
    // with ScheduleFirst wins, so C opens with 2 ahead of the earlier request with 1.
    Manager.Close(second, true);
    Step(2);
    EXPECT_EQ(C.HistoryData().As<int>(), 2);
    Manager.Back();
    EXPECT_TRUE(A.IsOpened());
    Manager.Back();
    // The stack is empty once A has gone back, which releases the remaining scheduled request, the
    // one with 1.
    Step(2);
    EXPECT_EQ(C.HistoryData().As<int>(), 1);
}

TEST_F(Windows, HistoryDropsLoopsAndOutgrowsAByte) {
    Manager.Open(A, "same");
    Manager.Open(B);
    Manager.Open(A, "same");
    // A, B, A would count 3; the repeated window with equal data leaves 2.
    EXPECT_EQ(Manager.CountAll(), 2);
    Step(2);
    // A with this data is already current, so the request adds nothing and returns an empty
    // handle.
    EXPECT_EQ(Manager.Open(A, "same"), WindowHandle());
    // The data differs on every pass, so no request counts as a repeat: 2 + 200 = 202.
    for (int data = 0; data < 200; ++data) Manager.Open(C, data);
    EXPECT_EQ(Manager.CountOpened(), 202);
}

TEST_F(Windows, AResultComesAfterTheCloseAndIsZeroForAWindowNeverShown) {
    Task<int> shown = ResultWindowHandle<int>{Manager.Open(A)}.WaitResult();
    Step(5);
    EXPECT_FALSE(shown.IsDone());
    A.Close();
    EXPECT_EQ(Await(std::move(shown)), 7);

    const ResultWindowHandle<int> skipped{Manager.Open(B)};
    // No frame is stepped between opening and closing, so B is never shown and the wait yields 0
    // instead of its 7.
    Manager.CloseAll();
    EXPECT_EQ(Await(skipped.WaitResult()), 0);
    // An empty handle must also complete, otherwise a caller would wait forever.
    EXPECT_EQ(Await(ResultWindowHandle<int>().WaitResult()), 0);
}

TEST_F(Windows, APopupFillsItsTemplatesWithTheParametersItWasGivenAndLeavesTheOthersAlone) {
    auto& popup = Put("<Object active='false'><ChoosePopupView/></Object>").Require<ChoosePopupView>();
    const struct {
        std::optional<TextParams> Params;
        std::string Shown;
    } cases[] = {
        {std::nullopt, "{0} of {1}"},     // no parameters: the template as it stands
        {TextParams{}, " of "},           // none given: every placeholder empty
        {TextParams{3}, "3 of "},         // too few: the rest empty
        {TextParams{3, 5, 7}, "3 of 5"},  // too many: the third is not asked for
    };
    for (const auto& each : cases) {
        popup.Open({.TitleParams = each.Params, .MessageParams = each.Params, .LeftButtonTextParams = each.Params});
        EXPECT_EQ(popup.Title("{0} of {1}"), each.Shown);
        EXPECT_EQ(popup.Message("{0} of {1}"), each.Shown);
        EXPECT_EQ(popup.LeftButtonText("{0} of {1}"), each.Shown);
    }
    // Opening again replaces the whole record, and without a periodic function the template comes
    // back unfilled.
    popup.Open({});
    EXPECT_EQ(popup.PeriodicMessage("{0}"), "{0}");

    // A countdown, as the popup's file shows it: a label that reads the parameters, asked anew every frame.
    auto& counting = Put("<Object active='false'><ChoosePopupView/><Object name='Periodic'><Text text='{0} s'/>"
                         "<TextProParamsBinder member='PeriodicMessageParameters' source='^ChoosePopupView'/>"
                         "</Object></Object>")
                         .Require<ChoosePopupView>();
    // Captured by reference below, so a change reaches the label at the next step without
    // reopening the popup. It has to outlive every step in which the popup may call the function.
    int seconds = 30;
    counting.Open({.PeriodicMessageParams = [&seconds] { return TextParams{seconds}; }});
    Step();
    EXPECT_EQ(TextOf("Periodic"), "30 s");
    seconds = 29;
    Step();
    EXPECT_EQ(TextOf("Periodic"), "29 s");
    EXPECT_EQ(counting.PeriodicMessage("{0} left"), "29 left");
}

TEST_F(Windows, APopupStaysOpenAfterAChoiceOnlyWhenTheRecordHeldAfterTheReactionSaysSo) {
    auto& popup = Put("<Object active='false'><ChoosePopupView/></Object>").Require<ChoosePopupView>();
    std::string said;
    // The word is captured by value because the reaction runs after say() has returned; only the
    // shared log is held by reference. The same goes for keep in reopen.
    const auto say = [&said](std::string word) { return [&said, word](ChoosePopupView&) { said += word; }; };
    const auto reopen = [&](bool keep) {
        return [&, keep](ChoosePopupView& self) {
            said += "reopened";
            // Replaces the record while its own reaction is running. The new one carries no
            // reactions, and its flag decides whether the popup stays.
            self.Open({.KeepViewOnChoice = keep, .CustomData = 2});
        };
    };
    const struct {
        const char* Name;
        ChoosePopupView::Data Record;
        std::string Said;
        bool Open;
    } cases[] = {
        {"no reactions", {}, "", false},
        {"left closes", {.OnLeftChoiceClick = say("left"), .OnRightChoiceClick = say("right")}, "left", false},
        {"kept", {.KeepViewOnChoice = true, .OnLeftChoiceClick = say("left")}, "left", true},
        // The flag is read after the reaction, from the record that it left.
        {"reopened to stay", {.OnLeftChoiceClick = reopen(true)}, "reopened", true},
        {"reopened to close", {.KeepViewOnChoice = true, .OnLeftChoiceClick = reopen(false)}, "reopened", false},
    };
    for (const auto& each : cases) {
        said.clear();
        popup.Open(each.Record);
        popup.LeftChoice();
        EXPECT_EQ(said, each.Said) << each.Name;
        EXPECT_EQ(popup.Owner().ActiveSelf(), each.Open) << each.Name;
    }
    // The last case ended closed, so this also shows that the record can still be read after
    // closing.
    EXPECT_EQ(popup.CustomData(), 2) << "the reopened record is the one shown";

    // A condition that comes true closes the popup and runs neither reaction.
    bool over = false;
    said.clear();
    popup.Open({.AutoCloseCondition = [&over] { return over; },
                .OnLeftChoiceClick = say("left"),
                .OnRightChoiceClick = say("right")});
    // A step with the condition still false comes first, to show that having a condition does not
    // close the popup by itself.
    Step();
    EXPECT_TRUE(popup.Owner().ActiveSelf());
    over = true;
    Step();
    EXPECT_FALSE(popup.Owner().ActiveSelf());
    EXPECT_EQ(said, "");
}

}  // namespace
}  // namespace ui
