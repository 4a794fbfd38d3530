#pragma once

#include "battle/ids/player_id.h"
#include "battle/ids/shoot_ids.h"
#include "engine/canvas/events/pointer_events.h"
#include "pve/layer.h"
#include "pve/triggers/scope_watch.h"

namespace engine {
class Button;
}

namespace pve {

/// One thing that a lesson does when an event or a condition runs it.
class QuarnAction : public Component {
public:
    static void Describe(TypeBuilder<QuarnAction>& type);

    /// For buttons and animation events.
    void Do() { OnFire(); }
    virtual void OnFire() = 0;

    /// Walks a list in its order: an object runs every action on it (not on its children), in component order; an
    /// action runs alone; anything else is passed over. What one throws is logged, and the rest still run. An empty
    /// list stands for `self` when `emptyMeansSelf`.
    static void RunAll(Object& self, const std::vector<Handle<Trackable>>& listed, bool emptyMeansSelf);
    static void RunOn(const Object& object);
};

/// Watches one thing and, when it happens, runs the actions on the listed objects (or on its own).
class QuarnEvent : public Component {
public:
    static void Describe(TypeBuilder<QuarnEvent>& type);

protected:
    void Fire();
    /// Switches itself off: the watch stays quiet until something switches it on again.
    void Disarm() { SetEnabled(false); }

    std::vector<Handle<Trackable>> _actions;  // objects and actions
};

/// An action that first tests, and only then runs its own list. It must not stand in its own lists.
class QuarnConditionAction : public QuarnAction {
public:
    static void Describe(TypeBuilder<QuarnConditionAction>& type);

    void OnFire() final;
    virtual bool Condition() = 0;

protected:
    Handle<Object> _actionsGo;
    std::vector<Handle<Trackable>> _actionsList;  // objects and actions
};

/// Switches its own object off; a tutorial popup's close button calls it.
class PopupCloser final : public Component {
public:
    static void Describe(TypeBuilder<PopupCloser>& type);
    void Close() { Owner().SetActive(false); }
};

// The events

/// Every click on its own object.
class QuarnEvent_Click final : public QuarnEvent, public IPointerClickHandler {
public:
    static void Describe(TypeBuilder<QuarnEvent_Click>& type);
    void OnPointerClick(PointerEventData& event) override;
};

/// Every click of a button, its own object's when none is named.
class QuarnEvent_PressButton final : public QuarnEvent {
public:
    static void Describe(TypeBuilder<QuarnEvent_PressButton>& type);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Handle<Button> Button;

private:
    void Pressed() { Fire(); }
};

/// The local player has spent a drone.
class QuarnEvent_GamerMobDroneUsed final : public QuarnEvent {
public:
    static void Describe(TypeBuilder<QuarnEvent_GamerMobDroneUsed>& type);
    void OnEnable() override { _initialDrones = 0; }
    void Update() override;

private:
    uint32_t _initialDrones = 0;
};

/// The local character's hit points are low, at most once per `FireTimeout`.
class QuarnEvent_GamerMobHealthLowerThan final : public QuarnEvent {
public:
    static void Describe(TypeBuilder<QuarnEvent_GamerMobHealthLowerThan>& type);
    void Update() override;

    float HealthLevel = 0.4f;  // of the maximum hit points
    float FireTimeout = 10;    // seconds
    bool OnlyWithMedkit = false;

private:
    float _nextFireTime = 0;
};

/// The local character's hit points rise above the lowest seen. The watch begins in the first frame in which the
/// character exists, so that a spawn counts as no rise.
class QuarnEvent_GamerMobHealthRestored final : public QuarnEvent {
public:
    static void Describe(TypeBuilder<QuarnEvent_GamerMobHealthRestored>& type);
    void Update() override;

private:
    // Taken only once the character is seen: as 0 before it spawns, its first hit points would read as restored.
    std::optional<uint32_t> _minHitPoints;
};

/// The local character has left the shoot point it held when first seen standing, so that walking in from the spawn
/// counts as no change.
class QuarnEvent_GamerMobPositionChanged final : public QuarnEvent {
public:
    static void Describe(TypeBuilder<QuarnEvent_GamerMobPositionChanged>& type);
    void Update() override;

private:
    std::optional<ShootPointId> _point;
};

/// The local player's kills reach `Count` more than when it was switched on, or since the match began (`Global`).
class QuarnEvent_KillCount final : public QuarnEvent {
public:
    static void Describe(TypeBuilder<QuarnEvent_KillCount>& type);
    void OnEnable() override;
    void Update() override;

    uint32_t Count = 1;
    bool Global = false;

private:
    static std::optional<uint32_t> Kills();

    std::optional<uint32_t> _startCount;
};

/// The local game is over.
class QuarnEvent_MatchEnd final : public QuarnEvent {
public:
    static void Describe(TypeBuilder<QuarnEvent_MatchEnd>& type);
    void Update() override;
};

/// An enemy big enough on the screen stands near the middle of the local player's scope.
class QuarnEvent_TargetInScope final : public QuarnEvent, public ScopeWatch {
public:
    static void Describe(TypeBuilder<QuarnEvent_TargetInScope>& type);
    void Update() override;
};

/// `SecondsTimer` seconds of game time after it was switched on; once each time.
class QuarnEvent_Timer final : public QuarnEvent {
public:
    static void Describe(TypeBuilder<QuarnEvent_Timer>& type);
    void OnEnable() override;
    void Update() override;

    float SecondsTimer = 0;

private:
    float _fireTime = kInfinity;
};

/// The local character's zoom passes a share of its maximum.
class QuarnEvent_ZoomLevel final : public QuarnEvent {
public:
    static void Describe(TypeBuilder<QuarnEvent_ZoomLevel>& type);
    void Update() override;

    float ZoomLevel = 0.5f;  // 0 to 1
    bool Greater = true;
};

/// Switches on the object of the onboarding match being played, and the others off.
class QuarnEvent_GoByOnboardingMatchSelect final : public Component {
public:
    static void Describe(TypeBuilder<QuarnEvent_GoByOnboardingMatchSelect>& type);
    void Awake() override;

private:
    std::vector<Handle<Object>> _perMatchGoToActivate;
};

}  // namespace pve
