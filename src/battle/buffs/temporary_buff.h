#pragma once

#include "battle/layer.h"
#include "gamedata/perks/buff_kinds.h"

namespace battle {

/// The timed phases of a perk or a consumable:
/// Ready, Start, Active, Finish, RollBack (if it has one), Cooldowning, Cooldown, and Ready again.
/// Start, Finish and Cooldowning last one frame, in which the owner applies or undoes the effect.
class TemporaryBuff {
public:
    TemporaryBuff() = default;
    TemporaryBuff(float activeTime, float cooldownTime) : TemporaryBuff(activeTime, 0, cooldownTime) {}
    TemporaryBuff(float activeTime, float rollbackTime, float cooldownTime)
        : ActiveTime(activeTime), RollbackTime(rollbackTime), CooldownTime(cooldownTime) {}

    // Each step acts only in the phase that leads to it.
    void Start();
    void Activate();
    void Finish();
    void Deactivate();
    void Rollbacked();
    void Cooldown();
    void Ready();
    void ForceFinish(bool startCooldown);

    bool IsActive() const {
        return State == BuffState::Start || State == BuffState::Active || State == BuffState::Finish;
    }
    bool IsCooldown() const { return State == BuffState::Cooldowning || State == BuffState::Cooldown; }
    bool operator==(BuffState state) const { return State == state; }

    float ActiveTime = 0;  // seconds, as the next two
    float RollbackTime = 0;
    float CooldownTime = 0;
    float Progress = 0;  // 0 to 1 within the phase
    BuffState State = BuffState::Ready;
};

/// Runs the phases of a buff on the unscaled clock.
struct TemporaryBuffStateMachine {
    /// What battle rage makes of the duration of the buffs it speeds up.
    static constexpr float kBattleRageMultiplier = 0.05f;

    /// Once a frame. A `multiplier` below 1 shortens the phase.
    static void Process(TemporaryBuff& buff, float multiplier);
};

}  // namespace battle
