/*
 * Creates worlds, steps them each frame and takes them down again. One shared list owns the worlds
 * and is driven by the frame loop; in each frame it simulates the hooked worlds first and then
 * lets them present. A world keeps its systems in creation order with the four root groups in
 * front, and stepping it means updating those groups, which in turn run their members. Disposal
 * ends a world's systems and entities, but the list lets go of the object only at the start of a
 * later frame.
 */
#include "engine/entities/entity_world.h"

#include "engine/frame/frame_loop.h"
#include "engine/frame/runtime.h"
#include "engine/frame/time.h"
#include "engine/types/meta_type.h"

namespace engine {
namespace {

constexpr size_t kSimulatingRootGroups = 3;  // the presentation group follows them

}  // namespace

/// Owns the worlds of a run and steps them.
class EntityWorldList : public Trackable {
public:
    EntityWorldList() { FrameLoop::At(EPhase::Entities).Connect(this, &EntityWorldList::RunFrame); }
    ~EntityWorldList() override { DisposeAll(); }

    void DisposeAll() {
        for (size_t index = Worlds.size(); index-- > 0;) Worlds[index]->Dispose();
    }

    std::vector<std::shared_ptr<EntityWorld>> Worlds;
    EntityWorld* Default = nullptr;

private:
    /// Every world simulates before any presents, so that a view may read what another world did in this frame.
    void RunFrame() {
        // `Dispose` leaves the world in the list, so that one disposed by its own system is not
        // destroyed under the running call.
        std::erase_if(Worlds, [](const auto& world) { return !world->IsCreated(); });
        // Systems may create worlds while this runs, which can reallocate `Worlds`. The copy stays
        // valid, and a new world gets its first step next frame.
        const auto worlds = Worlds;
        for (const auto& world : worlds) {
            if (world->_isHooked) world->Simulate(Time::Delta());
        }
        for (const auto& world : worlds) {
            if (world->_isHooked) world->Present();
        }
    }
};

EntityWorld& EntityWorld::Create(std::string name) {
    std::shared_ptr<EntityWorld> world(new EntityWorld(std::move(name)));
    // The root groups must come first and in this order, since `SortSystems`, `Simulate` and
    // `Present` reach them by position, 0 to 3.
    world->CreateSystem<InitializationSystemGroup>();
    world->CreateSystem<SimulationSystemGroup>();
    world->CreateSystem<LateSimulationSystemGroup>();
    world->CreateSystem<PresentationSystemGroup>();
    return *Service<EntityWorldList>().Worlds.emplace_back(std::move(world));
}

std::vector<EntityWorld*> EntityWorld::All() {
    std::vector<EntityWorld*> worlds;
    for (const auto& world : Service<EntityWorldList>().Worlds) {
        if (world->IsCreated()) worlds.push_back(world.get());
    }
    return worlds;
}

EntityWorld* EntityWorld::Default() {
    return Service<EntityWorldList>().Default;
}

void EntityWorld::SetDefault(EntityWorld* world) {
    Service<EntityWorldList>().Default = world;
}

void EntityWorld::DisposeAll() {
    Service<EntityWorldList>().DisposeAll();
}

ComponentSystem& EntityWorld::AddSystem(std::unique_ptr<ComponentSystem> system) {
    ComponentSystem& added = *_systems.emplace_back(std::move(system));
    // The world and names are set before `OnCreate`, which may already build queries; the system's
    // constructor ran too early for that.
    added._world = this;
    added._name = ShortTypeName(typeid(added));
    added._fullName = FullNameOf(typeid(added));
    added.OnCreate();
    return added;
}

ComponentSystem* EntityWorld::FindSystem(std::string_view name) const {
    const auto found = std::ranges::find(_systems, name, &ComponentSystem::Name);
    return found == _systems.end() ? nullptr : found->get();
}

void EntityWorld::SortSystems() {
    for (size_t root = 0; root <= kSimulatingRootGroups; ++root) {
        static_cast<ComponentSystemGroup&>(*_systems[root]).SortSystems();
    }
}

EntityQuery EntityWorld::CreateEntityQuery(Archetype all, Archetype none) const {
    return {weak_from_this(), std::move(all), std::move(none)};
}

void EntityWorld::Update(float deltaTime) {
    Simulate(deltaTime);
    Present();
}

void EntityWorld::Dispose() {
    // A hook that disposes the world again during disposal returns here.
    if (std::exchange(_isDisposing, true)) return;
    // Systems stop in reverse order of creation, and all of them before the first `OnDestroy`, so
    // no stopping system meets one already destroyed. Those already stopped by their group are
    // passed over.
    for (size_t index = _systems.size(); index-- > 0;) _systems[index]->StopRunning();
    for (size_t index = _systems.size(); index-- > 0;) {
        ComponentSystem& system = *_systems[index];
        Guarded(system.Name(), [&system] { system.OnDestroy(); });
        system.Expire();
    }
    _isCreated = false;
    // Entities go last, so the hooks above can still read them.
    Clear();
    if (Default() == this) SetDefault(nullptr);
}

void EntityWorld::Simulate(float deltaTime) {
    _deltaTime = deltaTime;
    _elapsedTime += deltaTime;
    for (size_t root = 0; root < kSimulatingRootGroups; ++root) _systems[root]->Update();
}

void EntityWorld::Present() {
    _systems[kSimulatingRootGroups]->Update();
}

}  // namespace engine
