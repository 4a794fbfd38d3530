#pragma once

#include "modes/layer.h"

namespace engine {
class TypeRegistry;
}

namespace modes {

/// Makes the game modes' components and systems known.
void RegisterTypes(TypeRegistry& registry);

}  // namespace modes
