/*
 * Creates an entity from T's archetype, stores the component, and only then calls OnCreate, so an
 * override finds the data in place before the caller receives the entity.
 */
#pragma once

#include "battle/layer.h"
#include "core/entities/safe_entity_manager.h"

namespace battle {

/// Makes entities of the one component T.
template <class T>
class Factory {
public:
    virtual ~Factory() = default;

    Entity Create(const SafeEntityManager& manager, const T& component) {
        const Entity entity = manager.CreateEntity(_archetype);
        manager.SetComponentData(entity, component);
        OnCreate(entity);
        return entity;
    }

protected:
    virtual void OnCreate(Entity /*entity*/) {}

private:
    Archetype _archetype = ArchetypeOf<T>();
};

}  // namespace battle
