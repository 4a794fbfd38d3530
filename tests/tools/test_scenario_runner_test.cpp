/*
 * Runs short text scripts through the scenario runner and checks what they do to widgets on a
 * stage. The fixture puts up two check boxes of one name and a button that counts its presses.
 * Play starts a runner, waits for the script to end and returns the log. Success is read from the
 * widgets, the count or a drag recorder, while a command that failed without stopping the script
 * is recognised by its log line.
 */
#include "tools/scenario/test_scenario_runner.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/events/pointer_events.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "support/ui/ui_test.h"

namespace tools {
namespace {

using testing::Contains;
using testing::HasSubstr;

class Scenario : public ui::UiTest {
protected:
    Scenario() {
        // Both check boxes are named Agree, so only the number in a click command tells them
        // apart.
        Put(R"(<Object><Column/>
            <Use template="parts/check" name="Agree" text="First"/>
            <Use template="parts/check" name="Agree" text="Second"/>
            <Use template="parts/button" name="Play" text="Play"/>
        </Object>)");
        Shown("Play").Require<Button>().Clicked.Connect(Stage.Get(), [this] { ++Plays; });
    }

    /// Runs the script, and returns what the runner logged.
    std::vector<std::string> Play(std::string text) {
        // The capture opens before the runner is added, so its first lines are caught too. Each
        // call adds another runner to the stage.
        const LogCapture log(ELogSeverity::Info);
        auto& runner = Stage->Add<TestScenarioRunner>();
        Await(runner.StartScenario({"script", std::move(text)}), 600);
        return log.Lines();
    }

    // Counts from 0, while scripts count from 1: "click Agree 2" ticks the box at index 1. An
    // index past the end throws.
    static bool Ticked(int nth) { return Scenes::FindAll<Toggle>().at(nth)->IsOn(); }

    int Plays = 0;
};

TEST_F(Scenario, ClicksTickCheckBoxesAndPressButtonsByNameAndNumber) {
    // The empty line is not counted, which leaves five. Of the three clicks meant for the button
    // one lands: no widget is called "play", and 0 is not a number a widget can have.
    const auto log = Play("click Agree 2\r\n\r\nCLICK Play\nclick play\nclick Play 0\nclick Agree x\n");
    EXPECT_TRUE(Ticked(0)) << "an index that is no number means the first";
    EXPECT_TRUE(Ticked(1));
    EXPECT_EQ(Plays, 1) << "commands ignore case, and names do not";
    EXPECT_THAT(log, Contains(HasSubstr("lines 5,")));
    EXPECT_THAT(log, Contains(HasSubstr("ProcessClick (play): no widget found")));
    EXPECT_THAT(log, Contains(HasSubstr("ProcessClick (Play): no widget found")));
}

TEST_F(Scenario, EveryLineCostsASecondAndAFailedOneDoesNotStopTheScript) {
    const double start = Time::UnscaledPrecise();
    // The comment and the line of spaces cost a second each like the others. "pause 2 1" and "wait
    // menu" add nothing beyond that second, and the negative pause only logs an error.
    const auto log = Play("// click Play\n   \npause -1\npause 2 1\nwait menu\nclick Play\n");
    EXPECT_EQ(Plays, 1);
    EXPECT_EQ(Errors.Take("A pause cannot be negative"), 1);
    // The accepted range is 6.0 to 6.2 seconds, on the unscaled clock.
    EXPECT_NEAR(Time::UnscaledPrecise() - start, 6 + 0.1, 0.1) << "six lines and the hold of one click";
    EXPECT_THAT(log, Contains(HasSubstr("finished scenario script")));
}

TEST_F(Scenario, AWaitForAButtonHoldsTheScriptUntilItIsShown) {
    Object& play = Shown("Play");
    play.SetActive(false);
    // The task is kept instead of awaited, so the test can step time while the script is waiting.
    Task<> script = Stage->Add<TestScenarioRunner>().StartScenario({"script", "wait shown Play\nclick Play\n"});
    // Two lines would take about two seconds, so no press after five shows that the wait itself is
    // holding the script.
    StepSeconds(5);
    EXPECT_EQ(Plays, 0);
    play.SetActive(true);
    Await(std::move(script));
    EXPECT_EQ(Plays, 1);
}

/// Notes what a drag sends it.
class DragRecorder final : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
public:
    void OnPointerDown(PointerEventData&) override { Events.emplace_back("down"); }
    void OnBeginDrag(PointerEventData&) override { Events.emplace_back("begin"); }
    void OnDrag(PointerEventData& event) override {
        // A run of moves becomes one entry, because their number depends on the frames; the
        // distance is summed instead. back() needs an earlier entry, which the press and the begin
        // provide.
        if (Events.back() != "drag") Events.emplace_back("drag");
        Travelled += event.Delta;
    }
    void OnPointerUp(PointerEventData&) override { Events.emplace_back("up"); }
    void OnEndDrag(PointerEventData& event) override {
        Events.emplace_back("end");
        // Set only when a drag ends, so one that stays unfinished leaves the end of the drag
        // before it.
        End = event.Position;
    }

    std::vector<std::string> Events;
    Vec2 Travelled, End;
};

TEST_F(Scenario, ADragWalksFromItsStartToItsEndAndADragOnTheSpotOnlyPressesAndReleases) {
    // The pad fills its parent, so the drags below start on it.
    auto& recorder = Put(R"(<Object name="Pad" anchor="fill"><Box color="panel"/></Object>)").Add<DragRecorder>();
    const auto shortLog = Play("drag 0.5 0.5 0.5 0.5\n");
    EXPECT_EQ(recorder.Events, (std::vector<std::string>{"down", "begin", "up", "end"}));
    EXPECT_THAT(shortLog, Contains(HasSubstr("ProcessDrag (0.5, 0.5 -> 0.5, 0.5): start dragging Pad, handler True")));

    // Only the events are cleared. The distance is still zero, since the drag on the spot sent no
    // move.
    recorder.Events.clear();
    const auto log = Play("drag 0.25 0.5 inf 0.5\ndrag 0.25 0.5 0.75 0.5 5\ndrag 0 0.5 2 0.5 x\n");
    EXPECT_EQ(recorder.Events, (std::vector<std::string>{"down", "begin", "drag", "up", "end", "down", "begin"}))
        << "a drag to infinity is not begun, and one with a speed that is no number ends once begun, unfinished";
    const Vec2 screen(Screen::Width(), Screen::Height());
    EXPECT_EQ(recorder.End, screen * Vec2(0.75f, 0.5f));
    // From 0.25 to 0.75 is half the screen's width. The last drag stops before its first move and
    // adds nothing.
    EXPECT_NEAR(recorder.Travelled.x, screen.x / 2, 0.01f);
    EXPECT_THAT(log, Contains(HasSubstr("ProcessDrag (0.25, 0.5 -> 0.75, 0.5): finish dragging, handler True")));
    EXPECT_EQ(Errors.Take("Not a valid value"), 1);
}

}  // namespace
}  // namespace tools
