#include "engine/lifetime/handle.h"

#include "engine/tasks/task.h"
#include "engine/types/meta_type.h"

namespace engine {
namespace {

/// One generation counter per living trackable. Slot 0 is never given out and matches no lifetime.
struct LifeTable {
    std::vector<uint32_t> Generations{1};
    std::vector<uint32_t> Free;
};

/// Never destroyed, since handles are asked until the very end.
LifeTable& Lives() {
    static LifeTable* const table = new LifeTable();
    return *table;
}

}  // namespace

bool Lifetime::Alive() const {
    return Lives().Generations[_slot] == _generation;
}

Trackable::Trackable() = default;

Trackable::Trackable(const Trackable&) {}

Trackable::~Trackable() {
    Expire();
}

Lifetime Trackable::Life() const {
    if (_life._slot != 0 || _expired) return _life;
    LifeTable& table = Lives();
    if (table.Free.empty()) {
        table.Free.push_back(table.Generations.size());
        table.Generations.push_back(1);
    }
    _life._slot = table.Free.back();
    _life._generation = table.Generations[_life._slot];
    table.Free.pop_back();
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
    ++Lives().Generations[_life._slot];
    Lives().Free.push_back(_life._slot);
}

void ThrowDeadHandle(const std::type_info& handleType) {
    std::string name = ShortTypeName(handleType);
    std::erase(name, '*');
    throw std::logic_error("The " + name + " is not set or has been destroyed");
}

}  // namespace engine
