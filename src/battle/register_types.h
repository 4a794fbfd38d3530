#pragma once

#include "battle/layer.h"

namespace engine {
class TypeRegistry;
}

namespace battle {

/// Makes the simulation's components and systems known.
void RegisterTypes(TypeRegistry& registry);

}  // namespace battle
