/*
 * Loads each asset listed under animation/, telling controllers from clips by whether the text
 * contains a Controller element, and expects a controller to have channels and a clip to have a
 * length above zero.
 */
#include "engine/animation/animator_controller.h"
#include "engine/platform/assets.h"
#include "support/engine/engine_test.h"

namespace engine {
namespace {

using ShippedAnimation = EngineTest;

TEST_F(ShippedAnimation, EveryControllerAndClipLoads) {
    const std::vector<std::string> paths = Assets::List("animation/");
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        if (Assets::ReadText(path).find("<Controller") != std::string::npos) {
            EXPECT_FALSE(AnimatorController::Load(path)->Channels.empty());
        } else {
            EXPECT_GT(AnimationClip::Load(path)->Length, 0);
        }
    }
}

}  // namespace
}  // namespace engine
