#pragma once

#include "core/layer.h"

namespace engine {
class TypeRegistry;
}

namespace core {

/// Makes the core layer's components and systems known.
void RegisterTypes(TypeRegistry& registry);

}  // namespace core
