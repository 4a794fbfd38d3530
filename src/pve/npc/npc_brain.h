#pragma once

#include "pve/npc/npc_view.h"

namespace pve {

/// One step of what an NPC does. It acts on the NPC's entity in the server's world.
class AiAction : public Component {
public:
    virtual void Init(const SafeEntityManager& /*serverManager*/) {}
    /// Throws Cancelled at its next wait once the token is cancelled.
    virtual Task<> Execute(SafeEntityManager serverManager, Entity serverEntity, Handle<NpcView> view,
                           CancellationToken token) = 0;
};

/// Makes its list go on at another action.
class GoToAnotherAction final : public AiAction {
public:
    static void Describe(TypeBuilder<GoToAnotherAction>& type);

    Task<> Execute(SafeEntityManager, Entity, Handle<NpcView>, CancellationToken) override { co_return; }

    Handle<AiAction> AnotherAction;
};

/// Runs an NPC's peaceful actions until there is an alarm, and then its critical ones.
class NpcBrain final : public Component {
public:
    enum class EState : int32_t { StartPeaceful, ProcessPeaceful, StartCritical, ProcessCritical };

    static void Describe(TypeBuilder<NpcBrain>& type);

    EState State() const { return _state; }
    AiAction* CurrentPeacefulAction() const { return _currentPeacefulAction; }
    AiAction* CurrentCriticalAction() const { return _currentCriticalAction; }
    void CancelPeaceful() { _cancelPeacefulActions.Cancel(); }
    /// The brain then stays idle.
    void CancelCritical() { _cancelCriticalActions.Cancel(); }
    /// Counts this frame's shots, so it is asked once a frame.
    bool CheckCriticalConditions();

    void Awake() override;
    void Start() override { Spawn(Live()); }

    Handle<Object> Peaceful;  // holds the actions; the own object unless set
    Handle<Object> Critical;  // without one there is no alarm
    bool StartInCritical = false;
    int PlayerShootsCount = 1;  // frames with anybody's shot that raise the alarm
    Handle<NpcView> NpcKilled;  // if set, only its death does

private:
    using Actions = std::vector<Handle<AiAction>>;

    Task<> Live();
    /// Whether the server still has the NPC: it removes him once he is dead, and his world with the battle.
    bool IsNpcThere() const;
    Task<> CheckWorldIsAlive();
    Task<> CheckEntityIsAlive();
    /// Disables the brain and cancels everything that it runs.
    void Stop();
    void Collect(Actions& list, const Object* holder) const;
    Task<> ProcessBrainStates(CancellationToken token);
    Task<> StartPeaceful();
    Task<> StartCritical();
    Task<> ProcessActions(const Actions* actions, CancellationToken token);
    Task<> Perform(Handle<AiAction> action, CancellationToken token);
    /// Of the server, so far.
    int ShotTicks() const;
    size_t JumpTarget(const Actions& actions, const GoToAnotherAction& jump);

    EState _state = EState::StartPeaceful;
    Handle<NpcView> _view;
    std::string _ownerName;
    Actions _peacefulActions, _criticalActions;
    Handle<AiAction> _currentPeacefulAction, _currentCriticalAction;
    CancellationSource _cancelPeacefulActions, _cancelCriticalActions;
    CancellationSource _cancelBrain;
    SafeEntityManager _serverManager;
    Entity _serverEntity;
    int _seenShotTicks = 0;
    int _shootsCounter = 0;
};

}  // namespace pve
