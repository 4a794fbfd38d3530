#pragma once

#include "lobby_ui/layer.h"

namespace engine {
class TypeRegistry;
}

namespace lobby_ui {

/// The screens of rifles, gear and skins.
void RegisterArsenalTypes(TypeRegistry& registry);

}  // namespace lobby_ui
