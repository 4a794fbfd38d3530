/*
 * Runs coroutine tasks from the frame loop. Awaiting a Wait tests its condition at once and, if
 * that does not hold, parks the task in the queue of a phase or in the one for any phase.
 * ResumeDue goes through these queues and resumes what is due, and a task that finishes hands over
 * to its awaiter through Finish. A stopped task is destroyed at once, or set aside in Dropped
 * while it is busy. The queues have no lock, so parking and resuming belong on one thread.
 */
#include "engine/tasks/task.h"

#include <future>

#include "engine/frame/runtime.h"
#include "engine/frame/time.h"

namespace engine {

struct Wait::Entry {
    // A cancelled token or a throwing condition counts as due. The exception is kept, and
    // await_resume throws it inside the waiting task.
    bool Due() {
        try {
            Token.ThrowIfCancelled();
            return Condition();
        } catch (...) {
            Error = std::current_exception();
            return true;
        }
    }

    std::function<bool()> Condition;
    std::optional<EPhase> Phase;
    CancellationToken Token;
    TaskState* Parked = nullptr;
    std::exception_ptr Error;
};

namespace {

/// How long a chain of completions may grow at one point of the frame before the rest waits for the next.
constexpr int kMaxCompletionRounds = 16;

struct Scheduler {
    using Queue = std::vector<std::shared_ptr<Wait::Entry>>;

    // Clearing Global may set busy tasks aside in Dropped, so the burial comes second.
    ~Scheduler() {
        Global.Clear();
        BuryDropped();
    }

    /// Returns whether any task ran. One that parks meanwhile waits for the next call.
    bool Resume(Queue& queue) {
        bool resumed = false;
        for (size_t i = 0, count = queue.size(); i < count; ++i) {
            // A copy: the task that resumes may park again and so move the queue.
            const auto entry = queue[i];  // NOLINT(performance-unnecessary-copy-initialization)
            // Parked is tested again after Due, because the condition is foreign code and may have
            // destroyed the very Wait it belongs to.
            if (!entry->Parked || entry->Parked->Doomed() || !entry->Due() || !entry->Parked) continue;
            TaskState& task = *std::exchange(entry->Parked, nullptr);
            task.Running = true;
            task.Frame.resume();
            resumed = true;
        }
        std::erase_if(queue, [](const auto& entry) { return !entry->Parked; });
        return resumed;
    }

    void BuryDropped() {
        // Destroying a frame can stop the tasks it holds and so add to Dropped, which is why the
        // list is taken out first. Busy ones go back for a later call.
        for (TaskState* task : std::exchange(Dropped, {})) {
            if (task->Busy()) {
                Dropped.push_back(task);
            } else {
                task->Frame.destroy();
            }
        }
    }

