/*
 * Checks work that is put off or reused: timed actions, object pools, rented lists and the log
 * filter. The timeline tests set a frame length, Step the clock and then call Update, which runs
 * what is due and appends letters to a string. The pool tests fill a cache past its limit and
 * count what is kept and destroyed. Log settings are shared by the whole process, so tests that
 * change them put the defaults back before they finish.
 */
#include "framework/containers/list_extensions.h"
#include "framework/log/debug.h"
#include "framework/pools/pool_base.h"
#include "framework/timeline/action_timeline.h"
#include "support/engine/engine_test.h"

namespace framework {
namespace {

struct Timeline : EngineTest, Trackable {
    void Run(double seconds) {
        FrameSeconds = seconds;
        Step();
        Actions.Update();
    }
    // Removes itself from inside its own run, named by object and method, which a lambda could not
    // be.
    void Tick() {
        Ran += 't';
        if (Ran.size() == 3) Actions.RemoveAllActionOccurrences({this, &Timeline::Tick});
    }

    ActionTimeline Actions{20};
    std::string Ran;
};

TEST_F(Timeline, EqualDelaysWaitAFrameAndRunInReverse) {
    Actions.AddAction([&] { Ran += 'a'; }, 0);
    Actions.AddAction([] { throw std::runtime_error("jammed"); }, 0);
    Actions.AddAction([&] { Ran += 'b'; }, 0);
    Actions.Update();
    EXPECT_EQ(Ran, "");
    Run(0.1);
    // The last one added runs first. The throw between the two is logged and does not keep 'a'
    // from running.
    EXPECT_EQ(Ran, "ba");
    EXPECT_EQ(Errors.Take("jammed"), 1);
}

TEST_F(Timeline, RepeatsWithoutDriftWhilePausedUntilItRemovesItself) {
    Time::SetScale(0);
    Actions.AddAction([&] { Ran += 's'; }, 0.1f);
    Actions.AddUnscaledAction({this, &Timeline::Tick}, 1, 1);
    Run(1.3);
    Run(0.8);
    // The first run falls due at 1 and the next at 2, not 2.3, so a clock at 2.1 has passed both.
    // The scaled action never runs while the scale is 0.
    EXPECT_EQ(Ran, "tt");
    Run(5);
    // At 7.1 several more runs are due, but the third removes the action.
    EXPECT_EQ(Ran, "ttt");
    for (const float period : {0.0f, -1.0f}) {
        EXPECT_THROW(Actions.AddAction([] {}, 1, period), std::invalid_argument) << "it would run for ever";
    }
}

TEST_F(Timeline, CopiesShareTheListsAndOneWithoutListsSaysSo) {
    ActionTimeline copy = Actions;
    copy.AddAction([&] { Ran += 'c'; }, 0);
    // The action was added through the copy, yet updating the original runs it.
    Run(0.1);
    EXPECT_EQ(Ran, "c");

    ActionTimeline unmade;
    unmade.Update();
    EXPECT_EQ(Errors.Take("[ActionTimeline] - _entires is null! Something wrong"), 1);
    EXPECT_THROW(unmade.AddAction([] {}, 1), std::logic_error);
}

struct Shell final : IPoolable {
    void OnGetFromPool() override {}
    void OnPutToPool() override {}
};

struct ShellPool final : PoolBase {
    explicit ShellPool(int max) : PoolBase(0, max, false), Shells(max + 1) {
        // All are taken before any is put back, so the cache is empty and each call must use the
        // factory. The pool keeps pointers into Shells, which therefore must not be resized.
        for (Shell& shell : Shells) Take([&] { return &shell; });
        for (Shell& shell : Shells) Put(&shell);
    }
    // Has no factory to fall back on, so it relies on a cached shell.
    IPoolable* Get() override { return Take(nullptr); }
    void Destroy(IPoolable*) override { ++Destroyed; }

    std::vector<Shell> Shells;
    int Destroyed = 0;
};

using Pool = EngineTest;

TEST_F(Pool, AFullCacheDestroysOrTrims) {
    Debug::UseSettings({LogSettings::kAllButUndefined | static_cast<int32_t>(Modules::Undefined), true});
    LogCapture log(ELogSeverity::Info);
    ShellPool small(2), large(50);
    // This shell is already in the cache, and putting it again changes no count.
    small.Put(&small.Shells[0]);
    Debug::UseSettings({});
    EXPECT_EQ(log.Take("Object Shell removed from pool due to max size overflow"), 1);
    EXPECT_EQ(std::tuple(small.Cache.size(), small.Destroyed, small.UsedObjects()), std::tuple(2u, 1, 0));
    // The small pool destroys just the shell over its limit. The large one trims further when the
    // 51st arrives: 34 kept and 17 destroyed.
    EXPECT_EQ(std::tuple(large.Cache.size(), large.Destroyed), std::tuple(34u, 17));
    EXPECT_FALSE(small.Get()->IsCached());
}

TEST_F(Pool, ATemporaryListBorrowsItsRoomFromTheSharedArrays) {
    auto list = TempList<int>::Rent(1);
    EXPECT_EQ(list.Capacity(), 16);
    for (int i = 0; i < 17; ++i) list.Add(i);
    // Capacities are powers of two from 16 up, so the 17th item moves the list to an array of 32.
    EXPECT_EQ(std::tuple(list.Count(), list.Capacity()), std::tuple(17, 32));
    const int* const storage = &*list.begin();
    list.Dispose();
    EXPECT_EQ(list.Capacity(), 0);
    auto again = TempList<int>::Rent(20);
    // The Add comes first because begin() of an empty list has no element to refer to.
    EXPECT_EQ(&*(again.Add(1), again.begin()), storage) << "the array given back is lent again";
    EXPECT_EQ(TempList<int>::Rent(100).Capacity(), 128);
}

using Logger = EngineTest;

TEST_F(Logger, FiltersByModuleAndFormatsOnlyWhatPasses) {
    struct Costly {
        std::string ToString() const { throw std::logic_error("formatted"); }
    };
    const LogCapture log(ELogSeverity::Info);
    // Names ignore case and may share a line, a later line overrides an earlier one, and "yes"
    // does not count as true.
    Debug::UseSettings(LogSettings::Parse("battle,AI=TRUE\r\nBoot=true\nBoot=false\nLobby=yes\n"));
    Debug::LogBattle("hit {0}", 7);
    Debug::LogBattle("{as it stands}");
    // Boot is off, so formatting the argument, which would throw, must not happen.
    Debug::LogBoot("{0}", Costly());
    Debug::LogLobby("off");
    Debug::LogWarning("off");
    Debug::Log(Modules::Battle, LogType::Trace, "off");
    Debug::LogError("broken");
    Debug::Assert(false, "quiet");
    Debug::Logger().Info("past the filter");
    Debug::UseSettings({});

    // Errors pass whatever the settings, text without arguments keeps its braces, and the logger
    // itself is not filtered.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"hit 7", "{as it stands}", "broken", "past the filter"}));
    EXPECT_EQ(Errors.Take("broken"), 1);
    EXPECT_TRUE(LogSettings::Parse("8=true\nenabletracelog=true").Passes(Modules::Battle, LogType::Trace));
    // Names come out in the order of the modules, not as written.
    EXPECT_EQ(LogSettings::Parse("AI,Boot=true").ModulesText(), "Boot, AI");
    EXPECT_EQ(LogSettings().ModulesText(), "2147483646");
}

}  // namespace
}  // namespace framework
