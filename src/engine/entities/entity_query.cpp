/*
 * Keeps two component lists and a weak pointer to a store, which is locked for the length of each
 * call so that the store cannot vanish midway.
 */
#include "engine/entities/entity_query.h"

namespace engine {

EntityQuery::EntityQuery(std::weak_ptr<const EntityStore> store, Archetype all, Archetype none)
    : _store(std::move(store)), _all(std::move(all)), _none(std::move(none)) {}

std::vector<Entity> EntityQuery::ToEntityArray() const {
    const auto store = _store.lock();
    return store ? store->Select(_all, _none) : std::vector<Entity>();
}

bool EntityQuery::IsEmpty() const {
    const auto store = _store.lock();
    return !store || !store->Any(_all, _none);
}

}  // namespace engine
