/*
 * Resets at the end of the loop what must not reach the next tick: event entities, the marks on
 * mobs and transforms, and the one-shot orders in the input. The two systems share no state.
 * Whatever reads an event has to run before CleanUpSystem, as GM_RemoveDeadMobs does through its
 * declared order.
 */
#include "modes/rules/clean_up_systems.h"

#include "battle/mobs/input_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/world/spawn_events.h"

namespace modes {

void CleanUpSystem::OnCreate() {
    _events = GetEntityQuery<EventTag>();
}

void CleanUpSystem::OnUpdateProfiled() {
    World().DestroyEntity(_events);
    World().ForEach<MobData>([](MobData& mob) { ClearMobEventsData(mob); });
    World().ForEach<TransformData>([](TransformData& transform) { ClearTransformDataData(transform); });
}

void CleanUpSystem::ClearMobEventsData(MobData& mob) {
    mob.ResetCombatEvents();
    mob.DroneTargets = {};
}

void CleanUpSystem::ClearTransformDataData(TransformData& transform) {
    transform.RootMotionUsed = false;
}

void CleanUpInputSystem::OnCreate() {
    RequireForUpdate(GetEntityQuery<InputData>());
}

void CleanUpInputSystem::OnUpdateProfiled() {
    World().ForEach<InputData>([](InputData& input) { ClearInput(input); });
}

void CleanUpInputSystem::ClearInput(InputData& input) {
    // A shot that the mob could not fire yet waits for it, a second at most: cleared, a press that the client
    // sent reliably would be lost.
    const bool shotWaits = input.UseState() && !input.ServerMakeShoot() && input.ShotWaitTicks > 0;
    // Kept aside because the wipe below also clears the direction, which a waiting shot still
    // needs.
    const Vec3 shotDirection = input.FireDirection;
    input.FireDirection = {};
    input.GoToGroupPoint = ShootGroupId::Undefined;
    for (const auto clear : {&InputData::SetGoLeft, &InputData::SetGoRight, &InputData::SetReload,
                             &InputData::SetUseState, &InputData::SetServerMakeShoot, &InputData::SetToggleCover,
                             &InputData::SetInAim, &InputData::SetUseConsumable1, &InputData::SetUseConsumable2,
                             &InputData::SetUseConsumable3, &InputData::SetUseDrone}) {
        (input.*clear)(false);
    }
    input.SetFlagSet3({});
    // Counts the wait down: 3 becomes 2 and the shot is put back below. At 1 it becomes 0 and the
    // shot is put back a last time; the next clean-up drops it.
    input.ShotWaitTicks = shotWaits ? input.ShotWaitTicks - 1 : 0;
    if (!shotWaits) return;
    input.SetUseState(true);
    input.FireDirection = shotDirection;
}

}  // namespace modes
