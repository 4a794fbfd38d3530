#include "tools/scenario/test_scenario_runner.h"

#include "engine/canvas/controls/button.h"
#include "engine/scene/scene.h"
#include "support/ui/ui_test.h"

namespace tools {
namespace {

using testing::Contains;
using testing::HasSubstr;

class Scenario : public ui::UiTest {
protected:
    Scenario() {
        Put(R"(<Object><Column/>
            <Use template="parts/check" name="Agree" text="First"/>
            <Use template="parts/check" name="Agree" text="Second"/>
            <Use template="parts/button" name="Play" text="Play"/>
        </Object>)");
        Shown("Play").Require<Button>().Clicked.Connect(Stage.Get(), [this] { ++Plays; });
    }

    /// Runs the script, and returns what the runner logged.
    std::vector<std::string> Play(std::string text) {
        const LogCapture log(ELogSeverity::Info);
        auto& runner = Stage->Add<TestScenarioRunner>();
        Await(runner.StartScenario({"script", std::move(text)}), 600);
        return log.Lines();
    }

    static bool Ticked(int nth) { return Scenes::FindAll<Toggle>().at(nth)->IsOn(); }

    int Plays = 0;
};

TEST_F(Scenario, ClicksTickCheckBoxesAndPressButtonsByNameAndNumber) {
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
    const auto log = Play("// click Play\n   \npause -1\npause 2 1\nwait menu\nclick Play\n");
    EXPECT_EQ(Plays, 1);
    EXPECT_EQ(Errors.Take("A pause cannot be negative"), 1);
    EXPECT_NEAR(Time::UnscaledPrecise() - start, 6 + 0.1, 0.1) << "six lines and the hold of one click";
    EXPECT_THAT(log, Contains(HasSubstr("finished scenario script")));
}

}  // namespace
}  // namespace tools
