/*
 * Moves a buff through its phases, one call of Process a frame. Each step method checks the
 * current phase and does nothing in a wrong one, so callers may ask at any time. Process first
 * leaves a one-frame phase, then adds the frame's time to the phase it is now in, and ends that
 * phase when Progress reaches 1.
 */
#include "battle/buffs/temporary_buff.h"

#include "engine/frame/time.h"
#include "framework/log/debug.h"

namespace battle {
namespace {

// Ready, Start and Finish have no duration and throw; Process has left them before it asks.
float DurationOfPhase(const TemporaryBuff& buff) {
    if (buff.IsCooldown()) return buff.CooldownTime;
    if (buff == BuffState::RollBack) return buff.RollbackTime;
    if (buff == BuffState::Active) return buff.ActiveTime;
    throw std::out_of_range(Format("{0} = {1}", "State", buff.State));
}

}  // namespace

void TemporaryBuff::Start() {
    if (State != BuffState::Ready) return;
    State = BuffState::Start;
    Debug::Log("[TemporaryBuff] - Start: Started");
}

void TemporaryBuff::Activate() {
    if (State != BuffState::Start) return;
    State = BuffState::Active;
    // Needed for a second use: a finished cooldown leaves Progress at 1 or more, which would end
    // the new active phase in its first frame.
    Progress = 0;
    Debug::Log("[TemporaryBuff] - Activate: Activated");
}

void TemporaryBuff::Finish() {
    if (State != BuffState::Active) return;
    State = BuffState::Finish;
    Debug::Log("[TemporaryBuff] - Finish: Finished");
}

void TemporaryBuff::Deactivate() {
    if (State != BuffState::Active && State != BuffState::Finish) return;
    State = RollbackTime > 0 ? BuffState::RollBack : BuffState::Cooldowning;
    Progress = 0;
    if (State == BuffState::RollBack) {
        Debug::Log("[TemporaryBuff] - Deactivate: Deactivated to rollback");
    } else {
        Debug::Log("[TemporaryBuff] - Deactivate: Deactivated to cooldown");
    }
}

void TemporaryBuff::Rollbacked() {
    if (State != BuffState::RollBack) return;
    State = BuffState::Cooldowning;
    Debug::Log("[TemporaryBuff] - Rollbacked: Rollbacked");
}

void TemporaryBuff::Cooldown() {
    if (State != BuffState::Cooldowning) return;
    State = BuffState::Cooldown;
    Progress = 0;
    Debug::Log("[TemporaryBuff] - Cooldown: ");
}

void TemporaryBuff::Ready() {
    if (State != BuffState::Cooldown) return;
    State = BuffState::Ready;
    Debug::Log("[TemporaryBuff] - Ready: Is ready");
}

// Skips Finish, so an owner that undoes its effect in that phase must do it elsewhere. With
// `startCooldown`, a cooldown already running starts over.
void TemporaryBuff::ForceFinish(bool startCooldown) {
    if (State == BuffState::Ready) return;
    State = startCooldown ? BuffState::Cooldown : BuffState::Ready;
    Progress = 0;
}

void TemporaryBuffStateMachine::Process(TemporaryBuff& buff, float multiplier) {
    switch (buff.State) {
        case BuffState::Ready: return;
        case BuffState::Start: buff.Activate(); break;
        case BuffState::Finish: buff.Deactivate(); break;
        case BuffState::Cooldowning: buff.Cooldown(); break;
        default: break;
    }

    // Taken after the switch, so it belongs to the phase just entered. With 10 seconds and a
    // multiplier of 0.05 it is 0.5, and a frame of 0.05 seconds adds 0.1.
    const float duration = DurationOfPhase(buff) * multiplier;
    // A phase of no length in a frame of no time would make the progress not a number, and the buff would never end.
    buff.Progress = duration > 0 ? buff.Progress + Time::UnscaledDelta() / duration : 1;
    if (buff.Progress < 1) return;

    // Time beyond the end of a phase is dropped, not carried into the next. Cooldowning waits for
    // the next frame even when the cooldown is 0.
    switch (buff.State) {
        case BuffState::Active: return buff.Finish();
        case BuffState::RollBack: return buff.Rollbacked();
        case BuffState::Cooldown: return buff.Ready();
        default: return;
    }
}

}  // namespace battle
