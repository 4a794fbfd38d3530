#pragma once

#include "engine/entities/entity_store.h"

namespace engine {

/// The entities of a world that have certain components and lack others. It may be kept: it always answers for the
/// present, and is empty once its world is gone.
class EntityQuery {
public:
    EntityQuery() = default;
    EntityQuery(std::weak_ptr<const EntityStore> store, Archetype all, Archetype none = {});

    template <class... Components>
    EntityQuery WithNone() const {
        EntityQuery narrower = *this;
        (narrower._none.push_back(&ComponentKind::Of<Components>()), ...);
        return narrower;
    }

    std::vector<Entity> ToEntityArray() const;
    int CalculateEntityCount() const { return static_cast<int>(ToEntityArray().size()); }
    bool IsEmpty() const;

    /// Copies of one component of every match.
    template <class T>
    std::vector<T> ToComponentDataArray() const {
        std::vector<T> values;
        ForEach<T>([&values](const T& value) { values.push_back(value); });
        return values;
    }

    /// As `EntityStore::ForEach`, over the matches.
    template <class... Components, class Visit>
    void ForEach(Visit&& visit) const {
        if (const auto store = _store.lock()) store->ForEach<Components...>(std::forward<Visit>(visit), _none, _all);
    }

private:
    std::weak_ptr<const EntityStore> _store;
    Archetype _all;
    Archetype _none;
};

}  // namespace engine
