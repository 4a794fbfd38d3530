#pragma once

// Operations on an entity that name no world: `GetComponent<MobData>(mob).Health`. They go to the world of the
// running system, or of the innermost EntityScope, and otherwise to the default world.

#include "core/entities/safe_entity_manager.h"
#include "gamedata/ids/entity_type.h"

namespace core {

/// Points the operations below at one world while it lives. Systems have one; message handlers make their own.
class EntityScope : Pinned {
public:
    explicit EntityScope(SafeEntityManager manager);
    ~EntityScope();

    /// The innermost scope's; not valid outside all scopes.
    static const SafeEntityManager& Current();

private:
    SafeEntityManager _outer;
};

inline namespace EntityExtensions {

/// Good until the next scope begins or ends.
const SafeEntityManager& CurrentEntityManager();

void LogMissingComponent(std::string_view owner, std::string_view operation, const std::type_info& component);
[[noreturn]] void ThrowMissingComponent(const std::type_info& component);

inline bool Exists(Entity entity) {
    return CurrentEntityManager().Exists(entity);
}
EntityType GetEntityType(Entity entity);

template <class T>
bool HasComponent(Entity entity) {
    return CurrentEntityManager().HasComponent<T>(entity);
}
template <class T>
T* TryGetComponent(Entity entity, const SafeEntityManager& manager = CurrentEntityManager()) {
    return manager.TryGetComponent<T>(entity);
}
/// Throws when there is none.
template <class T>
T& GetComponent(Entity entity) {
    T* component = TryGetComponent<T>(entity);
    if (!component) ThrowMissingComponent(typeid(T));
    return *component;
}
/// A missing component is logged and not added.
template <class T>
void SetComponent(Entity entity, const T& value) {
    if (T* component = TryGetComponent<T>(entity)) {
        *component = value;
    } else if (CurrentEntityManager().IsValid()) {
        LogMissingComponent("EntityExtensions", "SetComponent", typeid(T));
    }
}
/// Replaces one that is there.
template <class T>
void AddComponent(Entity entity, const T& value = T()) {
    if (T* component = TryGetComponent<T>(entity)) {
        *component = value;
    } else {
        CurrentEntityManager().AddComponentData(entity, value);
    }
}
template <class T>
void RemoveComponent(Entity entity) {
    CurrentEntityManager().RemoveComponent<T>(entity);
}

}  // namespace EntityExtensions

/// These record an add or a set, by what the entity has now in the running system's world.
inline namespace EntityCommandBufferExtensions {

template <class T>
void AddComponentSafe(EntityCommandBuffer& buffer, Entity entity, const T& value) {
    if (!entity.IsDeferred() && EntityScope::Current().HasComponent<T>(entity)) {
        buffer.SetComponent(entity, value);
    } else {
        buffer.AddComponent(entity, value);
    }
}
template <class T>
void SetComponentSafe(EntityCommandBuffer& buffer, Entity entity, const T& value) {
    if (entity.IsDeferred()) {
        buffer.SetComponent(entity, value);
    } else {
        AddComponentSafe(buffer, entity, value);
    }
}
template <class T>
void RemoveComponentSafe(EntityCommandBuffer& buffer, Entity entity) {
    if (entity.IsDeferred() || EntityScope::Current().HasComponent<T>(entity)) {
        buffer.RemoveComponent<T>(entity);
    } else {
        LogMissingComponent("EntityCommandBufferExtensions", "RemoveComponentSafe", typeid(T));
    }
}

}  // namespace EntityCommandBufferExtensions
}  // namespace core
