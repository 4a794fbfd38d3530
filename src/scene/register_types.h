/*
 * Declares the one call that registers the scene layer's types.
 */
#pragma once

#include "scene/layer.h"

namespace engine {
class TypeRegistry;
}

namespace scene {

void RegisterTypes(TypeRegistry& registry);

}  // namespace scene
