#pragma once

#include "engine/scene/object.h"
#include "framework/util/range_int.h"
#include "gamedata/ids/entity_type.h"
#include "pve/layer.h"

namespace pve {

/// A signal that also remembers who listens, so that a firing's log line can name them.
class SafeEvent : public Signal<> {
public:
    template <class Owner, class Function>
    void Connect(Owner* owner, Function function) {
        std::erase_if(_subscribers, [](const Handle<Trackable>& subscriber) { return !subscriber; });
        _subscribers.emplace_back(static_cast<Trackable*>(owner));
        Signal<>::Connect(owner, std::move(function));
    }
    template <class Owner, class Function>
    void Add(Owner* owner, Function function) {
        Connect(owner, std::move(function));
    }
    template <class Owner, class Method>
    void Remove(Owner* owner, Method method) {
        Disconnect(owner, method);
    }
    /// Calls each listener guarded: what one throws is logged, and the next still runs.
    void Trigger() const { FireGuarded(); }
    /// Those still alive, in the order they came.
    std::vector<const Trackable*> Subscribers() const;

private:
    std::vector<Handle<Trackable>> _subscribers;
};

/// Watches a condition and raises `Fired`. Actions and hints listen. A firing may be held back by the one-time flags,
/// by the triggers that it depends on and by the player's level, and it comes `Delay` seconds after the request.
class TriggerBase : public Component {
public:
    static void Describe(TypeBuilder<TriggerBase>& type);

    /// A request, subject to `CheckFire` and `Delay`. Requests during the delay are absorbed. A delayed firing is not
    /// checked again, so it still comes after the trigger was switched off; only destroying the trigger drops it.
    virtual void Fire();
    virtual bool CheckFire();
    /// At once, without any check; for buttons and animation events.
    void ManualFire() { FireInternal(); }

    const std::string& TriggerId() const { return _triggerId; }
    std::string TriggerFiredKey() const { return "Trigger_" + _triggerId + "_fired"; }
    std::string TriggerCounterKey() const { return "Trigger_" + _triggerId + "_counter"; }
    std::string TriggerKey(std::string_view suffix) const {
        return "Trigger_" + _triggerId + "_" + std::string(suffix);
    }
    bool AlreadyFired() const;
    void SetAlreadyFired(bool fired);
    std::string GetSubscribersDebug() const;

    void OnDisable() override { StateOn = false; }
    void OnDestroy() override { StateOn = false; }

    /// Listeners are called guarded: what one throws is logged, and the next still runs.
    SafeEvent& Fired() { return _fireEvent; }

    bool IsOneTimeOnScene = true;
    bool IsOneTimeForever = false;
    float Delay = 0.1f;  // seconds of game time
    Handle<TriggerBase> EnabledOn;
    RangeInt PlayerLevel;  // 0..0 for any
    Handle<TriggerBase> DisabledOn;

    int FireCount = 0;
    /// That the condition holds now, for the state composites.
    bool StateOn = false;

protected:
    void FireInternal();
    static int CurrentPlayerLevel();

    std::string _triggerId;

private:
    Task<> FireLater();

    SafeEvent _fireEvent;
    bool _fireDelay = false;  // a delayed firing is on its way; the task itself is owned by the trigger
};

/// A trigger for one match, one count of matches played, or one kind of item around it.
class MatchTriggerBase : public TriggerBase {
public:
    static void Describe(TypeBuilder<MatchTriggerBase>& type);

    void Fire() override;
    bool CheckFire() override;

    gamedata::EntityType MatchId;
    int MatchPlayerCount = -1;  // -1 for any
    gamedata::EntityType EntityType;
};

/// A parent that says what item a trigger under it stands for, such as a weapon's card.
class IEntityTypeTriggerable {
public:
    virtual ~IEntityTypeTriggerable() = default;
    virtual gamedata::EntityType GetEntityType() const = 0;
};

/// A trigger over others, which it names in `Triggers`.
class CompositeTrigger : public MatchTriggerBase {
public:
    static void Describe(TypeBuilder<CompositeTrigger>& type);

    std::vector<Handle<TriggerBase>> Triggers;
};

/// Fires when the last of its triggers has fired.
class AllTrigger final : public CompositeTrigger {
public:
    static void Describe(TypeBuilder<AllTrigger>& type);
    void Awake() override;

private:
    void OnOneFired();
};

/// Fires whenever one of its triggers fires.
class AnyTrigger final : public CompositeTrigger {
public:
    static void Describe(TypeBuilder<AnyTrigger>& type);
    void Awake() override;
};

/// Holds while its triggers' states together hold, and fires as they come to.
class StateCompositeTrigger : public CompositeTrigger {
public:
    static void Describe(TypeBuilder<StateCompositeTrigger>& type);
    void Update() final;

protected:
    virtual bool Holds() const = 0;
};

/// Fires as all its triggers come to hold at once.
class BattleAllStateTrigger final : public StateCompositeTrigger {
public:
    static void Describe(TypeBuilder<BattleAllStateTrigger>& type);

protected:
    bool Holds() const override;
};

/// Fires as one of its triggers comes to hold while none did.
class BattleAnyStateTrigger final : public StateCompositeTrigger {
public:
    static void Describe(TypeBuilder<BattleAnyStateTrigger>& type);

protected:
    bool Holds() const override;
};

}  // namespace pve
