/*
 * Checks how the panel of a prediction demo sets the simulation it controls. The fixture builds a
 * scene in which both components sit on one object and the panel refers to the simulation by path.
 * The tests call the slider's handler directly or let one frame run, then read the simulation's
 * fields.
 */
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
        // The three switches are written as false here, so finding them true later proves that
        // starting up turned them on.
        Assets::Put("scenes/test_prediction.xml", R"(<Object name="Demo">
            <Logic client_player="Client" server_player="ServerBody" smoothed_client_player="Shown"
                   server_display_player="Server" proxy_player="Proxy" client_enable_corrections="false"
                   client_correction_smoothing="false" client_send_redundant_inputs="false"/>
            <Gui _logic="."/><Object name="Client"><BoxCollider/><Rigidbody/></Object>
            <Object name="ServerBody"><BoxCollider/><Rigidbody/></Object>
            <Object name="Shown"/><Object name="Server"/><Object name="Proxy"/></Object>)");
        // No step is taken here: the slider test works before the first frame, and the other test
        // takes that step itself.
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
        // 6 gives 2^6 = 64. 2.5 gives about 5.66, cut down to 5. -1 gives 0.5, which would be cut
        // to 0 and is held at 1.
        gui.OnSnapshotRateSliderChanged(power);
        EXPECT_EQ(logic.server_snapshot_rate, ticks);
    }
}

TEST_F(PredictionPanel, StartsWithEveryCorrectionOnAndOnlyTheClientsBodyShown) {
    Step();
    const Logic& logic = Demo->Require<Logic>();
    EXPECT_TRUE(logic.client_enable_corrections && logic.client_correction_smoothing &&
                logic.client_send_redundant_inputs);
    // These are the display objects; the physics body behind the server is the separate
    // ServerBody.
    EXPECT_FALSE(Demo->Find("Server")->ActiveSelf());
    EXPECT_FALSE(Demo->Find("Proxy")->ActiveSelf());
}

}  // namespace
}  // namespace tools
