#pragma once

#include "core/layer.h"
#include "engine/entities/entity_world.h"

namespace core {

/// One world's entities, as a value that may outlive the world: once that is disposed, questions answer false and
/// changes do nothing. Components are handed out by reference.
class SafeEntityManager {
public:
    SafeEntityManager() = default;
    SafeEntityManager(EntityWorld& world) : _world(world.weak_from_this()), _manager(&world) {}

    bool IsValid() const { return !_world.expired() && _manager->IsCreated(); }
    /// Null when it is not valid.
    EntityWorld* World() const { return IsValid() ? _manager : nullptr; }

    bool Exists(Entity entity) const { return IsValid() && _manager->Exists(entity); }
    std::string GetName(Entity) const { return {}; }

    template <class T>
    bool HasComponent(Entity entity) const {
        return IsValid() && _manager->HasComponent<T>(entity);
    }
    template <class T>
    T* TryGetComponent(Entity entity) const {
        return IsValid() ? _manager->TryGetComponent<T>(entity) : nullptr;
    }
    /// Throws when there is none.
    template <class T>
    T& GetComponentData(Entity entity) const {
        T* component = TryGetComponent<T>(entity);
        if (!component) ThrowMissing(typeid(T), entity);
        return *component;
    }
    template <class T>
    void AddComponentData(Entity entity, const T& value = T()) const {
        if (IsValid()) _manager->AddComponentData(entity, value);
    }
    template <class T>
    void SetComponentData(Entity entity, const T& value) const {
        if (IsValid()) _manager->SetComponentData(entity, value);
    }
    template <class T>
    void RemoveComponent(Entity entity) const {
        if (HasComponent<T>(entity)) _manager->RemoveComponent<T>(entity);
    }

    // These throw when it is not valid.
    EntityWorld& RequireWorld() const;
    template <class... Components>
    EntityQuery CreateEntityQuery() const {
        return RequireWorld().CreateEntityQuery<Components...>();
    }
    Entity CreateEntity(const Archetype& kinds) const;
    template <class... Components>
    Entity CreateEntity() const {
        return CreateEntity(ArchetypeOf<Components...>());
    }

    void DestroyEntity(Entity entity) const;
    void DestroyEntity(const EntityQuery& query) const;

private:
    [[noreturn]] void ThrowMissing(const std::type_info& component, Entity entity) const;

    std::weak_ptr<EntityWorld> _world;
    EntityWorld* _manager = nullptr;
};

}  // namespace core
