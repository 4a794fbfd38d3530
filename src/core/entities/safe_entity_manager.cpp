/*
 * Creating entities or queries demands a live world and throws without one, while destroying them
 * then does nothing.
 */
#include "core/entities/safe_entity_manager.h"

#include "engine/text/format.h"

namespace core {

EntityWorld& SafeEntityManager::RequireWorld() const {
    // `_manager` is a plain pointer that may outlive its world, so it must not be followed before
    // this test.
    if (!IsValid()) throw std::logic_error("Manager Is Not Valid");
    return *_manager;
}

Entity SafeEntityManager::CreateEntity(const Archetype& kinds) const {
    return RequireWorld().CreateEntity(kinds);
}

void SafeEntityManager::DestroyEntity(Entity entity) const {
    if (IsValid()) _manager->DestroyEntity(entity);
}

void SafeEntityManager::DestroyEntity(const EntityQuery& query) const {
    if (IsValid()) _manager->DestroyEntity(query);
}

// GetComponentData also comes here when the manager itself is not valid, since its lookup gives
// null then too.
void SafeEntityManager::ThrowMissing(const std::type_info& component, Entity entity) const {
    throw std::invalid_argument(
        Format("There is no component {0} on entity {1} ({2})", FullNameOf(component), entity, GetName(entity)));
}

}  // namespace core
