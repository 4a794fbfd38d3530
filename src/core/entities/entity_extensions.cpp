#include "core/entities/entity_extensions.h"

#include "engine/frame/runtime.h"
#include "framework/log/debug.h"

namespace core {
namespace {

struct ScopedManager {
    SafeEntityManager Manager;
};

}  // namespace

EntityScope::EntityScope(SafeEntityManager manager)
    : _outer(std::exchange(Service<ScopedManager>().Manager, std::move(manager))) {}

EntityScope::~EntityScope() {
    Service<ScopedManager>().Manager = std::move(_outer);
}

const SafeEntityManager& EntityScope::Current() {
    return Service<ScopedManager>().Manager;
}

SafeEntityManager EntityExtensions::CurrentEntityManager() {
    const SafeEntityManager& scoped = EntityScope::Current();
    if (scoped.IsValid() || !EntityWorld::Default()) return scoped;
    return *EntityWorld::Default();
}

void EntityExtensions::LogMissingComponent(std::string_view owner, std::string_view operation,
                                           const std::type_info& component) {
    Debug::LogError("[{0}] - {1}: missing component {2}", owner, operation, FullNameOf(component));
}

void EntityExtensions::ThrowMissingComponent(const std::type_info& component) {
    throw std::invalid_argument(Format("There is no component {0} on entity", FullNameOf(component)));
}

EntityType EntityExtensions::GetEntityType(Entity entity) {
    return GetComponent<EntityType>(entity);
}

}  // namespace core
