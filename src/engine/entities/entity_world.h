#pragma once

#include "engine/entities/component_system.h"

namespace engine {

/// A set of entities and the systems that work on them. The runtime owns every world and runs it once a frame, in the
/// order of their creation; keep one as a `weak_from_this()`, and ask `IsCreated` as well.
class EntityWorld final : public EntityStore, public std::enable_shared_from_this<EntityWorld> {
public:
    /// A new world with its four root groups.
    static EntityWorld& Create(std::string name);
    static std::vector<EntityWorld*> All();
    /// The world that code outside any system means; there may be none.
    static EntityWorld* Default();
    static void SetDefault(EntityWorld* world);
    static void DisposeAll();

    const std::string& Name() const { return _name; }
    bool IsCreated() const { return _isCreated; }
    /// Scaled seconds that this world has run.
    double ElapsedTime() const { return _elapsedTime; }
    float DeltaTime() const { return _deltaTime; }
    /// Whether the frame loop runs this world.
    void SetHooked(bool hooked) { _isHooked = hooked; }

    /// Takes a system in and calls its `OnCreate`. It runs once it has been added to a group.
    ComponentSystem& AddSystem(std::unique_ptr<ComponentSystem> system);
    template <class T, class... Args>
    T& CreateSystem(Args&&... args) {
        return static_cast<T&>(AddSystem(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    template <class T>
    T* GetExistingSystem() const {
        for (const auto& system : _systems) {
            if (auto* match = dynamic_cast<T*>(system.get())) return match;
        }
        return nullptr;
    }
    template <class T>
    T& GetOrCreateSystem() {
        T* existing = GetExistingSystem<T>();
        return existing ? *existing : CreateSystem<T>();
    }
    ComponentSystem* FindSystem(std::string_view name) const;
    /// Sorts the root groups and all in them.
    void SortSystems();

    EntityQuery CreateEntityQuery(Archetype all, Archetype none = {}) const;
    template <class... Components>
    EntityQuery CreateEntityQuery() const {
        return CreateEntityQuery(ArchetypeOf<Components...>());
    }

    /// One frame by hand, for a world that is not hooked.
    void Update(float deltaTime);
    /// Ends the systems, the newest first, then the entities. A system may dispose its own world: the rest of that
    /// frame's systems are skipped, and the memory goes later.
    void Dispose();

private:
    friend class EntityWorldList;

    explicit EntityWorld(std::string name) : _name(std::move(name)) {}
    void Simulate(float deltaTime);
    void Present();

    std::string _name;
    std::vector<std::unique_ptr<ComponentSystem>> _systems;  // the root groups first
    double _elapsedTime = 0;
    float _deltaTime = 0;
    bool _isCreated = true;
    bool _isDisposing = false;
    bool _isHooked = true;
};

}  // namespace engine
