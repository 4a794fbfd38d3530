#pragma once

// A task starts when it is called, runs to its first wait, and from then on is resumed only by the frame loop.
// Await it, keep it (dropping it stops it), or hand it to an owner with Spawn. Take parameters by value, and never
// make a capturing lambda a coroutine.
//
//     Task<int> CountDown(int from) { for (; from > 0; --from) co_await Delay(1); co_return from; }

#include <atomic>
#include <coroutine>
#include <exception>

#include "engine/frame/frame_loop.h"

namespace engine {

/// Thrown at a wait whose token is cancelled. It ends a spawned task without a log line.
struct Cancelled : std::runtime_error {
    Cancelled() : runtime_error("The operation was cancelled") {}
};

/// Lets a task see that it should stop. The default one is never cancelled.
class CancellationToken {
public:
    bool IsCancelled() const { return _cancelled && *_cancelled; }
    void ThrowIfCancelled() const {
        if (IsCancelled()) throw Cancelled();
    }

private:
    friend class CancellationSource;
    std::shared_ptr<bool> _cancelled;
};

class CancellationSource {
public:
    CancellationSource() { _token._cancelled = std::make_shared<bool>(false); }

    CancellationToken Token() const { return _token; }
    void Cancel() { *_token._cancelled = true; }
    bool IsCancelled() const { return _token.IsCancelled(); }
    /// Cancels the tokens given out so far and returns a fresh one.
    CancellationToken Renew() {
        Cancel();
        return (*this = {}).Token();
    }

private:
    CancellationToken _token;
};

/// The book-keeping of one coroutine.
struct TaskState {
    struct FinalAwaiter {
        TaskState& State;
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<>) const noexcept { return State.Finish(); }
        void await_resume() const noexcept {}
    };

    TaskState() { ++_live; }
    TaskState(const TaskState&) = delete;
    TaskState& operator=(const TaskState&) = delete;
    ~TaskState();

    /// Coroutines that have begun and not yet been destroyed, in every thread.
    static size_t LiveCount() { return _live; }

    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {*this}; }
    void unhandled_exception() noexcept { Error = std::current_exception(); }

    /// Returns what runs next.
    std::coroutine_handle<> Finish() noexcept;
    void LogError() const;
    /// Whether it, or what it awaits, is on the stack right now.
    bool Busy() const { return Running || (Awaited && Awaited->Busy()); }
    /// Whether it, or what awaits it, was dropped while it was busy.
    bool Doomed() const { return Dropped || (Awaiter && Awaiter->Doomed()); }

    std::coroutine_handle<> Frame;
    TaskState* Awaiter = nullptr;
    TaskState* Awaited = nullptr;
    std::exception_ptr Error;
    bool Running = true;
    bool Done = false;
    bool Detached = false;
    bool Dropped = false;

private:
    static inline std::atomic<size_t> _live = 0;
};

/// A task whatever its result. It owns the coroutine.
class TaskBase {
public:
    TaskBase() = default;
    TaskBase(TaskBase&& other) noexcept : _state(std::exchange(other._state, nullptr)) {}
    TaskBase& operator=(TaskBase&& other) noexcept;
    ~TaskBase() { Stop(); }

    /// Also true for an empty task.
    bool IsDone() const { return !_state || _state->Done; }
    /// Drops the coroutine where it waits. A task may stop itself: it then runs on to its next wait.
    void Stop();
    /// Says that nobody will await it, so that what it throws is logged.
    void LogErrors();

    bool await_ready() const { return IsDone(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> awaiter) {
        Link(awaiter.promise());
    }

protected:
    explicit TaskBase(TaskState& state) : _state(&state) {}
    void Link(TaskState& awaiter);
    void RethrowError() const;

    TaskState* _state = nullptr;
};

template <class T>
struct TaskResult : TaskState {
    void return_value(T value) { Value.emplace(std::move(value)); }
    std::optional<T> Value;
};
template <>
struct TaskResult<void> : TaskState {
    void return_void() {}
};

/// The one coroutine type.
template <class T = void>
class [[nodiscard]] Task : public TaskBase {
public:
    struct promise_type : TaskResult<T> {
        Task get_return_object() {
            this->Frame = std::coroutine_handle<promise_type>::from_promise(*this);
            return Task(*this);
        }
    };