    std::array<Queue, kPhaseCount> ByPhase;
    Queue AnyPhase;
    std::vector<TaskState*> Dropped;  // while they were on the stack
    TaskSet Global;
};

Wait DelayOn(double (*clock)(), float seconds, CancellationToken token) {
    constexpr double kSlack = 1e-5;  // so that sixty steps of 1/60 make a second
    // The end is fixed when the Wait is made, not when it is awaited. At clock 2.0 a delay of 1 is
    // over from 2.99999 on, and a delay of 0 still lasts until a later frame.
    const auto over = [clock, end = clock() + seconds - kSlack, frame = Time::FrameCount()] {
        return Time::FrameCount() > frame && clock() >= end;
    };
    return {over, EPhase::Update, std::move(token)};
}

}  // namespace

TaskState::~TaskState() {
    --_live;
    // Both sides of the link are cut, so neither task keeps a pointer to a destroyed one.
    if (Awaited) Awaited->Awaiter = nullptr;
    if (Awaiter) Awaiter->Awaited = nullptr;
}

// Returns the coroutine to resume next: the awaiter, already unlinked and marked as running, or a
// no-op if there is none or this task is doomed.
std::coroutine_handle<> TaskState::Finish() noexcept {
    Running = false;
    Done = true;
    if (Detached) LogError();
    if (!Awaiter || Doomed()) return std::noop_coroutine();
    TaskState& next = *std::exchange(Awaiter, nullptr);
    next.Awaited = nullptr;
    next.Running = true;
    return next.Frame;
}

// Rethrowing makes the stored error the current exception, which is what the log call reads. A
// cancelled task ends silently.
void TaskState::LogError() const {
    try {
        if (Error) std::rethrow_exception(Error);
    } catch (const Cancelled&) {
        return;
    } catch (...) {
        EngineLog::CurrentException("a task");
    }
}

TaskBase& TaskBase::operator=(TaskBase&& other) noexcept {
    // The old task is held until the end of the scope, so the new state is already in place when
    // the old one is dropped.
    const TaskBase previous(std::move(*this));
    _state = std::exchange(other._state, nullptr);
    return *this;
}

void TaskBase::Stop() {
    // The pointer is cleared first, so a second Stop during the clean-up finds nothing to do.
    TaskState* state = std::exchange(_state, nullptr);
    if (!state) return;
    if (!state->Busy()) return state->Frame.destroy();
    state->Dropped = true;
    Service<Scheduler>().Dropped.push_back(state);
}

void TaskBase::LogErrors() {
    // A task that is already done has passed Finish, so its error is logged here; otherwise Finish
    // does it. The Detached flag keeps a second call from logging again.
    if (_state && !std::exchange(_state->Detached, true) && _state->Done) _state->LogError();
}

void TaskBase::Link(TaskState& awaiter) {
    if (_state->Awaiter) throw std::logic_error("A task has one awaiter; share a result through a CompletionSource");
    _state->Awaiter = &awaiter;
    awaiter.Awaited = _state;
    awaiter.Running = false;
}

void TaskBase::RethrowError() const {
    if (_state && _state->Error) std::rethrow_exception(_state->Error);
}

void TaskSet::Add(TaskBase&& task) {
    task.LogErrors();
    // Finished tasks are swept out only when another is added.
    std::erase_if(_tasks, [](const TaskBase& each) { return each.IsDone(); });
    _tasks.push_back(std::move(task));
}

void TaskSet::Clear() {
    const std::vector<TaskBase> dropped = std::exchange(_tasks, {});  // their clean-up may add new ones
}

void SpawnGlobal(TaskBase&& task) {
    Service<Scheduler>().Global.Add(std::move(task));
}

void StopGlobalTasks() {
    Service<Scheduler>().Global.Clear();
    // A global task that calls this itself is still busy, so its frame stays in Dropped until a
    // later burial.
    Service<Scheduler>().BuryDropped();
}

Wait::Wait(std::function<bool()> condition, std::optional<EPhase> phase, CancellationToken token)
    : _entry(std::make_shared<Entry>(Entry{.Condition = std::move(condition), .Phase = phase, .Token = token})) {}

Wait::~Wait() {
    // The queue shares the entry and may outlive this Wait. Without a parked task the scheduler
    // skips the entry and then erases it. A moved-from Wait has no entry.
    if (_entry) _entry->Parked = nullptr;
}

bool Wait::await_ready() {
    // If the condition already holds, the task goes on without being parked.
    return _entry->Due();
}

void Wait::await_resume() const {
    if (_entry->Error) std::rethrow_exception(_entry->Error);
}

void Wait::Park(TaskState& task) {
    Scheduler& scheduler = Service<Scheduler>();
    task.Running = false;
    _entry->Parked = &task;
    (_entry->Phase ? scheduler.ByPhase[static_cast<size_t>(*_entry->Phase)] : scheduler.AnyPhase).push_back(_entry);
}

void Wait::ResumeDue(EPhase phase) {
    Scheduler& scheduler = Service<Scheduler>();
    scheduler.Resume(scheduler.ByPhase[static_cast<size_t>(phase)]);
    // One completion may satisfy another wait, so the queue is run until nothing resumes. If each
    // link of a chain of 20 needs its own round, 16 run here and 4 at the next call.
    for (int round = 0; round < kMaxCompletionRounds; ++round) {
        if (!scheduler.Resume(scheduler.AnyPhase)) break;
    }
    scheduler.BuryDropped();
}

Wait NextFrame(CancellationToken token) {
    return NextFrame(EPhase::Update, std::move(token));
}

Wait NextFrame(EPhase phase, CancellationToken token) {
    return {[frame = Time::FrameCount()] { return Time::FrameCount() > frame; }, phase, std::move(token)};
}

Wait Yield(EPhase phase, CancellationToken token) {
    // The first test, in await_ready, gives false and the next gives true. No frame count is
    // involved, so the task may resume within the same frame.
    return {[asked = false]() mutable { return std::exchange(asked, true); }, phase, std::move(token)};
}

Wait DelayFrames(int frames, CancellationToken token) {
    // At frame 10, a wait of 3 ends at frame 13; 0 or less does not wait at all.
    return WaitUntil([end = Time::FrameCount() + frames] { return Time::FrameCount() >= end; }, std::move(token));
}

Wait Delay(float seconds, CancellationToken token) {
    return DelayOn(&Time::NowPrecise, seconds, std::move(token));
}

Wait DelayUnscaled(float seconds, CancellationToken token) {
    return DelayOn(&Time::UnscaledPrecise, seconds, std::move(token));
}

Wait WaitUntil(std::function<bool()> condition, CancellationToken token) {
    return {std::move(condition), EPhase::Update, std::move(token)};
}

Wait WaitWhile(std::function<bool()> condition, CancellationToken token) {
    return WaitUntil([condition = std::move(condition)] { return !condition(); }, std::move(token));
}

Task<bool> WaitUntilOrTimeout(std::function<bool()> condition, float seconds, CancellationToken token) {
    const double end = Time::UnscaledPrecise() + seconds;
    bool held = false;
    // The condition is tested before the clock, so it wins when both come true in the same check.
    // The references stay valid because the locals live in the coroutine's frame.
    co_await WaitUntil([&] { return (held = condition()) || Time::UnscaledPrecise() >= end; }, token);
    co_return held;
}

Task<> WhenAll(std::vector<Task<>> tasks) {
    for (Task<>& task : tasks) co_await task;
}

Task<> AsTask(Wait wait) {
    co_await wait;
}

Task<> RunOnWorker(std::function<void()> work) {
    // The future of std::async waits in its destructor, so dropping this task early blocks until
    // the work is done.
    std::future<void> done = std::async(std::launch::async, std::move(work));
    // Stepped frames take no time, so there the work would seem to last for ever.
    if (Time::IsStepped()) done.wait();
    co_await NextFrame();
    co_await WaitUntil([&] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    // Rethrows what the work threw, now in the awaiting task's own flow.
    done.get();
}

}  // namespace engine
