#pragma once

namespace engine {

class TypeRegistry;

/// Makes the engine's components known to scene files.
void RegisterTypes(TypeRegistry& registry);

}  // namespace engine
