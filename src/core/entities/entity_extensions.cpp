/*
 * Remembers which world the entity operations that name none should address. Each scope puts its
 * manager in the shared slot and restores the former one at its end, so nested scopes must end in
 * the reverse order of their start. When the slot holds no valid manager, the default world stands
 * in.
 */
#include "core/entities/entity_extensions.h"

#include "engine/frame/runtime.h"
#include "framework/log/debug.h"

namespace core {
namespace {

struct ScopedManager {
    SafeEntityManager _currentEntityManager;
    SafeEntityManager Default;  // of the default world, kept so that each question does not make it again
};

}  // namespace

EntityScope::EntityScope(SafeEntityManager manager)
    : _outer(std::exchange(Service<ScopedManager>()._currentEntityManager, std::move(manager))) {}

EntityScope::~EntityScope() {
    Service<ScopedManager>()._currentEntityManager = std::move(_outer);
}

const SafeEntityManager& EntityScope::Current() {
    return Service<ScopedManager>()._currentEntityManager;
}

const SafeEntityManager& EntityExtensions::CurrentEntityManager() {
    ScopedManager& managers = Service<ScopedManager>();
    EntityWorld* fallback = EntityWorld::Default();
    // A scope whose world has been disposed falls through to the default as well. With no default
    // either, the invalid manager is returned, and its questions answer false.
    if (managers._currentEntityManager.IsValid() || !fallback) return managers._currentEntityManager;
    // World() is null once the remembered world is gone, so the manager is made again even if a
    // new default world lies at the same address.
    if (managers.Default.World() != fallback) managers.Default = *fallback;
    return managers.Default;
}

void EntityExtensions::LogMissingComponent(std::string_view owner, std::string_view operation,
                                           const std::type_info& component) {
    Debug::LogError("[{0}] - {1}: missing component {2}", owner, operation, FullNameOf(component));
}

void EntityExtensions::ThrowMissingComponent(const std::type_info& component) {
    throw std::invalid_argument(Format("There is no component {0} on entity", FullNameOf(component)));
}

EntityType EntityExtensions::GetEntityType(Entity entity) {
    // The pointer is null for a missing component and for an invalid manager alike, so both end in
    // the error below.
    if (const auto* type = TryGetComponent<EntityType>(entity)) return *type;
    throw std::runtime_error(Format("There is no component {0} on entity", FullNameOf(typeid(EntityType))));
}

}  // namespace core
