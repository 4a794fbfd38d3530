#pragma once

#include "services/layer.h"

namespace engine {
class TypeRegistry;
}

namespace services {

/// Makes the services layer's components known.
void RegisterTypes(TypeRegistry& registry);

}  // namespace services
