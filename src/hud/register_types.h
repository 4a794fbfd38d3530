/*
 * Declares the call that adds the HUD's types to a registry.
 */
#pragma once

#include "hud/layer.h"

namespace engine {
class TypeRegistry;
}

namespace hud {

void RegisterTypes(TypeRegistry& registry);

}  // namespace hud
