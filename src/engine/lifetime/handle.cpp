#include "engine/lifetime/handle.h"

#include "engine/tasks/task.h"
#include "engine/types/meta_type.h"

namespace engine {
namespace {

/// The slots that no trackable holds now.
std::vector<uint32_t>& FreeSlots() {
    static auto* const slots = new std::vector<uint32_t>();
    return *slots;
}

}  // namespace

Trackable::Trackable() = default;

Trackable::Trackable(const Trackable&) {}

Trackable::~Trackable() {
    Expire();
}

Lifetime Trackable::Life() const {
    if (_life._slot != 0 || _expired) return _life;
    if (!Lifetime::_generations) Lifetime::_generations = new std::vector<uint32_t>{1};
    std::vector<uint32_t>& generations = *Lifetime::_generations;
    std::vector<uint32_t>& free = FreeSlots();
    if (free.empty()) {
        free.push_back(generations.size());
        generations.push_back(1);
    }
    _life._slot = free.back();
    _life._generation = generations[_life._slot];
    free.pop_back();
    return _life;
}

void Trackable::Spawn(TaskBase&& task) {
    task.LogErrors();
    if (_expired || task.IsDone()) return task.Stop();
    if (!_tasks) _tasks = std::make_unique<TaskSet>();
    _tasks->Add(std::move(task));
}

void Trackable::StopTasks() {
    if (_tasks) _tasks->Clear();
}

void Trackable::Expire() {
    if (std::exchange(_expired, true)) return;
    StopTasks();
    if (_life._slot == 0) return;
    ++(*Lifetime::_generations)[_life._slot];
    FreeSlots().push_back(_life._slot);
}

void ThrowDeadHandle(const std::type_info& handleType) {
    std::string name = ShortTypeName(handleType);
    std::erase(name, '*');
    throw std::logic_error("The " + name + " is not set or has been destroyed");
}

}  // namespace engine
