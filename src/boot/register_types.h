#pragma once

#include "boot/layer.h"

namespace engine {
class TypeRegistry;
}

namespace boot {

/// Every type of the client above the engine's own.
void RegisterClientTypes(TypeRegistry& registry);

}  // namespace boot
