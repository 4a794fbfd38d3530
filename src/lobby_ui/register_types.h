/*
 * Declares the call that enters the lobby's types in a registry.
 */
#pragma once

#include "lobby_ui/layer.h"

namespace engine {
class TypeRegistry;
}

namespace lobby_ui {

void RegisterTypes(TypeRegistry& registry);

}  // namespace lobby_ui
