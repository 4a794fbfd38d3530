/*
 * Drives the timed actions of whatever each mob holds: every tick it counts down the running
 * action, lets the use class choose what follows, and otherwise starts a use or idles.
 * UseClassData keeps the countdown between ticks.
 */
#include "battle/shooting/use_class_system.h"

#include "engine/frame/time.h"

namespace battle {
namespace {

// On false the countdown is left untouched, so the caller must end the old action itself.
bool Begin(UseClassData& use, UseClass::ActionTime action) {
    if (!action.HasStartedAction()) return false;
    use.ActionCountdown = action.TotalSeconds();
    use.SetHasActiveAction(true);
    return true;
}

bool IsReadyToFire(const MobData& mob) {
    constexpr float kSettled = 0.01f;  // seconds
    return !mob.States.IsInCover() && std::abs(mob.CoverCooldownTimer) < kSettled &&
           mob.States.MobState() == Mob::EState::Idle && mob.States.UseState() == Mob::EUseState::None;
}

}  // namespace

void Un_UseClassSystem::OnUpdateProfiled() {
    World().ForEach<UseClassData, MobData, InputData>(
        [this](Entity entity, UseClassData& use, MobData& mob, InputData& input) { Step(entity, use, mob, input); });
}

void Un_UseClassSystem::Step(Entity entity, UseClassData& use, MobData& mob, InputData& input) {
    const UseClass* useClass = GetUseClass(use.Kind);
    if (!useClass) return;
    use.SetHaveUseInput(input.UseState());
    if (use.Init()) {
        Begin(use, useClass->Init(mob));
        use.SetInit(false);
        return;
    }

    if (use.HasActiveAction()) {
        // Concentration slows the world down, but not the hands of who has it.
        const bool concentrates = mob.Stats.ActivePerk() == BuffKind::Active_Concentration;
        use.ActionCountdown -= concentrates ? Time::UnscaledDelta() : World().DeltaTime();
        // ActionDone may chain a further action, such as a reload after a shot; the action is
        // closed only if none follows.
        if (use.ActionCountdown <= 0 && !Begin(use, useClass->ActionDone(mob, input))) use.DoneCurrentAction();
    }
    // Tested anew and not as an else, so a mob whose action has just ended can act in the same
    // tick.
    if (!use.HasActiveAction()) {
        if (use.HaveUseInput() && IsReadyToFire(mob)) {
            Begin(use, useClass->TryStartAction(EntityManager(), entity, mob, use, input));
            if (mob.Id().IsServerId()) input.SetServerMakeShoot(true);
        } else {
            Begin(use, useClass->Idle(mob, input));
        }
    }
    use.SetHaveUseInput(false);
}

}  // namespace battle
