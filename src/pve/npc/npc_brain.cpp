/*
 * Drives an NPC through a peaceful list of actions until an alarm, then through a critical one,
 * acting on the server's entity. Live waits until the view is bound, gathers both lists, and
 * spawns two watches and a state loop. The loop starts the lists and tests for the alarm, while
 * ProcessActions runs a list's actions one after another. These routines share _state and the
 * cancellation sources, and Stop cancels them together.
 */
#include "pve/npc/npc_brain.h"

#include "battle/world/entities_world.h"
#include "engine/frame/time.h"
#include "engine/log.h"
#include "engine/scene/object.h"
#include "engine/text/format.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "pve/npc/mission_server.h"
#include "pve/npc/shot_watch.h"

namespace pve {

void GoToAnotherAction::Describe(TypeBuilder<GoToAnotherAction>& type) {
    type.Field("AnotherAction", &GoToAnotherAction::AnotherAction);
}

void NpcBrain::Describe(TypeBuilder<NpcBrain>& type) {
    type.Field("Peaceful", &NpcBrain::Peaceful)
        .Field("Critical", &NpcBrain::Critical)
        .Field("StartInCritical", &NpcBrain::StartInCritical)
        .With(HeaderAttribute("Critical conditions"))
        .Field("PlayerShootsCount", &NpcBrain::PlayerShootsCount)
        .Field("NpcKilled", &NpcBrain::NpcKilled)
        .Callable("CancelPeaceful", &NpcBrain::CancelPeaceful)
        .Callable("CancelCritical", &NpcBrain::CancelCritical);
}

void NpcBrain::Awake() {
    _view = Owner().GetInParent<NpcView>();
    if (!Peaceful) Peaceful = Owner();
}

Task<> NpcBrain::Live() {
    co_await WaitWhile([this] { return _view->Entity().IsNull(); });
    _ownerName = _view->Owner().Name();
    _serverManager = MissionServer::Manager();
    _serverEntity = MissionServer::TwinOf(_view->Data().Id);
    _seenShotTicks = ShotTicks();  // what was fired before it came does not count
    Collect(_peacefulActions, Peaceful);
    Collect(_criticalActions, Critical);
    // The end of the mission's session removes the cast at whatever point of the frame it comes.
    EntitiesWorld::SessionDestroyed().Connect(this, [this](uint16_t session) {
        if (session == MissionServer::kSessionId) Stop();
    });
    Spawn(CheckWorldIsAlive());
    Spawn(CheckEntityIsAlive());
    _state = StartInCritical ? EState::StartCritical : EState::StartPeaceful;
    Spawn(ProcessBrainStates(_cancelBrain.Token()));
}

Task<> NpcBrain::CheckWorldIsAlive() {
    co_await Wait([this] { return !_serverManager.IsValid(); }, EPhase::Update, _cancelBrain.Token());
    Stop();
}

Task<> NpcBrain::CheckEntityIsAlive() {
    // The server removes its dead as the worlds step, and this asks right after: the actions, which wait for the
    // frame's update, then meet the cancellation rather than a man who is gone.
    co_await Wait([this] { return !IsNpcThere(); }, EPhase::Entities, _cancelBrain.Token());
    Stop();
}

bool NpcBrain::IsNpcThere() const {
    return _serverManager.HasComponent<NpcData>(_serverEntity);
}

// _cancelBrain is never renewed, so a stop is final: it ends the state loop and both watches, and
// the two cancels after it end a list still running. Several callers may notice the same end, so
// it can run more than once.
void NpcBrain::Stop() {
    SetEnabled(false);
    _cancelBrain.Cancel();
    CancelCritical();
    CancelPeaceful();
}

// A missing or inactive holder leaves the list empty. This runs once, so an action disabled at
// that time stays out for good, and a jump to it ends in JumpTarget's exception.
void NpcBrain::Collect(Actions& list, const Object* holder) const {
    if (!holder || !holder->ActiveInHierarchy()) return;
    for (AiAction* action : holder->GetAllInChildren<AiAction>()) {
        if (!action->Enabled()) continue;
        list.emplace_back(action);
        action->Init(_serverManager);
    }
}

Task<> NpcBrain::ProcessBrainStates(CancellationToken token) {
    while (true) {
        switch (_state) {
            case EState::StartPeaceful:
                // Spawned and not awaited, so that the loop can test for the alarm while the list
                // runs. A list that runs out is not started again until a critical one has run.
                Spawn(StartPeaceful());
                _state = EState::ProcessPeaceful;
                break;
            case EState::ProcessPeaceful:
                if (_criticalActions.empty() || !CheckCriticalConditions()) break;
                _state = EState::StartCritical;
                CancelPeaceful();
                break;
            // An alarm in frame 10 cancels the peaceful list there, frame 11 only passes through
            // here, and frame 12 starts the critical list.
            case EState::StartCritical: _state = EState::ProcessCritical; break;
            case EState::ProcessCritical:
                // Awaited, so no alarm is tested meanwhile. A cancelled list throws Cancelled
                // through this await and so ends the loop; one that runs out makes the NPC
                // peaceful again.
                co_await StartCritical();
                _state = EState::StartPeaceful;
                break;
        }
        co_await NextFrame(EPhase::Entities, token);
    }
}

bool NpcBrain::CheckCriticalConditions() {
    if (NpcKilled) return NpcKilled->Data().State() == NpcData::EState::Dead;
    // One a test, however many ticks with shots have gone by since the last.
    const int shotTicks = ShotTicks();
    // With PlayerShootsCount at 2, ticks going from 5 to 8 make the counter 1, and from 8 to 9
    // make it 2, which raises the alarm. The counter is never set back.
    if (shotTicks != _seenShotTicks) ++_shootsCounter;
    _seenShotTicks = shotTicks;
    return _shootsCounter >= PlayerShootsCount;
}

int NpcBrain::ShotTicks() const {
    const EntityWorld* world = _serverManager.World();
    const auto* watch = world ? world->GetExistingSystem<ShotWatchSystem>() : nullptr;
    // Without a world or a watch it repeats the last value seen, which the alarm test takes as no
    // new shot.
    return watch ? watch->ShotTicks() : _seenShotTicks;
}

Task<> NpcBrain::StartPeaceful() {
    co_await ProcessActions(&_peacefulActions, _cancelPeacefulActions.Renew());
}

Task<> NpcBrain::StartCritical() {
    co_await ProcessActions(&_criticalActions, _cancelCriticalActions.Renew());
}

Task<> NpcBrain::ProcessActions(const Actions* actions, CancellationToken token) {
    // Bound once, because _state moves on while the list runs. Each kind of list has its own slot,
    // so a peaceful action still unwinding cannot clear the critical one.
    Handle<AiAction>& slot = _state == EState::StartPeaceful || _state == EState::ProcessPeaceful
                                 ? _currentPeacefulAction
                                 : _currentCriticalAction;
    // Matches no frame, so the first jump does not wait. With two jumps in frame 100, the first
    // stores 100 and goes on, and the second finds 100 and waits.
    int lastJumpFrame = -1;
    for (size_t index = 0; index < actions->size();) {
        const Handle<AiAction> action = (*actions)[index++];
        co_await WaitUntil([this] { return Enabled(); }, token);
        // The state loop may start a list in the very step that removed the man, before the watch has seen it.
        if (!IsNpcThere()) Stop();
        token.ThrowIfCancelled();
        EngineLog::Info(Format("[NpcBrain]-[ProcessActions] npc {0} starting {1}...", _ownerName, action->TypeName()));
        {
            slot = action;
            const Finally clear([&slot] { slot = nullptr; });
            co_await Perform(action, token);
        }
        if (const auto* jump = dynamic_cast<const GoToAnotherAction*>(action.Get())) {
            index = JumpTarget(*actions, *jump);
            // A loop of actions that take no time would never give the frame back.
            if (std::exchange(lastJumpFrame, Time::FrameCount()) == Time::FrameCount()) co_await NextFrame(token);
        }
        EngineLog::Info(Format("[NpcBrain]-[ProcessActions] Npc {0} finished {1}", _ownerName, action->TypeName()));
    }
}

// Cancelled passes on and ends the list; any other std::exception costs only this action, and the
// list goes on with the next.
Task<> NpcBrain::Perform(Handle<AiAction> action, CancellationToken token) {
    try {
        co_await action->Execute(_serverManager, _serverEntity, _view, token);
    } catch (const Cancelled&) {
        throw;
    } catch (const std::exception& error) {
        EngineLog::Info(Format(
            "[NpcBrain]-[ProcessActions] Exception while npc {0} process ai action {1}, skip action, exception:\n{2}",
            _ownerName, action->TypeName(), std::string(error.what())));
    }
}

// Searches the running list for that very object, so a target held only by the other list is a
// miss. The exception is thrown outside Perform, and so ends the list instead of skipping one
// action.
size_t NpcBrain::JumpTarget(const Actions& actions, const GoToAnotherAction& jump) {
    const auto found = std::ranges::find(actions, jump.AnotherAction.Get(), &Handle<AiAction>::Get);
    if (found == actions.end()) {
        SetEnabled(false);
        throw std::out_of_range("GoToAnotherAction refer to incorrect action, NPC " + _ownerName + ". Brain stopped");
    }
    const auto index = static_cast<int>(found - actions.begin());
    EngineLog::Info(Format("[NpcBrain]-[ProcessActions] npc {0} selected next action {1} ({2})", _ownerName,
                           (*found)->TypeName(), index));
    return index;
}

}  // namespace pve
