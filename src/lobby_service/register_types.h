/*
 * Declares the layer's type registration, with TypeRegistry only forward declared.
 */
#pragma once

#include "lobby_service/layer.h"

namespace engine {
class TypeRegistry;
}

namespace lobby_service {

void RegisterTypes(TypeRegistry& registry);

}  // namespace lobby_service
