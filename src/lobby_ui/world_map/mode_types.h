#pragma once

#include "lobby_ui/layer.h"

namespace engine {
class TypeRegistry;
}

namespace lobby_ui {

/// The screens of missions, events, rooms and the map.
void RegisterModeSelectionTypes(TypeRegistry& registry);

}  // namespace lobby_ui