    Task() = default;

    /// Takes the result of a task that is done, or throws what it threw.
    T Result() {
        RethrowError();
        if constexpr (!std::is_void_v<T>) {
            if (!_state) throw Cancelled();
            return std::move(static_cast<promise_type*>(_state)->Value.value());
        }
    }
    T await_resume() { return Result(); }

private:
    explicit Task(TaskState& state) : TaskBase(state) {}
};

/// Tasks that run by themselves and are dropped together.
class TaskSet : Pinned {
public:
    ~TaskSet() { Clear(); }
    void Add(TaskBase&& task);
    void Clear();

private:
    std::vector<TaskBase> _tasks;
};

/// Spawns a task that has no owner but the run itself.
void SpawnGlobal(TaskBase&& task);
void StopGlobalTasks();

/// A pause of a task, until its condition holds at its point of the frame.
class [[nodiscard]] Wait {
public:
    struct Entry;

    /// With no `phase` the condition is asked at every point of the frame.
    Wait(std::function<bool()> condition, std::optional<EPhase> phase, CancellationToken token);
    Wait(Wait&&) = default;
    ~Wait();

    bool await_ready();
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> awaiter) {
        Park(awaiter.promise());
    }
    void await_resume() const;

    /// Resumes the tasks that are due; for the frame loop.
    static void ResumeDue(EPhase phase);

private:
    void Park(TaskState& task);

    std::shared_ptr<Entry> _entry;
};

Wait NextFrame(CancellationToken token = {});
Wait NextFrame(EPhase phase, CancellationToken token = {});
/// The next time the loop reaches that point, which may be in this frame.
Wait Yield(EPhase phase = EPhase::Update, CancellationToken token = {});
Wait DelayFrames(int frames, CancellationToken token = {});
/// Seconds on the scaled clock. A delay lasts at least until the next frame.
Wait Delay(float seconds, CancellationToken token = {});
Wait DelayUnscaled(float seconds, CancellationToken token = {});
/// Does not pause if the condition holds already; otherwise asks it once a frame.
Wait WaitUntil(std::function<bool()> condition, CancellationToken token = {});
Wait WaitWhile(std::function<bool()> condition, CancellationToken token = {});
/// Gives up after that many unscaled seconds, and then returns false.
Task<bool> WaitUntilOrTimeout(std::function<bool()> condition, float seconds, CancellationToken token = {});

Task<> WhenAll(std::vector<Task<>> tasks);
template <class... Results>
Task<> WhenAll(Task<Results>... tasks) {
    (static_cast<void>(co_await tasks), ...);
}
/// Returns the index of the first task that ends, and drops the others.
template <class... Results>
Task<int> WhenAny(Task<Results>... tasks) {
    co_await Wait([&] { return (tasks.IsDone() || ...); }, std::nullopt, {});
    int index = 0;
    static_cast<void>(((tasks.IsDone() ? (tasks.Result(), true) : (++index, false)) || ...));
    co_return index;
}
Task<> AsTask(Wait wait);

/// Runs `work` on a thread of its own. Dropping the task waits for that thread.
Task<> RunOnWorker(std::function<void()> work);

/// A result that comes later. Copies share it, and any number of tasks may await it: `co_await source.Result()`.
template <class T = bool>
class CompletionSource {
public:
    bool IsDone() const { return _shared->Done(); }
    /// The first of the three calls settles it; later ones return false.
    bool SetResult(T value) { return !IsDone() && (_shared->Value.emplace(std::move(value)), true); }
    bool SetError(std::exception_ptr error) { return !IsDone() && (_shared->Error = std::move(error), true); }
    bool Cancel() { return SetError(std::make_exception_ptr(Cancelled())); }

    Task<T> Result(CancellationToken token = {}) const { return Await(_shared, std::move(token)); }

private:
    struct Shared {
        bool Done() const { return Value || Error; }
        std::optional<T> Value;
        std::exception_ptr Error;
    };

    static Task<T> Await(std::shared_ptr<Shared> shared, CancellationToken token) {
        co_await Wait([&] { return shared->Done(); }, std::nullopt, token);
        if (shared->Error) std::rethrow_exception(shared->Error);
        co_return *shared->Value;
    }

    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
};

}  // namespace engine
