#pragma once

#include <algorithm>
#include <cmath>

#include "battle/ids/mob_id.h"
#include "battle/ids/shoot_ids.h"
#include "engine/entities/entity.h"
#include "gamedata/rewards/battle_score_types.h"

namespace gamedata {
class BotInfo;
}

namespace battle {

/// The mind of the bot that plays one seat. All its times are on the unscaled clock.
class BotData {
public:
    enum class EState : uint8_t { Dead, SearchTarget, AimTarget, Aimed, Shoot, Run, Off };
    enum class Action : uint8_t { GotoCover, ChangePosition, UseMedikit, SetTarget, Idle, Attack };

    static constexpr uint8_t kMaxLevel = 100;
    static constexpr std::array kActions{Action::GotoCover, Action::ChangePosition, Action::UseMedikit,
                                         Action::SetTarget, Action::Idle,           Action::Attack};

    /// An action's cooldown, and how much the bot last wanted it.
    struct ActionState {
        bool IsReady() const;

        float CooldownEndTime = 0;
        float Weight = 0;
    };

    /// While it looks around. Angles are degrees.
    class SearchState {
    public:
        /// Kept to a hundredth of a degree.
        float TargetY() const { return static_cast<float>(_targetEulerY) / 100; }
        void SetTargetY(float degrees) { _targetEulerY = static_cast<int16_t>(std::lround(degrees * 100)); }
        /// Kept in steps of 8 points: a smaller loss is not felt.
        uint16_t LastMobHealth() const { return static_cast<uint16_t>(_lastMobHealth * 8); }
        void SetLastMobHealth(uint16_t hitPoints) {
            _lastMobHealth = static_cast<uint8_t>(std::min(hitPoints / 8, 255));
        }
        /// The point's facing and how far the bot may look from it, in whole degrees.
        void SetPoint(float yaw, float maxLeft, float maxRight) {
            const float facing = std::fmod(yaw, 360.0f);
            _pointEulerY = static_cast<uint16_t>(facing < 0 ? facing + 360 : facing);
            _maxLeftViewAngle = static_cast<uint8_t>(maxLeft);
            _maxRightViewAngle = static_cast<uint8_t>(maxRight);
        }
        float PointEulerY() const { return _pointEulerY; }
        float MaxLeftViewAngle() const { return _maxLeftViewAngle; }
        float MaxRightViewAngle() const { return _maxRightViewAngle; }

    private:
        int16_t _targetEulerY = 0;
        uint8_t _lastMobHealth = 0;
        uint16_t _pointEulerY = 0;  // a byte would not hold the facings from 256 degrees on
        uint8_t _maxLeftViewAngle = 0;
        uint8_t _maxRightViewAngle = 0;
    };

    /// From taking aim on.
    class AimState {
    public:
        void SetTargetPosition(Entity target);
        bool IsTargetMoved(Entity target) const;
        bool IsTargetChangedCoverState(Entity target) const;

        PlayerId Target;  // nothing sets or reads it: the target is the state machine's
        EBodyPart TargetPart = EBodyPart::Head;

    private:
        ShootPointId _lastTargetPosition;
        bool _isInCover = false;
    };

    /// While it attacks one target.
    struct ShootState {
        enum class ShootStage : uint8_t { Prepare, Recoil };

        ShootStage Stage = ShootStage::Prepare;
        bool IsStartAttackSequence = false;
        uint16_t TotalShootsCounter = 0;  // the player's totals when the attack began
        uint16_t HitShootsCounter = 0;
    };

    /// The state machine.
    class AIState {
    public:
        explicit AIState(uint8_t botIndex = 0) : BotIndex(botIndex) {}

        EState State() const { return _state; }
        MobId TargetId() const { return _targetRoomId; }
        Entity Target() const;
        void SetTarget(Entity target);
        /// When the target last changed.
        float SetTargetTime() const { return _setTargetTime; }
        void ResetTargetTime();

        void SetStateTo_Dead();
        void SetStateTo_SearchTarget();
        void SetStateTo_Run() { Enter(EState::Run); }
        /// Throws for the null entity.
        void SetStateTo_Aim(Entity target, EBodyPart part);
        void SetStateTo_Aimed() { Enter(EState::Aimed); }
        void SetStateTo_Shoot();
        /// For good, at the end of the session.
        void SetStateTo_Off();

        std::optional<float> StateEndTime;  // none in a state that has just been entered
        uint8_t BotIndex;                   // in the design data's bots
        uint16_t LastShotsCount = 0;        // nothing counts into it
        SearchState Search;
        AimState Aim;
        ShootState Shoot;

    private:
        void Enter(EState state);

        // Seconds in a float: 16 bits of tenths would run out after 109 minutes of a server's clock and give the
        // target a wrong age.
        float _setTargetTime = 0;
        MobId _targetRoomId;
        EState _state = EState::Dead;
    };

    BotData() = default;
    BotData(PlayerId owner, uint8_t botIndex, uint8_t level);
    static BotData CreateNew(uint8_t botIndex, PlayerId owner, uint8_t level) { return {owner, botIndex, level}; }

    const BotInfo& Info() const;
    ActionState& GetAction(Action action) { return _actions.at(static_cast<size_t>(action)); }
    void SetAction(Action action, ActionState state) { GetAction(action) = state; }
    /// How much the bot wants the action, by what it last perceived and whatever the cooldown.
    float GetWeight(const BotInfo& info, Action action, bool hasMedikit, bool isShootingAllowed) const;
    /// The heaviest action; the first of equals.
    Action GetMostImportantAction() const;
    int GetMissedShootsForChangeTarget() const;

    PlayerId Owner;
    AIState AI;
    uint8_t Level = 0;

    // What it last perceived: the inputs of the weights.
    float DebugSeeEnemy = 0;
    float DebugHpRatio = 0;
    bool DebugHasTarget = false;
    float DebugTargetRunTime = 0;
    bool DebugTargetInCover = false;
    float DebugSeeAttacker = 0;
    bool DebugInReload = false;
    float DebugNoTargetTime = 0;
    float DebugTimeSinceAttack = 0;
    Action DebugMostImportantAction = Action::GotoCover;

private:
    std::array<ActionState, kActions.size()> _actions;
};

}  // namespace battle
