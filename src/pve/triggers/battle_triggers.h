#pragma once

#include "pve/triggers/trigger_base.h"

namespace battle {
class MobData;
}
namespace scene {
class MobView;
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

/// Fires at the local player's `Count`th kill since it started.
class KillTrigger final : public MatchTriggerBase {
public:
    static void Describe(TypeBuilder<KillTrigger>& type);
    void Start() override;

    uint32_t Count = 1;

private:
    uint32_t _counter = 0;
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

/// Fires while the local character has a medkit and is low on health, at most once per `FireTimeout`.
class AdviceUseMedkitTrigger final : public TriggerBase {
public:
    static void Describe(TypeBuilder<AdviceUseMedkitTrigger>& type);
    bool CheckFire() override;
    void Update() override;

    float HealthLevel = 0.4f;
    float FireTimeout = 10;  // seconds

private:
    float _nextFireTime = 0;
};

}  // namespace pve
