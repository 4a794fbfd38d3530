/*
 * Declares the entry point that registers the render components, needing only a forward-declared
 * registry.
 */
#pragma once

namespace engine {

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
