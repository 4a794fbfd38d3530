#pragma once

#include <deque>
#include <type_traits>

#include "engine/entities/entity.h"

namespace engine {

class EntityQuery;

/// The entities of one world and their components.
///
/// A component never moves, and its memory lasts as long as the store: a reference stays usable while other entities
/// come and go, and even one to a removed component is harmless, though it means nothing any more.
class EntityStore : Pinned {
public:
    /// Every component starts with its default value.
    Entity CreateEntity(const Archetype& kinds = {});
    template <class... Components>
        requires(sizeof...(Components) > 0)
    Entity CreateEntity() {
        return CreateEntity(ArchetypeOf<Components...>());
    }
    /// Does nothing for an entity that does not exist.
    void DestroyEntity(Entity entity);
    void DestroyEntity(const EntityQuery& query);
    bool Exists(Entity entity) const {
        const auto index = static_cast<size_t>(entity.Index);
        return index < _slots.size() && _slots[index].exists && _slots[index].version == entity.Version;
    }
    size_t EntityCount() const;

    template <class T>
    bool HasComponent(Entity entity) const {
        return TryGetComponent<T>(entity) != nullptr;
    }
    template <class T>
    T* TryGetComponent(Entity entity) const {
        return static_cast<T*>(Find(entity, ComponentKind::Of<T>()));
    }
    /// Throws std::invalid_argument when the entity lacks it, as `SetComponentData` does.
    template <class T>
    T& GetComponentData(Entity entity) const {
        return *static_cast<T*>(Require(entity, ComponentKind::Of<T>()));
    }
    template <class T>
    void SetComponentData(Entity entity, const T& value) {
        GetComponentData<T>(entity) = value;
    }
    /// Overwrites a component that is already there. Throws for an entity that does not exist.
    template <class T>
    T& AddComponentData(Entity entity, const T& value = T()) {
        return *static_cast<T*>(Add(entity, ComponentKind::Of<T>())) = value;
    }
    template <class T>
    void RemoveComponent(Entity entity) {
        Remove(entity, ComponentKind::Of<T>());
    }

    /// The entities that have all of one list and none of the other, in the order in which they got the first kind.
    std::vector<Entity> Select(const Archetype& all, const Archetype& none = {}) const;
    /// Whether `Select` would find any entity; stops at the first.
    bool Any(const Archetype& all, const Archetype& none = {}) const;
    bool Matches(Entity entity, const Archetype& all, const Archetype& none = {}) const {
        const auto has = [&](const ComponentKind* kind) { return FindPresent(entity.Index, *kind) != nullptr; };
        return Exists(entity) && std::ranges::all_of(all, has) && std::ranges::none_of(none, has);
    }

    /// Calls `visit([entity,] components&...)` for each entity that has them all, all of `also` and nothing of `none`.
    /// It may create and destroy entities: new ones are not visited, and those that no longer match are skipped.
    template <class... Components, class Visit>
    void ForEach(Visit&& visit, const Archetype& none = {}, const Archetype& also = {}) const {
        static const Archetype all = ArchetypeOf<Components...>();
        const auto visitIfStillMatching = [&](Entity entity, Components*... found) {
            if (!(found && ...) || !Matches(entity, also, none)) return;
            if constexpr (std::is_invocable_v<Visit, Entity, Components&...>) {
                visit(entity, *found...);
            } else {
                visit(*found...);
            }
        };
        const Walk walk(*this, all, none);
        for (const Entity entity : walk.Entities) {
            if (!Exists(entity)) continue;
            visitIfStillMatching(
                entity, static_cast<Components*>(FindPresent(entity.Index, ComponentKind::Of<Components>()))...);
        }
    }

    /// Removes every entity, those that wait for a clean-up too.
    void Clear();

private:
    struct Slot {
        int32_t version = 1;
        bool exists = false;
        bool awaitsCleanUp = false;
    };
    struct Cell {
        std::shared_ptr<void> value;
        bool present = false;
    };
    struct Column {
        const ComponentKind* kind = nullptr;
        std::vector<Cell> cells;  // by entity index
        std::vector<Entity> owners;
    };
    /// The entities that one `ForEach` visits, in a list kept for the next walk at the same depth, so that the
    /// systems walk every frame without allocating; a visit may start a walk of its own.
    struct Walk : Pinned {
        Walk(const EntityStore& store, const Archetype& all, const Archetype& none);
        ~Walk() { --_store._walksInProgress; }

        std::vector<Entity>& Entities;

    private:
        const EntityStore& _store;
    };

    void SelectInto(std::vector<Entity>& entities, const Archetype& all, const Archetype& none) const;
    void* Find(Entity entity, const ComponentKind& kind) const {
        return Exists(entity) ? FindPresent(entity.Index, kind) : nullptr;
    }
    /// For an entity known to exist.
    void* FindPresent(int32_t index, const ComponentKind& kind) const {
        if (kind.Index >= _columns.size()) return nullptr;
        const std::vector<Cell>& cells = _columns[kind.Index].cells;
        const auto at = static_cast<size_t>(index);
        return at < cells.size() && cells[at].present ? cells[at].value.get() : nullptr;
    }
    void* Require(Entity entity, const ComponentKind& kind) const {
        if (void* value = Find(entity, kind)) return value;
        ThrowMissing(entity, kind);
    }
    [[noreturn]] static void ThrowMissing(Entity entity, const ComponentKind& kind);
    void* Add(Entity entity, const ComponentKind& kind);
    void Remove(Entity entity, const ComponentKind& kind);
    void Detach(Entity entity, const ComponentKind& kind);
    void ReleaseIfCleanedUp(Entity entity);

    std::vector<Slot> _slots;
    std::vector<int32_t> _freeIndices;                   // reused oldest first
    std::vector<Column> _columns;                        // by kind index
    mutable std::deque<std::vector<Entity>> _walkLists;  // by depth; a deque, so that a deeper one leaves them in place
    mutable size_t _walksInProgress = 0;
};

}  // namespace engine
