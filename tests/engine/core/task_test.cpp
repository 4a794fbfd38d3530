/*
 * Tests coroutine tasks and signals: delays on both clocks, combined waits, ownership,
 * cancellation, results from a worker and changes to a signal while it fires. After and Every
 * build the tasks that the tests await or hand to an owner, and stepping the engine moves their
 * delays on.
 */
#include "engine/tasks/task.h"

#include "engine/lifetime/scope_exit.h"
#include "support/engine/engine_test.h"

namespace engine {
namespace {

using Tasks = EngineTest;

Task<int> After(float seconds, int result, CancellationToken token = {}) {
    co_await Delay(seconds, token);
    if (result < 0) throw std::runtime_error("negative");
    co_return result;
}

// The loop has no end, so cleanUp runs only when the coroutine is destroyed or an exception leaves
// it. That makes it a way to count dropped tasks.
Task<> Every(float seconds, std::function<void()> action, std::function<void()> cleanUp = [] {}) {
    const ScopeExit atEnd(cleanUp);
    for (;;) {
        co_await After(seconds, 0);
        action();
    }
}

TEST_F(Tasks, DelaysFollowTheirClocks) {
    Time::SetScale(0.5f);
    Task<int> scaled = After(1, 7);
    Await(AsTask(DelayUnscaled(1)));
    EXPECT_EQ(Time::FrameCount(), 60);
    EXPECT_EQ(Await(std::move(scaled)), 7);
    // At half speed one scaled second takes 120 frames. The task was started before the unscaled
    // wait, so 60 of them had already passed; had it started only when awaited, the count would be
    // 180.
    EXPECT_EQ(Time::FrameCount(), 120);
    // The result is the index of the task that finished first.
    EXPECT_EQ(Await(WhenAny(After(2, 0), After(1, 0))), 1);
    EXPECT_THROW(Await(WhenAll(After(2, 0), After(1, -1))), std::runtime_error);
}

TEST_F(Tasks, ATaskIsDroppedWithItsOwnerEvenFromInside) {
    int runs = 0, cleanUps = 0;
    auto waiting = std::make_unique<Trackable>(), running = std::make_unique<Trackable>();
    waiting->Spawn(Every(1, [&] { ++runs; }, [&] { ++cleanUps; }));
    // The action destroys the owner of the very task that is running it, so the coroutine may not
    // be torn down under its own feet, and may not run again.
    running->Spawn(Every(1, [&] { ++runs, running.reset(); }, [&] { ++cleanUps; }));
    StepSeconds(1.5);
    waiting.reset();
    StepSeconds(3);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(cleanUps, 2);
}

TEST_F(Tasks, DeactivationStopsRoutinesButNotSpawnedTasks) {
    int routine = 0, spawned = 0;
    Component& component = Object::Create("Host").Add<Component>();
    component.StartRoutine(Every(1, [&] { ++routine; }));
    component.Spawn(Every(1, [&] { ++spawned; }));
    StepSeconds(1.5);
    component.Owner().SetActive(false);
    StepSeconds(1);
    EXPECT_EQ(routine, 1);
    // The spawned task goes on past the deactivation at 1.5 s and fires again at 2 s.
    EXPECT_EQ(spawned, 2);
}

TEST_F(Tasks, SpawnedFailuresAreLoggedButCancellationsAreNot) {
    CancellationSource source;
    SpawnGlobal(After(1, -1));
    // Cancelled during its delay, this one never reaches its throw, and the cancellation itself
    // must not be logged.
    SpawnGlobal(After(1, -1, source.Token()));
    source.Cancel();
    StepSeconds(2);
    EXPECT_EQ(Errors.Take("negative"), 1);
}

TEST_F(Tasks, SeveralMayAwaitOneResultFromAWorker) {
    CompletionSource<int> answer;
    Task<int> first = answer.Result(), second = answer.Result();
    int computed = 0;
    // Awaiting the worker before computed is read keeps the two threads from touching it at once.
    Await(RunOnWorker([&] { computed = 42; }));
    EXPECT_TRUE(answer.SetResult(computed));
    // The first outcome stands: a cancel after the result is refused.
    EXPECT_FALSE(answer.Cancel());
    EXPECT_EQ(Await(std::move(first)) + Await(std::move(second)), 84);
}

struct Counter : Trackable {
    void Add(int amount) { Sum += amount; }
    int Sum = 0;
};

TEST(Signals, ListenersMayChangeAndDestroyTheSignalWhileItFires) {
    auto signal = std::make_unique<Signal<int>>();
    auto dying = std::make_unique<Counter>();
    Counter leaving, joining, once;
    // Runs first in the first firing, so its changes hit listeners still to come: dying and
    // leaving must be skipped, and joining must wait for the next firing.
    signal->ConnectOnce([&](int) {
        dying.reset();
        signal->Disconnect(&leaving, &Counter::Add);
        signal->Connect(&joining, &Counter::Add);
    });
    signal->Connect(dying.get(), &Counter::Add);
    signal->Connect(&leaving, &Counter::Add);
    signal->ConnectOnce({&once, &Counter::Add});
    (*signal)(1);
    // Destroys the signal in the middle of its second firing. The listener connected after it must
    // not be reached, which is why leaving stays at 0.
    signal->Connect([&](int) { signal.reset(); });
    signal->Connect(&leaving, &Counter::Add);
    (*signal)(10);
    EXPECT_EQ(leaving.Sum, 0);
    EXPECT_EQ(joining.Sum, 10);
    EXPECT_EQ(once.Sum, 1);
}

}  // namespace
}  // namespace engine
