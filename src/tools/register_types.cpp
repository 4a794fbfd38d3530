/*
 * Adds the component types of the tools to the type registry handed in, in three groups: the
 * runner, console and prediction demonstration, then the debug helpers, then the effects.
 */
#include "tools/register_types.h"

#include "engine/types/type_builder.h"
#include "tools/debug/asset_checks.h"
#include "tools/debug/camera_for_test_controller.h"
#include "tools/debug/capture.h"
#include "tools/debug/hit_box_tests.h"
#include "tools/debug/window_preview.h"
#include "tools/effects/character_effects.h"
#include "tools/effects/scenery_effects.h"
#include "tools/prediction/logic.h"
#include "tools/scenario/test_scenario_runner.h"
#include "tools/server/test_console.h"

namespace tools {

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<TestScenarioRunner, TestConsole, Logic, Gui>();
    registry.Add<TransformHost, TestRaycast, TestLinecast, DebugLineView, ScreenCapturer, DebugWeaponTypeSetter,
                 LightmapReindexer, CameraForTestController, CamForTestJoysticButton, WindowPreview, GameMenuPreview>();
    // TeleportSwitchPosController is listed ahead of TeleportChangeClothes, whose Describe names
    // it as its base; keep that order when adding types.
    registry
        .Add<CharRestoreController, FlBloodTest, LastShotController, TeleportSwitchPosController, TeleportChangeClothes,
             EnergyCylinderController, MoverByPoints, TestCarGlassDamage, FPSParticleSystemScaler>();
}

}  // namespace tools
