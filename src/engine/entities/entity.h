#pragma once

#include <compare>
#include <typeinfo>

#include "engine/basics.h"

namespace engine {

/// Names an entity of some world. The version tells it from earlier and later users of the same index.
struct Entity {
    static const Entity Null;

    int32_t Index = 0;
    int32_t Version = 0;

    bool IsNull() const { return *this == Null; }
    /// Made by a command buffer that has not been played back.
    bool IsDeferred() const { return Index < 0; }
    std::string ToString() const;

    auto operator<=>(const Entity&) const = default;
};

inline constexpr Entity Entity::Null{};

/// The name of a type with its namespaces.
std::string FullNameOf(const std::type_info& type);

/// Describes a kind of entity component: any plain value that can be default-constructed and assigned. One that
/// declares `static constexpr bool kOutlivesEntity = true` stays when its entity is destroyed, and keeps the entity in
/// existence until a system has cleaned up and removed it.
struct ComponentKind {
    template <class T>
    static const ComponentKind& Of() {
        static const ComponentKind kind{NextIndex(), typeid(T), requires {requires T::kOutlivesEntity;
    }
    , []() -> void* { return new T(); }, [](void* value) { *static_cast<T*>(value) = T(); },
        [](void* value) { delete static_cast<T*>(value); }
};
return kind;
}  // namespace engine

std::string Name() const {
    return FullNameOf(Type);
}

size_t Index;
const std::type_info& Type;
bool OutlivesEntity;
void* (*Create)();
void (*Reset)(void*);
void (*Delete)(void*);

private:
static size_t NextIndex();
}
;

/// A list of component kinds: what an entity is made of, or what a query asks for.
using Archetype = std::vector<const ComponentKind*>;

template <class... Components>
Archetype ArchetypeOf() {
    return {&ComponentKind::Of<Components>()...};
}

}  // namespace engine

template <>
struct std::hash<engine::Entity> {
    size_t operator()(engine::Entity entity) const { return static_cast<size_t>(entity.Index); }
};
