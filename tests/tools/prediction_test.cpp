#include <tuple>

#include <gtest/gtest.h>

#include "engine/platform/assets.h"
#include "engine/scene/instantiate.h"
#include "engine/types/type_builder.h"
#include "support/ui/ui_test.h"
#include "tools/prediction/logic.h"

namespace tools {
namespace {

class PredictionPanel : public ui::UiTest {
protected:
    PredictionPanel() {
        TypeRegistry::Current().Add<Logic, Gui>();
        Assets::Put("scenes/test_prediction.xml", R"(<Object name="Demo"><Logic/><Gui _logic="."/></Object>)");
        Demo = Instantiate("scenes/test_prediction");
    }

    Handle<Object> Demo;
};

TEST_F(PredictionPanel, TheSnapshotSliderGivesTicksAsAPowerOfTwo) {
    Gui& gui = Demo->Require<Gui>();
    const Logic& logic = Demo->Require<Logic>();
    // A slider below 0 still sends every tick, rather than none and a rate divided by nothing.
    for (const auto& [power, ticks] : {std::tuple{6.0f, 64u}, {0.0f, 1u}, {2.5f, 5u}, {-1.0f, 1u}}) {
        SCOPED_TRACE(power);
        gui.OnSnapshotRateSliderChanged(power);
        EXPECT_EQ(logic.server_snapshot_rate, ticks);
    }
}

}  // namespace
}  // namespace tools
