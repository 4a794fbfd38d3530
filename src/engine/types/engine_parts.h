#pragma once

// Tells the engine's own parts (renderers, animators, colliders, canvas controls, ...) from the behaviours that the
// game puts on objects, for a copy of a scene object that is to keep its looks and lose its conduct.

#include "engine/types/type_builder.h"

namespace engine {

void AddEnginePart(TypeRegistry& registry, const MetaType& type);

/// Registers the classes as `TypeRegistry::Add` does, and marks them as parts of the engine.
template <class... Types>
void AddEngineParts(TypeRegistry& registry) {
    (AddEnginePart(registry, TypeOf<Types>()), ...);
}

/// Only the class itself counts: a game class derived from an engine part is a behaviour.
bool IsEnginePart(const MetaType& type);
/// A component whose class has no description is the game's.
bool IsBehaviour(const Component& component);

}  // namespace engine
