#pragma once

#include "engine/entities/entity_store.h"

namespace engine {

/// Records changes to entities, to be made later and in order.
class EntityCommandBuffer {
public:
    /// The entity is deferred: it means something only as the target of later commands of this buffer.
    Entity CreateEntity(const Archetype& kinds = {});
    void DestroyEntity(Entity entity);

    template <class T>
    void AddComponent(Entity entity, const T& value = T()) {
        Record(entity, [value](EntityStore& store, Entity target) { store.AddComponentData(target, value); });
    }
    template <class T>
    void SetComponent(Entity entity, const T& value) {
        Record(entity, [value](EntityStore& store, Entity target) { store.SetComponentData(target, value); });
    }
    template <class T>
    void RemoveComponent(Entity entity) {
        Record(entity, [](EntityStore& store, Entity target) { store.RemoveComponent<T>(target); });
    }

    bool IsEmpty() const { return _commands.empty(); }
    /// Makes the changes and empties the buffer. A command that fails does not hold up the others; the first failure
    /// is thrown afterwards.
    void Playback(EntityStore& store);

private:
    using Change = std::function<void(EntityStore&, Entity)>;
    struct Command {
        Entity target;
        Change change;  // none for a creation
        Archetype kinds;
    };

    void Record(Entity target, Change change);

    std::vector<Command> _commands;
    int32_t _deferredCount = 0;
};

}  // namespace engine
