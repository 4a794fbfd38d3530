#pragma once

#include "ui/layer.h"

namespace engine {
class TypeRegistry;
}

namespace ui {

/// Also makes labels translate their keys with the game's texts.
void RegisterTypes(TypeRegistry& registry);

}  // namespace ui
