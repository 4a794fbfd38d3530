/*
 * Declares the registration call; TypeRegistry is passed by reference, so a forward declaration is
 * enough.
 */
#pragma once

#include "pve/layer.h"

namespace engine {
class TypeRegistry;
}

namespace pve {

void RegisterTypes(TypeRegistry& registry);

}  // namespace pve
