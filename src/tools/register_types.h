#pragma once

#include "tools/layer.h"

namespace engine {
class TypeRegistry;
}

namespace tools {

/// Makes the scenario runner and the components of the debug scenes known.
void RegisterTypes(TypeRegistry& registry);

}  // namespace tools
