#pragma once

#include "battle/ids/shoot_ids.h"
#include "gamedata/perks/buff_kinds.h"
#include "pve/triggers/scope_watch.h"
#include "pve/triggers/trigger_base.h"

namespace battle {
class MobData;
}
namespace scene {
class MobView;
}
namespace hud {
class Hud;
}

namespace pve {

/// Holds while the local character aims, is in cover or runs (or, reversed, does not), and fires as it begins to.
class BattleMyMobStateTrigger final : public MatchTriggerBase {
public:
    enum class BattleStates : int32_t { Aim, Cover, Run };

    static void Describe(TypeBuilder<BattleMyMobStateTrigger>& type);
    void Update() override;

    BattleStates State = BattleStates::Aim;
    bool Reverse = false;

private:
    bool _lastState = false;
};

/// Fires as the local character starts to aim or enters cover.
class BattleStateTrigger final : public MatchTriggerBase {
public:
    enum class BattleStates : int32_t { Aim, Cover };

    static void Describe(TypeBuilder<BattleStateTrigger>& type);
    void Update() override;

    BattleStates State = BattleStates::Aim;

private:
    bool _lastState = false;
};

/// Holds while the local character's health is at most a share of its maximum, and fires at each new low.
class HealthLostTrigger final : public MatchTriggerBase {
public:
    static void Describe(TypeBuilder<HealthLostTrigger>& type);
    void Update() override;

    float HealthLevel = 0.5f;

private:
    int _lastHealth = std::numeric_limits<int>::max();
};

/// Fires as the local character's health, or armour, rises. The first frame in which it exists never fires.
class HealthRestoreTrigger final : public MatchTriggerBase {
public:
    enum class RestoreTypes : int32_t { Health, Armor };

    static void Describe(TypeBuilder<HealthRestoreTrigger>& type);
    void Update() override;

    RestoreTypes Type = RestoreTypes::Health;

private:
    int _lastHealth = std::numeric_limits<int>::max();
};

/// Counts the local player's kills from its start on.
class KillCounterTrigger : public MatchTriggerBase {
public:
    static void Describe(TypeBuilder<KillCounterTrigger>& type);
    void Start() override;

    uint32_t Count = 1;

protected:
    /// After each death in the battle.
    virtual void Counted() {}

    uint32_t _counter = 0;
};

/// Fires at the local player's `Count`th kill since it started.
class KillTrigger final : public KillCounterTrigger {
public:
    static void Describe(TypeBuilder<KillTrigger>& type);
};

/// As `KillTrigger`, and holds from that kill on.
class KillCountTrigger final : public KillCounterTrigger {
public:
    static void Describe(TypeBuilder<KillCountTrigger>& type);
    void OnEnable() override { Counted(); }

protected:
    void Counted() override { StateOn = _counter >= Count && CheckFire(); }
};

/// Fires as the local character arrives at a shoot point.
class MoveTrigger final : public MatchTriggerBase {
public:
    static void Describe(TypeBuilder<MoveTrigger>& type);
    void Update() override;

private:
    bool _wasMoving = false;
};

/// Fires whenever a character of the chosen side shoots; the allies include the local character.
class ShootTrigger final : public MatchTriggerBase {
public:
    enum class ShootSide : int32_t { Enemy, Ally };

    static void Describe(TypeBuilder<ShootTrigger>& type);
    void Start() override;

    ShootSide Side = ShootSide::Enemy;

private:
    bool Fits(uint8_t team) const { return (team == _myTeam) == (Side == ShootSide::Ally); }
    void Follow(MobView& view);

    uint8_t _myTeam = 0;
};

/// Fires once the battle is ready for play.
class StartMatchTrigger final : public MatchTriggerBase {
public:
    static void Describe(TypeBuilder<StartMatchTrigger>& type);
    void Start() override;

private:
    Task<> WaitForPlay();
};

/// Fires `SecondsTimer` seconds after it was switched on; once for each switching on.
class TimerTrigger final : public MatchTriggerBase {
public:
    static void Describe(TypeBuilder<TimerTrigger>& type);
    void OnEnable() override { _timer = SecondsTimer; }
    void Update() override;

