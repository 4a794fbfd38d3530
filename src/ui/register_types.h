#pragma once

#include "ui/layer.h"

namespace engine {
class TypeRegistry;
}

namespace ui {

void RegisterTypes(TypeRegistry& registry);

}  // namespace ui
