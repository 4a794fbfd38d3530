/*
 * Declares the single entry point for registering the net layer's types.
 */
#pragma once

#include "net/layer.h"

namespace engine {
class TypeRegistry;
}

namespace net {

void RegisterTypes(TypeRegistry& registry);

}  // namespace net