    float SecondsTimer = 0;

private:
    float _timer = -1;
};

/// Holds while the local character's zoom is past a share of its maximum, and fires as it gets there.
class ZoomLevelTrigger final : public MatchTriggerBase {
public:
    static void Describe(TypeBuilder<ZoomLevelTrigger>& type);
    void Update() override;

    float ZoomLevel = 0.5f;
    bool Greater = true;
};

/// Holds while an enemy big enough on the screen stands near the middle of the local player's scope, and fires then.
class TargetInScopeTrigger final : public MatchTriggerBase, public ScopeWatch {
public:
    static void Describe(TypeBuilder<TargetInScopeTrigger>& type);
    void Update() override;
};

/// Fires as the local character's active perk becomes `Type`; the same perk again only after a new life.
class UsePerkTrigger final : public MatchTriggerBase {
public:
    static void Describe(TypeBuilder<UsePerkTrigger>& type);
    void Awake() override;
    void Update() override;

    BuffKind Type = BuffKind::None;

private:
    Entity _mob;
    BuffKind _lastActivePerk = BuffKind::None;
};

/// Fires as the aim helper lets a far enemy's scope glint.
class FlareTrigger final : public MatchTriggerBase {
public:
    static void Describe(TypeBuilder<FlareTrigger>& type);
    void Start() override;
};

/// Advice that fires while its condition holds, at most once per `FireTimeout`.
class AdviceTrigger : public TriggerBase {
public:
    static void Describe(TypeBuilder<AdviceTrigger>& type);
    void Update() override { Pace(); }

    float FireTimeout = 10;  // seconds

protected:
    void Pace();

private:
    float _nextFireTime = 0;
};

/// Fires while the local character has a medkit and is low on health.
class AdviceUseMedkitTrigger final : public AdviceTrigger {
public:
    static void Describe(TypeBuilder<AdviceUseMedkitTrigger>& type);
    bool CheckFire() override;

    float HealthLevel = 0.4f;
};

/// Advice for a player who has done nothing for `TimeWithoutAction` seconds of play; a death starts the count again.
class IdleAdviceTrigger : public AdviceTrigger {
public:
    static void Describe(TypeBuilder<IdleAdviceTrigger>& type);
    void Start() override;
    void Update() override;
    bool CheckFire() override;

    float TimeWithoutAction = 30;  // seconds

protected:
    /// Whether the frame counts towards the idle time, and whether it was an action.
    virtual bool Counts(const MobData& mob) const = 0;
    virtual bool IsAction(const MobData& mob) const = 0;
    virtual void OnMyMobHit() {}
    bool IdleTooLong() const { return _idleCounter - _lastActionTime > TimeWithoutAction; }

private:
    void ResetIdle() { _lastActionTime = _idleCounter = Time::Now(); }

    float _lastActionTime = 0;
    float _idleCounter = 0;
};

/// Fires when the local character has a drone and has not fired for long.
class AdviceDroneTrigger final : public IdleAdviceTrigger {
public:
    static void Describe(TypeBuilder<AdviceDroneTrigger>& type);
    bool CheckFire() override;

protected:
    bool Counts(const MobData&) const override { return true; }
    bool IsAction(const MobData& mob) const override;
};

/// Fires when the local character keeps being hit at one shoot point and has no medkit, or has stood in the open
/// doing nothing for long.
class AdviceMoveTrigger final : public IdleAdviceTrigger {
public:
    static void Describe(TypeBuilder<AdviceMoveTrigger>& type);
    bool CheckFire() override;

protected:
    bool Counts(const MobData& mob) const override;
    bool IsAction(const MobData& mob) const override;
    void OnMyMobHit() override;

private:
    std::optional<ShootPointId> _lastGetHitShootPointGroup;
    int _hittedCount = 0;
    float _lastHitTime = 0;
};

}  // namespace pve
