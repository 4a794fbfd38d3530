#include "modes/rules/clean_up_systems.h"

#include "battle/mobs/input_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/world/spawn_events.h"

namespace modes {

void CleanUpSystem::OnUpdateProfiled() {
    World().DestroyEntity(GetEntityQuery<EventTag>());
    World().ForEach<MobData>([](MobData& mob) {
        mob.ResetCombatEvents();
        mob.DroneTargets = {};
    });
    World().ForEach<TransformData>([](TransformData& transform) { transform.RootMotionUsed = false; });
}

void CleanUpInputSystem::OnUpdateProfiled() {
    World().ForEach<InputData>([](InputData& input) {
        InputData lasting;
        lasting.Look = input.Look;
        lasting.ClientTime = input.ClientTime;
        lasting.ZoomDelta = input.ZoomDelta;
        lasting.SetOpenModeScores(input.OpenModeScores());
        lasting.SetPause(input.Pause());
        lasting.SetServerReloading(input.ServerReloading());
        // A shot that the mob could not fire yet waits for it, a second at most: cleared, a press that the client
        // sent reliably would be lost.
        if (input.UseState() && !input.ServerMakeShoot() && input.ShotWaitTicks > 0) {
            lasting.SetUseState(true);
            lasting.FireDirection = input.FireDirection;
            lasting.ClientTime = input.ClientTime;
            lasting.ShotWaitTicks = input.ShotWaitTicks - 1;
        }
        input = lasting;
    });
}

}  // namespace modes
