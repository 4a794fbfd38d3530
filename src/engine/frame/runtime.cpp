#include "engine/frame/runtime.h"

#include <mutex>

#include "engine/scene/scene_graph.h"

namespace engine {
namespace {

struct CleanUpList {
    std::mutex Mutex;
    std::vector<void (*)()> Pending;
};

CleanUpList& CleanUps() {
    static CleanUpList* const list = new CleanUpList();
    return *list;
}

/// A clean-up may bring a service back, which then joins the list again.
void RunCleanUps() {
    CleanUpList& list = CleanUps();
    std::unique_lock lock(list.Mutex);
    while (!list.Pending.empty()) {
        const auto cleanUp = list.Pending.back();
        list.Pending.pop_back();
        lock.unlock();
        cleanUp();
        lock.lock();
    }
}

}  // namespace

Runtime::Runtime() {
    RunCleanUps();       // of services that were used outside any run
    Time::FrameCount();  // the clocks are made first, and so go last
}

Runtime::~Runtime() {
    Application::AnnounceQuit();
    StopGlobalTasks();
    Service<SceneGraph>().DestroyAll();
    StopGlobalTasks();
    RunCleanUps();
}

void Runtime::AtEnd(void (*cleanUp)()) {
    const std::scoped_lock lock(CleanUps().Mutex);
    CleanUps().Pending.push_back(cleanUp);
}

}  // namespace engine
