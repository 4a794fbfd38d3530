#pragma once

#include "framework/util/range_int.h"
#include "pve/tutorial/quarn_event.h"

namespace engine {
class Canvas;
class GraphicRaycaster;
}  // namespace engine

namespace pve {

class WindowTutorSequencer;

/// Switches a component on or off.
class QuarnAction_ActivateComponent final : public QuarnAction {
public:
    static void Describe(TypeBuilder<QuarnAction_ActivateComponent>& type);
    void OnFire() override;

private:
    Handle<Component> _component;
    bool _enable = true;
};

/// An action on one object, which it switches on or off.
class QuarnObjectAction : public QuarnAction {
public:
    static void Describe(TypeBuilder<QuarnObjectAction>& type);

protected:
    void Apply(bool active) const {
        if (_object) _object->SetActive(active);
    }

    Handle<Object> _object;
    bool _enable = true;
};

/// Switches an object on or off.
class QuarnAction_ActivateGo final : public QuarnObjectAction {
public:
    static void Describe(TypeBuilder<QuarnAction_ActivateGo>& type);
    void OnFire() override { Apply(_enable); }
};

/// As `QuarnAction_ActivateGo`, and the object mirrors the action: the opposite while the action is off.
class QuarnAction_KeepGoActiveState final : public QuarnObjectAction {
public:
    static void Describe(TypeBuilder<QuarnAction_KeepGoActiveState>& type);
    void Awake() override { Apply(!_enable); }
    void OnEnable() override { Apply(_enable); }
    void OnDisable() override { Apply(!_enable); }
    void OnFire() override { Apply(_enable); }
};

/// Draws a widget above everything else, the tutorial tint included, until the action is switched off.
class QuarnAction_MoveUIWidgetOnTop final : public QuarnAction {
public:
    static constexpr int kOnTopOrder = 100;

    static void Describe(TypeBuilder<QuarnAction_MoveUIWidgetOnTop>& type);
    void Awake() override;
    void OnDisable() override;
    void OnFire() override;

private:
    Handle<Object> _widget;
    Handle<Canvas> _canvas;
    Handle<GraphicRaycaster> _raycaster;  // added with a canvas of its own
    bool _ownCanvas = false;
    int _ownLayer = 0;
};

/// Hides every step of the nearest window tutorial.
class QuarnAction_SequencerHideAllSequences final : public QuarnAction {
public:
    static void Describe(TypeBuilder<QuarnAction_SequencerHideAllSequences>& type);
    void OnFire() override;
};

/// Marks a step of the nearest window tutorial done.
class QuarnAction_SequencerMarkStepFinished final : public QuarnAction {
public:
    static void Describe(TypeBuilder<QuarnAction_SequencerMarkStepFinished>& type);
    void OnFire() override;

private:
    Handle<Object> _sequence;
};

/// Shows the step that the nearest window tutorial has reached.
class QuarnAction_SequencerShowNextSequence final : public QuarnAction {
public:
    static void Describe(TypeBuilder<QuarnAction_SequencerShowNextSequence>& type);
    void OnFire() override;
};

/// Turns the local character towards the enemy nearest to its line of sight, over several frames. The player's own
/// input is held back meanwhile.
class QuarnAction_AimAtEnemy final : public QuarnAction {
public:
    static void Describe(TypeBuilder<QuarnAction_AimAtEnemy>& type);
    void OnFire() override;

    /// Where the enemy nearest to the character's forward direction stands, if there is one.
    static std::optional<Vec3> NearestEnemy();
    /// Starts the turn, if there is an enemy.
    static void AimAtNearestEnemy(float aimSpeed);

    float AimSpeed = 5;  // degrees a second

private:
    static Task<> Aim(PlayerId serverPlayer, Vec3 target, float aimSpeed);
};

/// An opponent hits the local character once, in the server's world and the client's.
class QuarnAction_HitGamerMob final : public QuarnAction {
public:
    static void Describe(TypeBuilder<QuarnAction_HitGamerMob>& type);
    void OnFire() override;

    uint16_t Damage = 0;
    uint8_t DamagePercent = 0;  // of the maximum health
};

/// An opponent's hit on the local character: a share of its maximum health plus `damage`. The first two seats
/// shoot each other; every other seat is hit by the first.
void HitLocalCharacter(uint16_t damage, uint8_t damagePercent);

/// Adds to the local character's hit points (health first, then armour) in the server's world.
class QuarnAction_ChangeGamerMob final : public QuarnAction {
public:
    static void Describe(TypeBuilder<QuarnAction_ChangeGamerMob>& type);
    void OnFire() override;

    int32_t ChangeHP = 0;
};

/// Passes while the player has played exactly that many matches: the index of the onboarding match at hand.
class QuarnConditionAction_OnboardingMatchIndex final : public QuarnConditionAction {
public:
    static void Describe(TypeBuilder<QuarnConditionAction_OnboardingMatchIndex>& type);
    bool Condition() override;

private:
    uint8_t _onboardingMatchIndex = 0;
};

/// Passes while the player's level lies in the range, both ends included.
class QuarnConditionAction_PlayerLevel final : public QuarnConditionAction {
public:
    static void Describe(TypeBuilder<QuarnConditionAction_PlayerLevel>& type);
    bool Condition() override;

private:
    RangeInt _playerLevel;
};

/// Passes once for good for each name, in the nearest window tutorial.
class QuarnConditionAction_SequencerOnTimeNamed final : public QuarnConditionAction {
public:
    static void Describe(TypeBuilder<QuarnConditionAction_SequencerOnTimeNamed>& type);
    bool Condition() override;

    std::string Name;
};

}  // namespace pve
