/*
 * Decides what a bot wants and keeps its state machine consistent. GetWeight turns the last
 * perceptions, the Debug fields, into a weight through the curves and traits of the bot's design
 * data, and GetMostImportantAction compares the weights stored in the actions. The state setters
 * change the state, its end time and the target together. The target is kept as an id, and its
 * time restarts only when that id changes.
 */
#include "battle/bots/bot_data.h"

#include "battle/mobs/mob_data.h"
#include "battle/movement/move_data.h"
#include "battle/world/entities_world.h"
#include "core/entities/entity_extensions.h"
#include "engine/frame/time.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/world/bot_info.h"

namespace battle {

bool BotData::ActionState::IsReady() const {
    // The end moment itself counts as ready, and so does the default of 0 once the clock runs.
    return CooldownEndTime <= Time::UnscaledNow();
}

void BotData::AimState::SetTargetPosition(Entity target) {
    // A target without the component leaves the earlier record as it was.
    if (const auto* move = TryGetComponent<MoveData>(target)) _lastTargetPosition = move->ShootPointId;
    if (const auto* mob = TryGetComponent<MobData>(target)) _isInCover = mob->States.IsInCover();
}

bool BotData::AimState::IsTargetMoved(Entity target) const {
    const auto* move = TryGetComponent<MoveData>(target);
    // A target with no movement data counts as not moved.
    return move && move->ShootPointId != _lastTargetPosition;
}

bool BotData::AimState::IsTargetChangedCoverState(Entity target) const {
    const auto* mob = TryGetComponent<MobData>(target);
    return mob && mob->States.IsInCover() != _isInCover;
}

Entity BotData::AIState::Target() const {
    // Looked up afresh on each call, since only the id is stored.
    return EntitiesWorld::GetMobFromId(_targetRoomId);
}

void BotData::AIState::SetTarget(Entity target) {
    const MobId id = target.IsNull() ? MobId::Null : EntitiesWorld::GetIdFromMob(target);
    // Setting the same target again keeps its time, so the target's age goes on growing.
    if (std::exchange(_targetRoomId, id) != id) ResetTargetTime();
}

void BotData::AIState::ResetTargetTime() {
    _setTargetTime = Time::UnscaledNow();
}

void BotData::AIState::Enter(EState state) {
    _state = state;
    // An end time left from the previous state would otherwise cut the new one short.
    StateEndTime.reset();
}

void BotData::AIState::SetStateTo_Dead() {
    // Repeating the call does not enter the state again, so an end time set since then survives.
    // The target is cleared either way.
    if (_state != EState::Dead) Enter(EState::Dead);
    SetTarget(Entity::Null);
}

void BotData::AIState::SetStateTo_SearchTarget() {
    if (_state != EState::SearchTarget) Enter(EState::SearchTarget);
    SetTarget(Entity::Null);
}

void BotData::AIState::SetStateTo_Aim(Entity target, EBodyPart part) {
    if (target.IsNull()) throw std::invalid_argument("target");
    // Must come before SetTarget, after which the two would be equal and no new attack would be
    // noticed.
    if (target != Target()) Shoot.IsStartAttackSequence = true;
    Enter(EState::AimTarget);
    SetTarget(target);
    Aim.SetTargetPosition(target);
    Aim.TargetPart = part;
}

void BotData::AIState::SetStateTo_Shoot() {
    constexpr float kSecondsToLeaveCover = 3;
    // Set without Enter, as this state gets an end time at once: entered at 100, it ends at 103.
    _state = EState::Shoot;
    StateEndTime = Time::UnscaledNow() + kSecondsToLeaveCover;
    Shoot.Stage = ShootState::ShootStage::Prepare;
}

void BotData::AIState::SetStateTo_Off() {
    Enter(EState::Off);
    SetTarget(Entity::Null);
}

BotData::BotData(PlayerId owner, uint8_t botIndex, uint8_t level)
    : Owner(owner), AI(botIndex), Level(Clamp(level, 1, kMaxLevel)) {}

const BotInfo& BotData::Info() const {
    // The cast to a reference throws std::bad_cast if the entry is of another type.
    return dynamic_cast<const BotInfo&>(*GDInfo::Current().Bots().Types().at(AI.BotIndex));
}

// Each term is summed as it stands, in its order: grouped otherwise, the sums round apart and near ties fall the
// other way.
float BotData::GetWeight(const BotInfo& info, Action action, bool hasMedikit, bool isShootingAllowed) const {
    const BrainSettings& brain = info.BrainOrDefaults();
    // An Agression of 0.25 gives a caution of 0.75, so the terms scaled by one fade as those of
    // the other grow.
    const float caution = 1 - info.Agression;
    switch (action) {
        case Action::GotoCover:
            return caution *
                   (brain.GotoCover_HP.Evaluate(DebugHpRatio) + brain.GotoCover_HasTarget.Evaluate(DebugHasTarget) +
                    brain.GotoCover_SeeAttacker.Evaluate(DebugSeeAttacker) +
                    brain.GotoCover_InReload.Evaluate(DebugInReload));
        case Action::ChangePosition:
            return info.Reaction * brain.ChangePosition_HP.Evaluate(DebugHpRatio) +
                   info.Reaction * brain.ChangePosition_HasNoTargetTime.Evaluate(DebugNoTargetTime);
        case Action::UseMedikit: return hasMedikit ? info.Reaction * brain.UseMedkit_HP.Evaluate(DebugHpRatio) : 0;
        case Action::SetTarget:
            return caution * brain.SetTarget_HasTarget.Evaluate(DebugHasTarget) +
                   info.Agression * brain.SetTarget_SeeAttacker.Evaluate(DebugSeeAttacker) +
                   info.Attention * brain.SetTarget_HasNoTargetTime.Evaluate(DebugNoTargetTime) +
                   info.Agression * brain.SetTarget_TargetInCover.Evaluate(DebugTargetInCover) +
                   info.Attention * brain.SetTarget_SeeEnemy.Evaluate(DebugSeeEnemy) +
                   (1 - info.Attention) * brain.SetTarget_RunTime.Evaluate(DebugTargetRunTime);
        // A fixed weight that no perception changes: the level another action has to beat.
        case Action::Idle: return brain.Idle_Base;
        case Action::Attack:
            // Below the 0 that UseMedikit gets without a medikit, so a forbidden attack loses to
            // it.
            if (!isShootingAllowed) return -1;
            // The cover term counts only while there is a target. Without one it is 0, whatever
            // the curve says.
            return caution * brain.Attack_HP.Evaluate(DebugHpRatio) +
                   info.Agression * brain.Attack_HasTarget.Evaluate(DebugHasTarget) +
                   info.Agression * (DebugHasTarget ? brain.Attack_TargetInCover.Evaluate(DebugTargetInCover) : 0) +
                   info.Agression * brain.Attack_LastAttackTime.Evaluate(DebugTimeSinceAttack);
    }
    // Reached only by a value cast from outside the enum.
    throw std::out_of_range("action");
}

BotData::Action BotData::GetMostImportantAction() const {
    // The position in the array is the action's number. Weights of 0.2, 0.7, 0, 0.7, 0.1, 0 give
    // index 1, ChangePosition.
    return static_cast<Action>(std::ranges::max_element(_actions, {}, &ActionState::Weight) - _actions.begin());
}

int BotData::GetMissedShootsForChangeTarget() const {
    const BotInfo& info = Info();
    const RangeInt misses = info.BrainOrDefaults().Attack_MissShootsToDropTarget;
    // Runs from the maximum down to the minimum, so a quicker bot gives up sooner: for 2 to 6
    // misses, a Reaction of 0 gives 6, 0.5 gives 4 and 1 gives 2.
    return RoundToInt(LerpUnclamped<float>(misses.Max(), misses.Min(), info.Reaction));
}

}  // namespace battle
