#pragma once

#include "pve/triggers/trigger_base.h"

namespace gamedata {
class BotInfo;
}

namespace pve {

using gamedata::BotInfo;
class UIHintManager;
class WindowTutorSequencer;

/// Does one thing each time its trigger fires (the one on its own object unless another is named).
class ActionBase : public Component {
public:
    static void Describe(TypeBuilder<ActionBase>& type);

    void Awake() override;
    /// For hints, buttons and animation events.
    void ManualFire() { TriggerOnFire(); }

protected:
    virtual void TriggerOnFire() = 0;

    Handle<TriggerBase> _trigger;
    bool _autoGrabTrigger = true;
};

/// An action on one object, its own by default.
class TargetedAction : public ActionBase {
public:
    static void Describe(TypeBuilder<TargetedAction>& type);
    void Awake() override;

    Handle<Object> Target;
};

/// Switches an object on or off.
class UniversalAction_ActivateGo final : public TargetedAction {
public:
    static void Describe(TypeBuilder<UniversalAction_ActivateGo>& type);

    bool Activate = false;

protected:
    void TriggerOnFire() override;
};

/// Makes an object's controls take input or not; an object without controls is shown or hidden.
class UniversalAction_UIEnable final : public TargetedAction {
public:
    static void Describe(TypeBuilder<UniversalAction_UIEnable>& type);

    bool EnableTarget = false;

protected:
    void TriggerOnFire() override;
};

/// Hides the hint on screen, with its blocker and its copy of the control.
class UniversalAction_HideCurrentHint final : public ActionBase {
public:
    static void Describe(TypeBuilder<UniversalAction_HideCurrentHint>& type);

protected:
    void TriggerOnFire() override;

private:
    Handle<UIHintManager> _manager;
};

/// An opponent hits the local character once: a share of its maximum health plus `Damage`.
class BattleAction_ShootMyMob final : public ActionBase {
public:
    static void Describe(TypeBuilder<BattleAction_ShootMyMob>& type);

    uint16_t Damage = 0;
    uint8_t DamagePercent = 0;

protected:
    void TriggerOnFire() override;
};

/// Turns the local character towards the enemy nearest to its line of sight, as the lessons' aim action does.
class BattleAction_AimAtEnemy final : public ActionBase {
public:
    static void Describe(TypeBuilder<BattleAction_AimAtEnemy>& type);

    float AimSpeed = 5;  // degrees a second

protected:
    void TriggerOnFire() override;
};

/// Makes the match's bots hunt the player: while it is on, firing sets the player-search weight of the match's bot
/// type to `SetValue`. The design record is shared, so every bot of that type follows until it is switched off.
class BattleAction_BotUseMyMobAsTarget final : public ActionBase {
public:
    static void Describe(TypeBuilder<BattleAction_BotUseMyMobAsTarget>& type);

    void OnEnable() override;
    void OnDisable() override;

    float SetValue = 1;
    float PrevValue = 0;  // found when switched on

protected:
    void TriggerOnFire() override;

private:
    /// The first bot type of the local match's first setting, if there is one.
    static BotInfo* BotRecord();

    bool _taken = false;  // whether `PrevValue` was found
};

/// Starts the match's score afresh, in the server's session.
class BattleAction_ClearMatchStats final : public ActionBase {
public:
    static void Describe(TypeBuilder<BattleAction_ClearMatchStats>& type);

protected:
    void TriggerOnFire() override;
};

/// Opens the arsenal on the rifle in hand.
class LobbyAction_OpenArsenalWeapon final : public ActionBase {
public:
    static void Describe(TypeBuilder<LobbyAction_OpenArsenalWeapon>& type);

protected:
    void TriggerOnFire() override;
};

/// Finishes the step that a window's tutorial has reached.
class LobbyAction_WindowTutorSequencer_AdvanceStep final : public ActionBase {
public:
    static void Describe(TypeBuilder<LobbyAction_WindowTutorSequencer_AdvanceStep>& type);

protected:
    void TriggerOnFire() override;

private:
    Handle<WindowTutorSequencer> _tutorSequencer;
};

/// The same by the window's key, for a tutorial whose window need not be open.
class LobbyAction_WindowTutorSequencer_AdvanceStepManual final : public ActionBase {
public:
    static void Describe(TypeBuilder<LobbyAction_WindowTutorSequencer_AdvanceStepManual>& type);

protected:
    void TriggerOnFire() override;

private:
    std::string _windowKey;
};

}  // namespace pve
