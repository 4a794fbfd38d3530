/*
 * Runs systems frame by frame and decides their order within groups. An update goes ahead only if
 * the world still exists, the system is enabled and its required queries match; then come the
 * hooks, and last the commands they recorded. A group is itself a system whose update runs its
 * members, so stopping a group stops them too. Sorting rearranges the same member list that the
 * updates walk.
 */
#include "engine/entities/component_system.h"

#include "engine/entities/entity_world.h"
#include "engine/log.h"

namespace engine {

void ComponentSystem::Update() {
    if (!_world->IsCreated()) return;
    if (!_enabled || std::ranges::any_of(_required, &EntityQuery::IsEmpty)) return StopRunning();
    Guarded(_name, [this] {
        // The flag is set before the hook runs, so an `OnStartRunning` that throws skips this
        // `OnUpdate` but is not repeated next frame.
        if (!std::exchange(_running, true)) OnStartRunning();
        OnUpdate();
    });
    // The update may have disposed the world, in which case its commands have no target any more.
    if (_postUpdateCommands.IsEmpty() || !_world->IsCreated()) return;
    Guarded(_name, [this] { _postUpdateCommands.Playback(*_world); });
}

EntityQuery ComponentSystem::GetEntityQuery(Archetype all, Archetype none) const {
    return _world->CreateEntityQuery(std::move(all), std::move(none));
}

void ComponentSystem::RequireForUpdate(EntityQuery query) {
    _required.push_back(std::move(query));
}

void ComponentSystem::StopRunning() {
    if (std::exchange(_running, false)) Guarded(_name, [this] { OnStopRunning(); });
}

bool ComponentSystemGroup::Member::MustFollow(const Member& other) const {
    return std::ranges::count(order.After, other.system->Name()) +
               std::ranges::count(other.order.Before, system->Name()) >
           0;
}

void ComponentSystemGroup::AddSystemToUpdateList(ComponentSystem& system, SystemOrder order) {
    _members.push_back({&system, std::move(order)});
}

void ComponentSystemGroup::SortSystems() {
    const auto runsEarlier = [](const Member& one, const Member& other) {
        const std::string& a = one.system->FullName();
        const std::string& b = other.system->FullName();
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    };
    // Members before `unsorted` are settled. Each round picks, among the rest, the preferred one
    // that need not follow any other of the rest, and rotates it to the front. If A must follow B,
    // A is not free until B is settled.
    for (auto unsorted = _members.begin(); unsorted != _members.end(); ++unsorted) {
        auto next = _members.end();
        for (auto candidate = unsorted; candidate != _members.end(); ++candidate) {
            const bool isFree = std::none_of(unsorted, _members.end(),
                                             [&](const Member& other) { return candidate->MustFollow(other); });
            if (isFree && (next == _members.end() || runsEarlier(*candidate, *next))) next = candidate;
        }
        if (next == _members.end()) throw std::logic_error("The order of the systems in " + Name() + " is circular");
        std::rotate(unsorted, next, next + 1);
        if (auto* group = dynamic_cast<ComponentSystemGroup*>(unsorted->system)) group->SortSystems();
    }
}

std::vector<ComponentSystem*> ComponentSystemGroup::Systems() const {
    std::vector<ComponentSystem*> systems;
    systems.reserve(_members.size());
    for (const Member& member : _members) systems.push_back(member.system);
    return systems;
}

void ComponentSystemGroup::OnUpdate() {
    // Indexing survives a reallocation when an update adds a system to this group; iterators would
    // not.
    for (size_t index = 0; index < _members.size(); ++index) _members[index].system->Update();  // it may grow
}

void ComponentSystemGroup::OnStopRunning() {
    for (ComponentSystem* system : Systems()) system->StopRunning();
}

}  // namespace engine
