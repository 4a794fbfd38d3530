/*
 * Declares the call that enters the interface's component types in a registry.
 */
#pragma once

namespace engine {

class TypeRegistry;

void RegisterCanvasTypes(TypeRegistry& registry);

}  // namespace engine
